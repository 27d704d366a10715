// A Qt dialog (message box, file dialog) run modally by USER's loop rather
// than Qt's: the other windows' messages and timers go on while it is up.
#pragma once

#include "platform/user/backend.h"

class QDialog;

namespace platform::qt {

// Shows the dialog above everything, takes the input grab while a full-screen
// window holds it, and returns when the dialog has closed.
void RunModally(QDialog& dialog, const user::ModalLoop& loop);

}  // namespace platform::qt
