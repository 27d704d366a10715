// The Qt backend: the one object that implements the interfaces GDI, USER
// and COMMDLG own (gdi/backend.h, user/backend.h, commdlg/backend.h). The
// session makes it and installs it. Qt's application object is made only on
// first need, so that a program that ends before showing anything (--help)
// needs no display.
#pragma once

#include <memory>

namespace platform::gdi {
class GraphicsBackend;
}
namespace platform::user {
class WindowSystem;
}
namespace platform::commdlg {
class FileDialogs;
}

namespace platform::qt {

class Backend {
public:
    enum class Windows {
        OnScreen,  // each top-level window shows in a widget of its own
        Headless,  // nothing is shown; the windows are drawn only to be read back
    };
    virtual ~Backend() = default;
    virtual gdi::GraphicsBackend& Graphics() = 0;
    virtual user::WindowSystem& WindowSystem() = 0;
    virtual commdlg::FileDialogs& FileDialogs() = 0;
};

// `argc`/`argv` (may be 0/null) are the program's own, for Qt.
std::unique_ptr<Backend> CreateBackend(Backend::Windows windows, int argc, char** argv);

}  // namespace platform::qt
