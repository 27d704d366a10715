#include "platform/qt/window_backend.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/display.h"
#include "platform/kernel/program.h"
#include "platform/qt/application.h"
#include "platform/qt/input_grab.h"
#include "platform/qt/key_map.h"
#include "platform/qt/screen_covers.h"
#include "platform/qt/screen_hold.h"
#include "platform/qt/shared_memory_presenter.h"
#include "platform/user/cursor_table.h"
#include "platform/user/simulation.h"
#include "platform/user/window_table.h"

namespace platform::qt {
namespace {

using user::FindWindowRecord;

// Where the program's screen (0, 0) lies on the real desktop: the virtual
// screen of the program's NAME_SCREEN switch is centred on the primary screen.
QPoint ScreenOffset() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    QRect real = screen->geometry();
    if (!display::IsVirtualScreen()) return real.topLeft();
    return real.topLeft() + QPoint((real.width() - display::ScreenWidth()) / 2,
                                   (real.height() - display::ScreenHeight()) / 2);
}

POINT ToProgramScreen(QPointF global) {
    QPoint point = global.toPoint() - ScreenOffset();
    return {point.x(), point.y()};
}

WPARAM ModifierKeys(Qt::KeyboardModifiers modifiers) {
    WPARAM keys = 0;
    if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
    return keys;
}

UINT ButtonMessage(Qt::MouseButton button, bool down) {
    switch (button) {
    case Qt::LeftButton: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return 0;
    }
}

QCursor ToQCursor(HCURSOR handle) {
    const user::CursorShape* shape = user::FindCursorShape(handle);
    if (!shape) return QCursor(Qt::BlankCursor);
    switch (shape->kind) {
    case user::CursorShape::Kind::Arrow: return QCursor(Qt::ArrowCursor);
    case user::CursorShape::Kind::IBeam: return QCursor(Qt::IBeamCursor);
    case user::CursorShape::Kind::Wait: return QCursor(Qt::WaitCursor);
    case user::CursorShape::Kind::Image: break;
    }
    QImage image(reinterpret_cast<const uchar*>(shape->argb.data()), shape->width, shape->height,
                 shape->width * 4, QImage::Format_ARGB32);
    return QCursor(QPixmap::fromImage(image.copy()), shape->hotSpot.x, shape->hotSpot.y);
}

// For measuring start-up: with the program's switch NAME_REPORT_FIRST_PAINT
// set, the wall clock (ms since 1970) of the first paint goes to standard error.
void ReportFirstPaint() {
    static bool reported = !kernel::ProgramSwitch("REPORT_FIRST_PAINT");
    if (reported) return;
    reported = true;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "first paint at %lld ms\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

class SurfaceWidget final : public QWidget {
public:
    explicit SurfaceWidget(HWND window) : m_window(window) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

    // From now on the window's pixels go to the display through `presenter`
    // and Qt paints nothing of the widget itself, except while the window
    // shows controls: Qt paints those into the widget's backing store, so
    // then the widget shows the surface there too.
    void PresentThrough(SharedMemoryPresenter* presenter) {
        m_presenter = presenter;
        FollowControls();
    }
    bool PresentsDirectly() const { return m_presenter && !HasControls(); }

    QPaintEngine* paintEngine() const override { return PresentsDirectly() ? nullptr : QWidget::paintEngine(); }

protected:
    void childEvent(QChildEvent* event) override {
        QWidget::childEvent(event);
        if (!event->child()->isWidgetType()) return;
        if (event->added()) event->child()->installEventFilter(this);
        FollowControls();
    }

    // A control's show event comes before Qt first paints it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) FollowControls();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent* event) override {
        user::Window* window = FindWindowRecord(m_window);
        if (!window || !window->surface) return;
        const gdi::Surface& surface = *window->surface;
        if (PresentsDirectly()) {
            QRect area = event->rect();
            m_presenter->Put(surface, RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
            ReportFirstPaint();
            return;
        }
        QImage image(reinterpret_cast<const uchar*>(surface.pixels.data()), surface.width,
                     surface.height, surface.width * 4, QImage::Format_RGB32);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        QRect area = event->rect();
        // Only what lies beyond the surface needs black: the rest is copied.
        QRegion uncovered = QRegion(area).subtracted(QRect(0, 0, surface.width, surface.height));
        for (const QRect& part : uncovered) painter.fillRect(part, Qt::black);
        painter.drawImage(area, image, area);
        ReportFirstPaint();
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        user::PostMouseInput(WM_MOUSEMOVE, ToProgramScreen(event->globalPosition()),
                             ModifierKeys(event->modifiers()));
    }
    void mousePressEvent(QMouseEvent* event) override { PostButton(event, true); }
    void mouseReleaseEvent(QMouseEvent* event) override { PostButton(event, false); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { PostButton(event, true); }

    void keyPressEvent(QKeyEvent* event) override { PostKey(event, true); }
    void keyReleaseEvent(QKeyEvent* event) override { PostKey(event, false); }

    // The window manager's close button asks the window, as the system menu would.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        PostMessage(m_window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }

private:
    void PostButton(QMouseEvent* event, bool down) {
        if (UINT message = ButtonMessage(event->button(), down))
            user::PostMouseInput(message, ToProgramScreen(event->globalPosition()),
                                 ModifierKeys(event->modifiers()));
    }

    void PostKey(QKeyEvent* event, bool down) {
        bool alt = event->modifiers() & Qt::AltModifier;
        UINT key = VirtualKeyOf(event);
        LPARAM flags = 1 | (alt ? LPARAM(1) << 29 : 0) | (down ? 0 : LPARAM(3) << 30) |
                       (event->isAutoRepeat() ? LPARAM(1) << 30 : 0);
        UINT message = alt || key == VK_MENU ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP)
                                              : (down ? WM_KEYDOWN : WM_KEYUP);
        user::PostKeyInput(message, key, flags);
    }

    bool HasControls() const {
        const QObjectList& objects = children();
        return std::any_of(objects.begin(), objects.end(), [](QObject* child) {
            return child->isWidgetType() && !static_cast<QWidget*>(child)->isHidden();
        });
    }

    void FollowControls() {
        const bool direct = PresentsDirectly();
        if (direct == testAttribute(Qt::WA_PaintOnScreen)) return;
        setAttribute(Qt::WA_PaintOnScreen, direct);
        update();
    }

    HWND m_window;
    SharedMemoryPresenter* m_presenter = nullptr;
};

class QtWindowBackend final : public WindowBackend {
public:
    // A full-screen window, and every window shown over one, is left alone
    // by the window manager: none may hide, iconify or stack it.
    explicit QtWindowBackend(HWND window)
        : m_window(window),
          m_widget(new SurfaceWidget(window)),
          m_unmanaged(FillsTheDisplay() || InputGrab::Active()),
          m_otherScreens([this] { FollowScreens(); }) {
        Sync();
    }
    ~QtWindowBackend() override {
        ScreenHold::Forget(m_widget);
        InputGrab::Remove(m_widget);
        delete m_widget;
    }

    void Show(bool visible) override {
        if (!visible) {
            ScreenHold::Forget(m_widget);
            InputGrab::Remove(m_widget);
            m_otherScreens.Uncover();
            m_widget->hide();
            return;
        }
        if (!m_widget->isHidden()) return Activate();
        user::Window* window = FindWindowRecord(m_window);
        if (window && window->modal) m_widget->setWindowModality(Qt::ApplicationModal);
        bool fullScreen = FillsTheDisplay();
        if (fullScreen) {
            // Nothing shows before the keyboard and the pointer are the program's.
            if (!InputGrab::Active()) ScreenHold::Take();
            m_otherScreens.Cover();
            m_widget->showFullScreen();
            ScreenHold::Keep(m_widget);
            PresentDirectly();
        } else {
            m_widget->show();
        }
        m_widget->raise();
        m_widget->activateWindow();
        // A full-screen window takes the keyboard and pointer; a window shown
        // over it takes them over until it goes.
        if (fullScreen || InputGrab::Active()) InputGrab::Push(m_widget);
    }

    void Sync() override {
        user::Window* window = FindWindowRecord(m_window);
        if (!window) return;
        Qt::WindowFlags flags = Qt::Window;
        if (window->style & WS_POPUP && !(window->style & WS_CAPTION)) flags |= Qt::FramelessWindowHint;
        // A dialog frame: a title, a close button with the system menu, no
        // sizing and no minimising.
        if (window->exStyle & WS_EX_DLGMODALFRAME) {
            flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (window->style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        if (window->exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
        if (m_unmanaged) flags |= Qt::X11BypassWindowManagerHint;
        if (m_widget->windowFlags() != flags) m_widget->setWindowFlags(flags);
        m_widget->setWindowTitle(QString::fromLatin1(window->text.c_str()));
        QPoint origin = ScreenOffset() + QPoint(window->rect.left, window->rect.top);
        m_widget->setGeometry(QRect(origin, QSize(window->Width(), window->Height())));
        if (window->exStyle & WS_EX_DLGMODALFRAME) m_widget->setFixedSize(window->Width(), window->Height());
        if (window->visible && m_widget->isHidden()) Show(true);
        if (m_presenter) MoveIntoSharedMemory(*window);
    }

    void Activate() override {
        m_widget->raise();
        m_widget->activateWindow();
        // A control that has the focus keeps it (a dialog's edit).
        QWidget* focus = m_widget->focusWidget();
        (focus ? focus : m_widget)->setFocus();
    }

    QWidget* Widget() override { return m_widget; }

    void Present(const RECT& area) override {
        user::Window* window = FindWindowRecord(m_window);
        if (m_widget->PresentsDirectly() && window && window->surface) return m_presenter->Put(*window->surface, area);
        m_widget->update(QRect(area.left, area.top, area.right - area.left, area.bottom - area.top));
    }

    void SetPointer(HCURSOR cursor) override { m_widget->setCursor(ToQCursor(cursor)); }

private:
    // A full-screen window follows the primary monitor as it changes size
    // and tells the program, which fits its picture to the new size.
    void FollowScreens() {
        if (!FillsTheDisplay() || m_widget->isHidden()) return;
        const int width = display::ScreenWidth(), height = display::ScreenHeight();
        SetWindowPos(m_window, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        PostMessage(m_window, WM_DISPLAYCHANGE, WPARAM(display::ColourBits()), MAKELPARAM(width, height));
    }

    // A full-screen window may show many frames a second: on X11 its surface
    // moves into memory the X server reads, and presenting is one request.
    void PresentDirectly() {
        user::Window* window = FindWindowRecord(m_window);
        if (m_presenter || !window) return;
        m_presenter = SharedMemoryPresenter::Create(m_widget);
        if (!m_presenter) return;
        m_widget->PresentThrough(m_presenter.get());
        MoveIntoSharedMemory(*window);
    }

    // A surface made anew (the window was resized) moves too, keeping its
    // pixels; without shared memory the widget shows the surface as others do.
    void MoveIntoSharedMemory(user::Window& window) {
        if (!window.surface || m_presenter->Holds(*window.surface)) return;
        try {
            const gdi::Surface& old = *window.surface;
            auto shared = std::make_shared<gdi::Surface>(old.width, old.height,
                                                         gdi::PixelMemory<uint32_t>(m_presenter->Memory()));
            std::copy(old.pixels.begin(), old.pixels.end(), shared->pixels.begin());
            window.surface = shared;
            m_widget->PresentThrough(m_presenter.get());
            m_widget->update();
        } catch (const std::bad_alloc&) {
            m_widget->PresentThrough(nullptr);
            m_presenter.reset();
        }
    }

    // A popup created maximized fills the whole display, as a maximized
    // window without a caption covers even the taskbar on Windows; on a
    // virtual screen it stays an ordinary window of the screen's size.
    bool FillsTheDisplay() const {
        user::Window* window = FindWindowRecord(m_window);
        return window && !display::IsVirtualScreen() && (window->style & WS_POPUP) && (window->style & WS_MAXIMIZE);
    }

    HWND m_window;
    SurfaceWidget* m_widget;
    bool m_unmanaged;
    std::unique_ptr<SharedMemoryPresenter> m_presenter;
    ScreenCovers m_otherScreens;
};

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Create(HWND window) {
    if (sim::IsHeadless()) return nullptr;
    EnsureApplication();
    return std::make_unique<QtWindowBackend>(window);
}

}  // namespace platform::qt
