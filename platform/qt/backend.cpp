/*
 * Gathers drawing, windowing and file dialogs into one object that hands itself out as each
 * interface and forwards the work to the platform's Qt functions. The window mode given at
 * creation decides which kind of host a window gets and which desktop session is used.
 * Construction leaves the application object unmade; asking for the primary screen creates it.
 */
#include "platform/qt/backend.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/commdlg/backend.h"
#include "platform/gdi/backend.h"
#include "platform/kernel/clock.h"
#include "platform/qt/application.h"
#include "platform/qt/device_pixels.h"
#include "platform/qt/event_loop.h"
#include "platform/qt/desktop_session.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/font_engine.h"
#include "platform/qt/host_window.h"
#include "platform/qt/message_box.h"
#include "platform/qt/window_host.h"
#include "platform/user/backend.h"

namespace platform::qt {
namespace {

class QtEventPump final : public user::EventPump {
public:
    void ProcessPending() override { ProcessPendingEvents(); }
    void WaitForWork(int64_t dueMs) override {
        // A negative due time passes -1 on. An overdue one is clamped to 0 so it can't be taken
        // for that case: due 5000 at clock 4980 waits 20, at 5010 waits 0.
        WaitForEvents(dueMs < 0 ? -1 : static_cast<int>(std::max<int64_t>(0, dueMs - clock::TimerMs())));
    }
};

class QtBackend final : public Backend,
                        gdi::GraphicsBackend,
                        user::WindowSystem,
                        commdlg::FileDialogs {
public:
    // Only the pointer is stored, so argv must outlive the application object later built on it.
    QtBackend(Windows windows, int argc, char** argv) : m_windows(windows) { SetArguments(argc, argv); }


    gdi::GraphicsBackend& Graphics() override { return *this; }
    user::WindowSystem& WindowSystem() override { return *this; }
    commdlg::FileDialogs& FileDialogs() override { return *this; }

    // ---- GDI
    gdi::ScreenInfo PrimaryScreen() override {
        // Must precede the screen query; without a reachable display it ends the program, in
        // headless mode too.
        EnsureApplication();
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return {};
        const int ratio = DeviceRatio();
        // Qt's geometry is logical: 1920×1080 at ratio 2 is reported as 3840×2160.
        return {screen->geometry().width() * ratio, screen->geometry().height() * ratio, screen->depth(), ratio};
    }
    gdi::FontEngine& Fonts() override { return *m_fonts; }

    // ---- USER
    std::unique_ptr<user::WindowHost> CreateHost(HWND window, const user::WindowState& state) override {
        // Tested first, so headless wins even when a host window is attached.
        if (m_windows == Windows::Headless) return CreateHeadlessHost(window, state);
        if (HostWindow::Attached()) return CreatePresentingHost(window, state, HostWindow::CreatePresenter());
        return CreateScreenHost(window, state);
    }
    user::EventPump& Events() override { return m_events; }
    int ShowMessageBox(const user::MessageBoxCall& call, user::WindowHost* owner, const user::ModalLoop& loop) override {
        return qt::ShowMessageBox(call, owner, loop);
    }
    user::DesktopSession& Session() override {
        // The qualified call runs the base class's own version; unqualified, it would call this
        // override again.
        return m_windows == Windows::Headless ? user::WindowSystem::Session() : DisplaySession();
    }

    // ---- COMMDLG
    std::optional<std::string> Show(const user::FileDialogCall& call, user::WindowHost* owner,
                                    const user::ModalLoop& loop) override {
        return ShowFileDialog(call, owner, loop);
    }

private:
    ApplicationLease m_application;  // first made, last gone: after the fonts
    Windows m_windows;
    std::unique_ptr<gdi::FontEngine> m_fonts = CreateFontEngine();
    QtEventPump m_events;
};

}  // namespace

std::unique_ptr<Backend> CreateBackend(Backend::Windows windows, int argc, char** argv) {
    return std::make_unique<QtBackend>(windows, argc, argv);
}

}  // namespace platform::qt
