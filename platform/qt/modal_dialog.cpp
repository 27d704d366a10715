#include "platform/qt/modal_dialog.h"

#include <QDialog>

#include "platform/qt/input_grab.h"
#include "platform/user/user.h"

namespace platform::qt {

void RunModally(QDialog& dialog, const user::ModalLoop& loop) {
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Over a full-screen window, out of the window manager's reach as that window is.
    if (InputGrab::Active()) dialog.setWindowFlag(Qt::X11BypassWindowManagerHint);
    if (!InputGrab::HandsKeysOn()) dialog.setWindowModality(Qt::ApplicationModal);
    bool closed = false;
    auto connection = QObject::connect(&dialog, &QDialog::finished, [&closed] {
        closed = true;
        // Wakes the loop waiting for messages, to look at `closed` again.
        PostMessage(nullptr, WM_NULL, 0, 0);
    });
    dialog.show();
    InputGrab::PassTo(&dialog);
    loop([&closed] { return closed; });
    InputGrab::Remove(&dialog);
    QObject::disconnect(connection);
}

}  // namespace platform::qt
