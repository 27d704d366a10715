/*
 * Shows a message box through Qt and answers with the Windows button id. The type word is split
 * into a button set and an icon, the box runs in the caller's modal loop, and the clicked button
 * is mapped back.
 */
#include "platform/qt/message_box.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>

#include "platform/qt/application.h"
#include "platform/qt/modal_dialog.h"
#include "platform/qt/window_host.h"
#include "platform/user/user.h"

namespace platform::qt {
namespace {

QString FromAnsi(const std::string& text) { return QString::fromLatin1(text.c_str()); }

// The low four bits choose the buttons and the next four the icon, so 0x24 gives 4, Yes and No,
// here and 0x20, the question mark, in IconFor.
QMessageBox::StandardButtons ButtonsFor(UINT type) {
    switch (type & 0x0F) {
    case MB_OKCANCEL: return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconFor(UINT type) {
    switch (type & 0xF0) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int ResultOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}

}  // namespace

int ShowMessageBox(const user::MessageBoxCall& call, user::WindowHost* owner, const user::ModalLoop& loop) {
    EnsureApplication();
    QMessageBox box(IconFor(call.type), FromAnsi(call.caption), FromAnsi(call.text), ButtonsFor(call.type),
                    ShownWidgetOf(owner));
    // A message box's buttons carry words only, whatever icons the style
    // gives standard buttons.
    for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
    RunModally(box, loop);
    QAbstractButton* clicked = box.clickedButton();
    // A box that ends with no button clicked counts as cancelled, even if it offered no Cancel
    // button.
    return clicked ? ResultOf(box.standardButton(clicked)) : IDCANCEL;
}

}  // namespace platform::qt
