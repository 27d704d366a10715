/*
 * Keeps a black window over each distinct screen area outside the primary screen. Cover starts
 * this and, on its first call, connects to the screen signals; each signal then runs
 * ScreensChanged, which refits the covers through Fit and tells the owner. Fit matches the number
 * of covers to UncoveredScreens, reusing windows, and registers them with ScreenHold. Uncover
 * drops the covers, but the signals stay connected and still reach the owner.
 */
#include "platform/qt/screen_covers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/qt/screen_hold.h"
#include "platform/qt/wayland_connection.h"

namespace platform::qt {
namespace {

// Without a parent, the cover belongs to the returned pointer alone; it stays hidden until
// ShowOver places it.
std::unique_ptr<QWidget> MakeCover() {
    auto cover = std::make_unique<QWidget>(
        nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint |
                     Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    cover->setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette black = cover->palette();
    black.setColor(QPalette::Window, Qt::black);
    cover->setPalette(black);
    cover->setAutoFillBackground(true);
    cover->setCursor(Qt::BlankCursor);
    return cover;
}

// A Wayland compositor places a window where it likes, but puts a
// full-screen one on the output it is asked for: the screen Qt takes the
// window's geometry to lie on.
void ShowOver(QWidget& cover, QScreen* screen) {
    cover.setGeometry(screen->geometry());
    if (!OnWayland()) return cover.show();
    cover.setScreen(screen);
    cover.showFullScreen();
}

}  // namespace

ScreenCovers::ScreenCovers(std::function<void()> screensChanged) : m_screensChanged(std::move(screensChanged)) {}

// From the first covering on: Qt may not run before.
void ScreenCovers::FollowScreens() {
    // A second run would connect the signals again and report one change twice.
    if (m_following) return;
    m_following = true;
    for (QScreen* screen : QGuiApplication::screens()) Follow(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        Follow(screen);
        ScreensChanged();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { ScreensChanged(); });
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { ScreensChanged(); });
}

ScreenCovers::~ScreenCovers() { Uncover(); }

void ScreenCovers::Follow(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, [this] { ScreensChanged(); });
}

void ScreenCovers::Cover() {
    FollowScreens();
    m_covering = true;
    Fit();
}

void ScreenCovers::Uncover() {
    m_covering = false;
    // ScreenHold is told before the widgets are destroyed, while the pointers it compares are
    // still valid.
    for (auto& cover : m_covers) ScreenHold::Forget(cover.get());
    m_covers.clear();
}

// One screen for each distinct area the primary screen leaves uncovered.
std::vector<QScreen*> ScreenCovers::UncoveredScreens() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen the null rectangle contains nothing, so no screen is left out as
    // already filled.
    const QRect filled = primary ? primary->geometry() : QRect();
    std::vector<QScreen*> uncovered;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const bool seen = std::any_of(uncovered.begin(), uncovered.end(),
                                      [&area](const QScreen* other) { return other->geometry() == area; });
        // With a primary of 1920x1080 at (0,0), a mirror of it is contained and skipped; two
        // screens both at (1920,0) get one cover between them.
        if (!filled.contains(area) && !seen) uncovered.push_back(screen);
    }
    return uncovered;
}

void ScreenCovers::Fit() {
    if (!m_covering) return;
    const std::vector<QScreen*> screens = UncoveredScreens();
    while (m_covers.size() > screens.size()) {
        ScreenHold::Forget(m_covers.back().get());
        m_covers.pop_back();
    }
    while (m_covers.size() < screens.size()) m_covers.push_back(MakeCover());
    for (size_t i = 0; i < screens.size(); i++) {
        // Covers go by index, so one kept from before may move to another screen here.
        ShowOver(*m_covers[i], screens[i]);
        ScreenHold::Keep(m_covers[i].get());
    }
}

void ScreenCovers::ScreensChanged() {
    Fit();
    if (m_screensChanged) m_screensChanged();
}

}  // namespace platform::qt
