// Inside USER: what the system's controls share. Each control has a widget,
// made by its top-level window's host (backend.h), which shows it and
// reports the user's actions.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/kernel/session_state.h"
#include "platform/user/backend.h"
#include "platform/user/dialog.h"

namespace platform::user {

// The window procedures of the control classes.
LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The state every control keeps besides its window record.
struct ControlState {
    HFONT font = nullptr;
};

// The controls of one class, by window.
template <class State>
std::unordered_map<HWND, State>& ControlTable() {
    return kernel::SessionPart<std::unordered_map<HWND, State>>();
}

ControlSpec SpecOf(HWND control, const kernel::IconImage* icon);
void ListControlWidget(HWND control, ControlWidget* widget);  // null: off the list
ControlWidget* ListedControlWidget(HWND control);
// Shows the control's rectangle, state and text in its widget.
void SyncControlWidget(HWND control, ControlWidget& widget);

// Makes a control's widget in its top-level window's host (`make` calls the
// host's Create… for the kind), and lists it for the simulation's hands.
template <class Make>
auto MakeControlWidget(HWND control, Make make, const kernel::IconImage* icon = nullptr) {
    auto widget = make(*HostOf(control), SpecOf(control, icon));
    ListControlWidget(control, widget.get());
    return widget;
}

// Messages every control answers alike: text, enabling, showing, moving,
// focus and font go to the widget. True when the message was one of them.
bool HandleCommonControlMessage(ControlWidget* widget, ControlState& state, HWND window,
                                UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// WM_COMMAND to the parent, packed as 16-bit Windows packs it:
// wParam the control's id, lParam MAKELONG(control, code).
void PostNotification(HWND control, UINT code);

// Asks the parent for the control's colours (WM_CTLCOLOR) and gives them to
// the widget. `type` is CTLCOLOR_BTN or CTLCOLOR_STATIC.
void ApplyControlColours(HWND control, ControlWidget& widget, UINT type);

// The shape of every control's procedure, once WM_CREATE has made the
// control's state: the control's own messages first (`own` returns true for
// those it answered), then its colours when shown, then the common messages.
// `colourType` is the WM_CTLCOLOR type asked for, or -1 for none.
template <class State, class OwnMessages>
LRESULT ControlProcedure(std::unordered_map<HWND, State>& controls, HWND window, UINT message,
                         WPARAM wParam, LPARAM lParam, int colourType, OwnMessages own) {
    auto found = controls.find(window);
    if (found == controls.end()) return DefWindowProc(window, message, wParam, lParam);
    State& state = found->second;
    LRESULT result = 0;
    if (own(state, message, wParam, lParam, &result)) return result;
    if (message == WM_NCDESTROY) {
        ListControlWidget(window, nullptr);
        controls.erase(found);
        return DefWindowProc(window, message, wParam, lParam);
    }
    if (colourType >= 0 && (message == WM_SYSCOLORCHANGE || (message == WM_SHOWWINDOW && wParam)))
        ApplyControlColours(window, *state.widget, static_cast<UINT>(colourType));
    if (HandleCommonControlMessage(state.widget.get(), state, window, message, wParam, lParam, &result))
        return result;
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace platform::user
