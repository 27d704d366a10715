// The simulation's hands on the controls: Qt events sent to the very widgets
// a user would use, so that the whole way back to the program is taken.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/kernel/ansi.h"
#include "platform/qt/control_lookup.h"
#include "platform/user/simulation.h"
#include "platform/user/window_table.h"

namespace platform::sim {
namespace {

// The control's widget, when the user could act on it now.
template <class Widget>
Widget* WidgetAs(HWND control) {
    auto* widget = qobject_cast<Widget*>(qt::ControlWidgetOf(control));
    return widget && widget->isEnabled() && user::TakesInput(control) ? widget : nullptr;
}

void SendKey(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

}  // namespace

bool ClickControl(HWND control) {
    auto* button = WidgetAs<QAbstractButton>(control);
    if (!button) return false;
    button->click();
    return true;
}

bool TypeText(HWND control, const std::string& text) { return TypeText(control, kernel::Utf16FromAnsi(text)); }

bool TypeText(HWND control, const std::u16string& text) {
    auto* edit = WidgetAs<QLineEdit>(control);
    if (!edit) return false;
    const QString typed = QString::fromStdU16String(text);
    // A pair of surrogates is one key.
    for (qsizetype i = 0; i < typed.size(); ++i)
        SendKey(edit, 0, typed[i].isHighSurrogate() && i + 1 < typed.size() ? typed.mid(i++, 2) : QString(typed[i]));
    return true;
}

bool ChooseFromList(HWND combo, int index) {
    auto* box = WidgetAs<QComboBox>(combo);
    if (!box || index < 0 || index >= box->count()) return false;
    box->showPopup();
    box->view()->setCurrentIndex(box->model()->index(index, box->modelColumn()));
    SendKey(box->view(), Qt::Key_Return);
    return true;
}

}  // namespace platform::sim
