// The BUTTON class: push buttons, default push buttons, check boxes and group
// boxes. An automatic check box changes its own state when clicked; every
// click is reported to the parent as BN_CLICKED.
#include "platform/rcdefs.h"
#include "platform/user/controls.h"

namespace platform::user {
namespace {

struct ButtonState : ControlState {
    bool checked = false;
    std::unique_ptr<ButtonWidget> widget;
};

auto& Buttons() { return ControlTable<ButtonState>(); }

DWORD ButtonKind(HWND button) { return static_cast<DWORD>(GetWindowLong(button, GWL_STYLE)) & 0x0F; }

bool IsCheckBox(HWND button) {
    DWORD kind = ButtonKind(button);
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX;
}

}  // namespace

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        ButtonState& state = Buttons()[window];
        state.widget = MakeControlWidget(window, [](WindowHost& host, const ControlSpec& spec) {
            return host.CreateButton(spec);
        });
        SyncControlWidget(window, *state.widget);
        return 0;
    }
    return ControlProcedure(Buttons(), window, message, wParam, lParam, CTLCOLOR_BTN,
                            [window](ButtonState& state, UINT msg, WPARAM wp, LPARAM, LRESULT* result) {
                                if (msg == BM_GETCHECK) {
                                    *result = state.checked ? BST_CHECKED : BST_UNCHECKED;
                                    return true;
                                }
                                if (msg != BM_SETCHECK) return false;
                                if (IsCheckBox(window)) {
                                    state.checked = wp != BST_UNCHECKED;
                                    state.widget->SetChecked(state.checked);
                                }
                                return true;
                            });
}

void ButtonClickedByUser(HWND button) {
    auto found = Buttons().find(button);
    if (found == Buttons().end() || !IsWindowEnabled(button)) return;
    ButtonState& state = found->second;
    if (ButtonKind(button) == BS_AUTOCHECKBOX) state.checked = !state.checked;
    // The widget may have toggled itself; a plain check box keeps the state
    // the program gave it.
    state.widget->SetChecked(state.checked);
    PostNotification(button, BN_CLICKED);
}

}  // namespace platform::user
