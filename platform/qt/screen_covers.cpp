#include "platform/qt/screen_covers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/qt/screen_hold.h"

namespace platform::qt {
namespace {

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

}  // namespace

ScreenCovers::ScreenCovers(std::function<void()> screensChanged) : m_screensChanged(std::move(screensChanged)) {}

// From the first covering on: Qt may not run before.
void ScreenCovers::FollowScreens() {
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
    for (auto& cover : m_covers) ScreenHold::Forget(cover.get());
    m_covers.clear();
}

std::vector<QRect> ScreenCovers::UncoveredAreas() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect filled = primary ? primary->geometry() : QRect();
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        if (filled.contains(area) || std::find(areas.begin(), areas.end(), area) != areas.end()) continue;
        areas.push_back(area);
    }
    return areas;
}

void ScreenCovers::Fit() {
    if (!m_covering) return;
    const std::vector<QRect> areas = UncoveredAreas();
    while (m_covers.size() > areas.size()) {
        ScreenHold::Forget(m_covers.back().get());
        m_covers.pop_back();
    }
    while (m_covers.size() < areas.size()) m_covers.push_back(MakeCover());
    for (size_t i = 0; i < areas.size(); i++) {
        m_covers[i]->setGeometry(areas[i]);
        m_covers[i]->show();
        ScreenHold::Keep(m_covers[i].get());
    }
}

void ScreenCovers::ScreensChanged() {
    Fit();
    if (m_screensChanged) m_screensChanged();
}

}  // namespace platform::qt
