// A modal Qt message box for MessageBox; the buttons and icon follow the type.
#pragma once

#include "platform/user/backend.h"

namespace platform::qt {
int ShowMessageBox(const user::MessageBoxCall& call, user::WindowHost* owner, const user::ModalLoop& loop);
}
