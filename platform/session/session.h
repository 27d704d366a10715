// A run of the platform: from its start to its end it owns the backend
// behind GDI, USER and COMMDLG. AfxWinMain makes one for the program; tests,
// tools and benchmarks make their own, usually headless. A session made
// while another runs stands in for it until it ends.
#pragma once

#include <memory>

namespace platform {

class Session {
public:
    enum class Windows {
        OnScreen,  // each top-level window shows on the display
        Headless,  // nothing is shown; windows are drawn only to be read back
    };

    // `argc`/`argv` (may be 0/null) are the program's own, for the window system.
    explicit Session(Windows windows = Windows::OnScreen, int argc = 0, char** argv = nullptr);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    class Installed;
    std::unique_ptr<Installed> m_installed;
};

}  // namespace platform
