// The system's own window classes: the controls and the dialog class.
#include "platform/user/builtin_classes.h"

#include "platform/user/controls.h"

namespace platform::user {
namespace {

void RegisterSystemClass(LPCSTR name, WNDPROC proc) {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = proc;
    windowClass.lpszClassName = name;
    RegisterClassRecord(windowClass);
}

}  // namespace

void RegisterBuiltinClasses() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterSystemClass("BUTTON", ButtonProc);
    RegisterSystemClass("EDIT", EditProc);
    RegisterSystemClass("STATIC", StaticProc);
    RegisterSystemClass("COMBOBOX", ComboProc);
    RegisterSystemClass(kDialogClass, DefDlgProc);
}

}  // namespace platform::user
