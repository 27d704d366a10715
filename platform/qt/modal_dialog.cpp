#include "platform/qt/modal_dialog.h"

#include <QDialog>

#include "platform/qt/input_grab.h"
#include "platform/user/modal_loop.h"

namespace platform::qt {

void RunModally(QDialog& dialog) {
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Over a full-screen window, out of the window manager's reach as that window is.
    if (InputGrab::Active()) dialog.setWindowFlag(Qt::X11BypassWindowManagerHint);
    dialog.setWindowModality(Qt::ApplicationModal);
    bool closed = false;
    auto connection = QObject::connect(&dialog, &QDialog::finished, [&closed] {
        closed = true;
        user::WakeModalLoop();
    });
    dialog.show();
    InputGrab::PassTo(&dialog);
    user::RunModalLoop(nullptr, [&closed] { return closed; });
    InputGrab::Remove(&dialog);
    QObject::disconnect(connection);
}

}  // namespace platform::qt
