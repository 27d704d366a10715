// The Qt file dialog behind GetOpenFileName and GetSaveFileName: Qt's own
// (not the desktop's) dialog, so that it works headless too, run by our
// modal loop.
#pragma once

#include <optional>
#include <string>

#include "platform/user/backend.h"

namespace platform::qt {

// The chosen full path, or none when the user cancelled.
std::optional<std::string> ShowFileDialog(const user::FileDialogCall& call, user::WindowHost* owner,
                                          const user::ModalLoop& loop);

}  // namespace platform::qt
