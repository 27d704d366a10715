// The file dialog behind GetOpenFileName and GetSaveFileName, as COMMDLG
// asks it of the window system. COMMDLG owns this interface and calls it; a
// backend (platform/qt) implements it and the session installs it.
#pragma once

#include <optional>
#include <string>

#include "platform/user/backend.h"
#include "platform/user/hooks.h"

namespace platform::commdlg {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Runs the dialog over `owner` (may be null) in `loop`; the chosen full
    // path, or none when the user cancelled.
    virtual std::optional<std::string> Show(const user::FileDialogCall& call, user::WindowHost* owner,
                                            const user::ModalLoop& loop) = 0;
};

// Installed by the session for its lifetime; returns the one it replaces.
FileDialogs* UseFileDialogs(FileDialogs* dialogs);

}  // namespace platform::commdlg
