#include "platform/session/session.h"

#include "platform/commdlg/backend.h"
#include "platform/gdi/backend.h"
#include "platform/kernel/session_state.h"
#include "platform/qt/backend.h"
#include "platform/user/backend.h"

namespace platform {

// The session's state and backend, installed for as long as it lives, and
// what was installed before them.
class Session::Installed {
public:
    explicit Installed(std::unique_ptr<qt::Backend> backend)
        : m_backend(std::move(backend)),
          m_state(std::make_unique<kernel::SessionState>()),
          m_previousState(kernel::UseSessionState(m_state.get())),
          m_graphics(gdi::UseGraphicsBackend(&m_backend->Graphics())),
          m_windows(user::UseWindowSystem(&m_backend->WindowSystem())),
          m_fileDialogs(commdlg::UseFileDialogs(&m_backend->FileDialogs())) {}
    // The windows, controls and objects go first, while their backend is
    // still there; then the backend, and with the last one Qt.
    ~Installed() {
        m_state.reset();
        kernel::UseSessionState(m_previousState);
        commdlg::UseFileDialogs(m_fileDialogs);
        user::UseWindowSystem(m_windows);
        gdi::UseGraphicsBackend(m_graphics);
    }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    std::unique_ptr<qt::Backend> m_backend;
    std::unique_ptr<kernel::SessionState> m_state;
    kernel::SessionState* m_previousState;
    gdi::GraphicsBackend* m_graphics;
    user::WindowSystem* m_windows;
    commdlg::FileDialogs* m_fileDialogs;
};

Session::Session(Windows windows, int argc, char** argv)
    : m_installed(std::make_unique<Installed>(qt::CreateBackend(
          windows == Windows::Headless ? qt::Backend::Windows::Headless : qt::Backend::Windows::OnScreen, argc,
          argv))) {}

Session::~Session() = default;

}  // namespace platform
