// Black windows over the monitors that a full-screen window on the primary
// one leaves uncovered, one for each distinct area (a monitor mirroring the
// primary one needs none), kept in step as monitors come, go, are mirrored
// or change size. They never take the focus or any input.
#pragma once

#include <QObject>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

class QScreen;
class QWidget;

namespace platform::qt {

class ScreenCovers final : public QObject {
public:
    // `screensChanged` runs after each change of the monitors, once the
    // covers fit them again: the full-screen window follows the primary one.
    explicit ScreenCovers(std::function<void()> screensChanged);
    ~ScreenCovers() override;

    // Either may be called again at any time; covering twice makes no more covers.
    void Cover();
    void Uncover();

private:
    void FollowScreens();
    void Follow(QScreen* screen);
    void Fit();
    void ScreensChanged();
    static std::vector<QScreen*> UncoveredScreens();

    std::function<void()> m_screensChanged;
    std::vector<std::unique_ptr<QWidget>> m_covers;
    bool m_covering = false;
    bool m_following = false;
};

}  // namespace platform::qt
