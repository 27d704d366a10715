#include "platform/qt/window_host.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/kernel/program.h"
#include "platform/kernel/start_trace.h"
#include "platform/qt/application.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/device_pixels.h"
#include "platform/qt/input_grab.h"
#include "platform/qt/key_map.h"
#include "platform/qt/backing_store_paint.h"
#include "platform/qt/screen_covers.h"
#include "platform/qt/screen_hold.h"
#include "platform/qt/shared_memory_presenter.h"
#include "platform/user/user.h"

namespace platform::qt {
namespace {

// Where the program's screen (0, 0) lies on the real desktop, in screen
// pixels: the virtual screen of the program's NAME_SCREEN switch is centred
// on the primary screen.
QPoint ScreenOffset() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const int ratio = DeviceRatio();
    const QRect real(screen->geometry().topLeft() * ratio, screen->geometry().size() * ratio);
    if (!display::IsVirtualScreen()) return real.topLeft();
    return real.topLeft() + QPoint((real.width() - display::ScreenWidth()) / 2,
                                   (real.height() - display::ScreenHeight()) / 2);
}

POINT ToProgramScreen(QPointF global) {
    const POINT device = ToDevice(global);
    const QPoint offset = ScreenOffset();
    return {device.x - offset.x(), device.y - offset.y()};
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

QCursor ToQCursor(const user::PointerShape* shape) {
    if (!shape) return QCursor(Qt::BlankCursor);
    switch (shape->kind) {
    case user::PointerShape::Kind::Arrow: return QCursor(Qt::ArrowCursor);
    case user::PointerShape::Kind::IBeam: return QCursor(Qt::IBeamCursor);
    case user::PointerShape::Kind::Wait: return QCursor(Qt::WaitCursor);
    case user::PointerShape::Kind::Image: break;
    }
    QImage image(reinterpret_cast<const uchar*>(shape->argb.data()), shape->width, shape->height,
                 shape->width * 4, QImage::Format_ARGB32);
    return QCursor(QPixmap::fromImage(image.copy()), shape->hotSpot.x, shape->hotSpot.y);
}

// For measuring start-up: with the program's switch NAME_REPORT_FIRST_PAINT
// set, the wall clock (ms since 1970) of the first paint goes to standard
// error. The first paint is the first the program drew: Qt's first paint
// event may come before it and show a surface not yet drawn on.
void ReportFirstPaint() {
    start_trace::FirstPut();
    static bool reported = !kernel::ProgramSwitch("REPORT_FIRST_PAINT");
    if (reported) return;
    reported = true;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "first paint at %lld ms\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

// The widget a window shows in: Qt paints the window's surface into it,
// unless a presenter puts the surface on the screen itself; its input goes
// to USER.
class SurfaceWidget final : public QWidget {
public:
    SurfaceWidget(HWND window, const std::shared_ptr<gdi::Surface>& surface) : m_window(window), m_surface(surface) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

    // From now on the window's pixels go to the display through `presenter`
    // and Qt paints nothing of the widget itself, except while the window
    // shows controls: Qt paints those into the widget's backing store, so
    // then the widget shows the surface there too.
    void PresentThrough(Presenter* presenter) {
        m_presenter = presenter;
        FollowControls();
    }
    bool PresentsDirectly() const { return m_presenter && !HasControls(); }
    // The program drew on the surface; Qt shows it at the next paint.
    void Drawn(const RECT& area) {
        m_drawnSincePaint = true;
        update(ToLogical(area));
    }

    bool HasControls() const {
        const QObjectList& objects = children();
        return std::any_of(objects.begin(), objects.end(), [](QObject* child) {
            return child->isWidgetType() && !static_cast<QWidget*>(child)->isHidden();
        });
    }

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
        // Nothing drawn yet is black, as a new surface is.
        if (!m_surface) {
            if (!PresentsDirectly()) QPainter(this).fillRect(event->rect(), Qt::black);
            return;
        }
        gdi::Surface& surface = *m_surface;
        if (PresentsDirectly()) {
            m_presenter->Present(surface, ToDevice(event->rect()));
            return;
        }
        surface.Settle();
        QPainter painter(this);
        PaintSurface(painter, surface, event->rect());
        if (std::exchange(m_drawnSincePaint, false)) ReportFirstPaint();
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

    void FollowControls() {
        const bool direct = PresentsDirectly();
        if (direct == testAttribute(Qt::WA_PaintOnScreen)) return;
        setAttribute(Qt::WA_PaintOnScreen, direct);
        update();
    }

    HWND m_window;
    const std::shared_ptr<gdi::Surface>& m_surface;
    Presenter* m_presenter = nullptr;
    bool m_drawnSincePaint = false;
};

// What every kind of host shares: the window's surface, the widget its
// controls live in, and the snapshot of the two together.
class SurfaceHost : public user::WindowHost {
public:
    // The surface is made when first drawn on or shown: a full-screen window
    // shown at once has it made where it is presented from.
    SurfaceHost(HWND window, const user::WindowState& state)
        : m_window(window), m_state(state), m_owner(WidgetOf(state.owner)) {}
    ~SurfaceHost() override { delete m_widget; }
    SurfaceHost(const SurfaceHost&) = delete;
    SurfaceHost& operator=(const SurfaceHost&) = delete;

    void Sync(const user::WindowState& state) override {
        const bool resized = state.rect.right - state.rect.left != Width() || state.rect.bottom - state.rect.top != Height();
        m_state = state;
        m_owner = WidgetOf(state.owner);
        if (resized && m_surface) m_surface = MakeSurface();
        SyncWidget();
    }

    std::shared_ptr<gdi::Surface> Surface() override {
        if (!m_surface) m_surface = MakeSurface();
        return m_surface;
    }

    // Qt draws the controls over the surface as it does on the screen.
    gdi::Surface Snapshot() override {
        Surface()->Settle();
        if (!m_widget || !m_widget->HasControls()) return *m_surface;
        QImage image(m_surface->width, m_surface->height, QImage::Format_RGB32);
        image.fill(Qt::black);
        image.setDevicePixelRatio(DeviceRatio());
        m_widget->render(&image);
        gdi::Surface snapshot(m_surface->width, m_surface->height);
        for (int y = 0; y < snapshot.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
            std::transform(row, row + snapshot.width, snapshot.Row(y), [](uint32_t pixel) { return pixel & 0xFFFFFF; });
        }
        return snapshot;
    }

    std::unique_ptr<user::ButtonWidget> CreateButton(const user::ControlSpec& spec) override {
        return CreateButtonWidget(Widget(), spec);
    }
    std::unique_ptr<user::ControlWidget> CreateEdit(const user::ControlSpec& spec) override {
        return CreateEditWidget(Widget(), spec);
    }
    std::unique_ptr<user::ControlWidget> CreateStatic(const user::ControlSpec& spec) override {
        return CreateStaticWidget(Widget(), spec);
    }
    std::unique_ptr<user::ComboWidget> CreateCombo(const user::ControlSpec& spec) override {
        return CreateComboWidget(Widget(), spec);
    }

    QWidget* ExistingWidget() const { return m_widget; }

protected:
    // The widget is made on first need: a headless window without controls never needs one.
    SurfaceWidget* Widget() {
        if (!m_widget) {
            EnsureApplication();
            m_widget = new SurfaceWidget(m_window, m_surface);
            WidgetMade(*m_widget);
            SyncWidget();
        }
        return m_widget;
    }
    SurfaceWidget* WidgetIfMade() const { return m_widget; }
    virtual void WidgetMade(SurfaceWidget&) {}
    // Takes the window's state over into the widget, when there is one.
    virtual void SyncWidget() = 0;
    // A surface of the window's size, cleared.
    virtual std::shared_ptr<gdi::Surface> MakeSurface() { return std::make_shared<gdi::Surface>(Width(), Height()); }
    // One in the memory the presenter shows from, when it has memory of its
    // own and that holds the window; else none.
    std::shared_ptr<gdi::Surface> MakeSurfaceIn(const Presenter* presenter) const {
        std::shared_ptr<gdi::PixelSource> memory = presenter ? presenter->Memory() : nullptr;
        if (!memory) return nullptr;
        try {
            return std::make_shared<gdi::Surface>(Width(), Height(), gdi::PixelMemory<uint32_t>(std::move(memory)));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    // Keeps the pixels of the surface in another place.
    void ReplaceSurface(std::shared_ptr<gdi::Surface> surface) { m_surface = std::move(surface); }

    HWND Window() const { return m_window; }
    const user::WindowState& State() const { return m_state; }
    int Width() const { return m_state.rect.right - m_state.rect.left; }
    int Height() const { return m_state.rect.bottom - m_state.rect.top; }
    QSize LogicalSize() const { return QSize(ToLogicalLength(Width()), ToLogicalLength(Height())); }
    gdi::Surface& Pixels() { return *Surface(); }
    bool HasSurface() const { return m_surface != nullptr; }
    // The widget of the window's owner, while it has one.
    QWidget* Owner() const { return m_owner; }

private:
    HWND m_window;
    user::WindowState m_state;
    QPointer<QWidget> m_owner;
    std::shared_ptr<gdi::Surface> m_surface;
    SurfaceWidget* m_widget = nullptr;
};

class ScreenHost final : public SurfaceHost {
public:
    // A full-screen window, and every window shown over one, is left alone
    // by the window manager: none may hide, iconify or stack it.
    ScreenHost(HWND window, const user::WindowState& state)
        : SurfaceHost(window, state),
          m_unmanaged(FillsTheDisplay() || InputGrab::Active()),
          m_otherScreens([] { user::DisplayChanged(); }) {
        Widget();
    }
    ~ScreenHost() override {
        if (QWidget* widget = ExistingWidget()) {
            ScreenHold::Forget(widget);
            InputGrab::Remove(widget);
        }
    }

    void Activate() override {
        QWidget* widget = Widget();
        widget->raise();
        widget->activateWindow();
        // A control that has the focus keeps it (a dialog's edit).
        QWidget* focus = widget->focusWidget();
        (focus ? focus : widget)->setFocus();
    }

    void Present(const RECT& area) override {
        if (Widget()->PresentsDirectly()) {
            m_presenter->Present(Pixels(), area);
            ReportFirstPaint();
            return;
        }
        Widget()->Drawn(area);
    }

    void SetPointer(const user::PointerShape* shape) override {
        Widget()->setCursor(ToQCursor(shape));
        ScreenHold::HidePointer(!shape);
    }

protected:
    void SyncWidget() override {
        SurfaceWidget* widget = WidgetIfMade();
        if (!widget) return;
        const user::WindowState& state = State();
        Qt::WindowFlags flags = Qt::Window;
        if (state.style & WS_POPUP && !(state.style & WS_CAPTION)) flags |= Qt::FramelessWindowHint;
        // A dialog frame: a title, a close button with the system menu, no
        // sizing and no minimising.
        if (state.exStyle & WS_EX_DLGMODALFRAME) {
            flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (state.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        if (state.exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
        if (m_unmanaged) flags |= Qt::X11BypassWindowManagerHint;
        if (widget->windowFlags() != flags) widget->setWindowFlags(flags);
        widget->setWindowTitle(QString::fromLatin1(state.title.c_str()));
        const QPoint origin = ScreenOffset() + QPoint(state.rect.left, state.rect.top);
        const QRect geometry(ToLogical(RECT{origin.x(), origin.y(), origin.x(), origin.y()}).topLeft(), LogicalSize());
        widget->setGeometry(geometry);
        if (state.exStyle & WS_EX_DLGMODALFRAME) widget->setFixedSize(geometry.size());
        if (state.visible && widget->isHidden()) Show();
        if (!state.visible && !widget->isHidden()) Hide();
    }

    // With a presenter that wants memory of its own, the surface is made there.
    std::shared_ptr<gdi::Surface> MakeSurface() override {
        start_trace::Span span("surface");
        if (auto shared = MakeSurfaceIn(m_presenter.get())) return shared;
        // Shared memory that cannot hold the window: it is presented the plain way.
        if (m_presenter && m_presenter->Memory()) StopPresentingDirectly();
        return SurfaceHost::MakeSurface();
    }

private:
    void Show() {
        SurfaceWidget* widget = Widget();
        if (State().modal && !InputGrab::HandsKeysOn()) widget->setWindowModality(Qt::ApplicationModal);
        bool fullScreen = FillsTheDisplay();
        if (fullScreen) {
            // Nothing shows before the keyboard and the pointer are the program's.
            if (!InputGrab::Active()) ScreenHold::Take();
            m_otherScreens.Cover();
            widget->showFullScreen();
            ScreenHold::Keep(widget);
            PresentDirectly();
        } else {
            StayAboveOwner();
            widget->show();
        }
        widget->raise();
        widget->activateWindow();
        // A full-screen window takes the keyboard and pointer; a window shown
        // over it takes them over until it goes.
        if (fullScreen || InputGrab::Active()) InputGrab::Push(widget);
    }

    // The window system keeps an owned window above its owner: a Wayland
    // compositor shows a window opened over a full-screen one, and gives
    // it the keyboard, only when it is that window's child.
    void StayAboveOwner() {
        QWidget* owner = Owner();
        if (!owner || !owner->windowHandle()) return;
        SurfaceWidget* widget = Widget();
        widget->winId();
        widget->windowHandle()->setTransientParent(owner->windowHandle());
    }

    void Hide() {
        SurfaceWidget* widget = Widget();
        ScreenHold::Forget(widget);
        InputGrab::Remove(widget);
        m_otherScreens.Uncover();
        widget->hide();
    }

    // A full-screen window may show many frames a second: on X11 its surface
    // moves into memory the X server reads, and presenting is one request
    // (without shared memory, a few plain image requests).
    void PresentDirectly() {
        if (m_presenter) return;
        m_presenter = CreateSharedMemoryPresenter(Widget());
        if (!m_presenter) return;
        std::shared_ptr<gdi::Surface> shared = MakeSurface();
        if (!m_presenter) return;
        // A surface drawn on before it was shown moves over; a blank one is
        // what the new one is already.
        if (HasSurface() && !Pixels().Blank()) {
            Pixels().Settle();
            const gdi::PixelRows& drawn = std::as_const(Pixels()).Pixels();
            std::copy(drawn.begin(), drawn.end(), shared->Pixels().begin());
        }
        ReplaceSurface(std::move(shared));
        Widget()->PresentThrough(m_presenter.get());
        Widget()->update();
    }

    void StopPresentingDirectly() {
        Widget()->PresentThrough(nullptr);
        m_presenter.reset();
    }

    // A popup created maximized fills the whole display, as a maximized
    // window without a caption covers even the taskbar on Windows; on a
    // virtual screen it stays an ordinary window of the screen's size.
    bool FillsTheDisplay() const {
        return !display::IsVirtualScreen() && (State().style & WS_POPUP) && (State().style & WS_MAXIMIZE);
    }

    bool m_unmanaged;
    std::unique_ptr<Presenter> m_presenter;
    ScreenCovers m_otherScreens;
};

// A window whose controls live in a widget that is never shown: it is never
// the active window (the focused control draws as unfocused, and no text
// cursor blinks in a shot), and the pointer over it is not its own.
class HiddenWidgetHost : public SurfaceHost {
public:
    using SurfaceHost::SurfaceHost;

    void Activate() override {}
    void SetPointer(const user::PointerShape*) override {}

protected:
    void WidgetMade(SurfaceWidget& widget) override { widget.setAttribute(Qt::WA_DontShowOnScreen); }
    void SyncWidget() override {
        if (SurfaceWidget* widget = WidgetIfMade()) widget->resize(LogicalSize());
    }
};

// Nothing reaches a screen: the surface is drawn on and read back.
class HeadlessHost final : public HiddenWidgetHost {
public:
    using HiddenWidgetHost::HiddenWidgetHost;

    void Present(const RECT&) override {}
};

// Drawn into a window that is not the program's (a desktop screen saver's):
// its presenter shows every change there, and its controls stay hidden,
// since the input belongs to that window's owner.
class PresentingHost final : public HiddenWidgetHost {
public:
    PresentingHost(HWND window, const user::WindowState& state, std::unique_ptr<Presenter> presenter)
        : HiddenWidgetHost(window, state), m_presenter(std::move(presenter)) {
        ReplaceSurface(MakeSurface());
    }

    void Present(const RECT& area) override { m_presenter->Present(Pixels(), area); }

protected:
    std::shared_ptr<gdi::Surface> MakeSurface() override {
        if (auto shared = MakeSurfaceIn(m_presenter.get())) return shared;
        return SurfaceHost::MakeSurface();
    }

private:
    std::unique_ptr<Presenter> m_presenter;
};

}  // namespace

std::unique_ptr<user::WindowHost> CreatePresentingHost(HWND window, const user::WindowState& state,
                                                       std::unique_ptr<Presenter> presenter) {
    return std::make_unique<PresentingHost>(window, state, std::move(presenter));
}

std::unique_ptr<user::WindowHost> CreateScreenHost(HWND window, const user::WindowState& state) {
    return std::make_unique<ScreenHost>(window, state);
}

std::unique_ptr<user::WindowHost> CreateHeadlessHost(HWND window, const user::WindowState& state) {
    return std::make_unique<HeadlessHost>(window, state);
}

QWidget* WidgetOf(user::WindowHost* host) {
    auto* surfaceHost = dynamic_cast<SurfaceHost*>(host);
    return surfaceHost ? surfaceHost->ExistingWidget() : nullptr;
}

QWidget* ShownWidgetOf(user::WindowHost* host) {
    QWidget* widget = WidgetOf(host);
    return widget && widget->isVisible() ? widget : nullptr;
}

}  // namespace platform::qt
