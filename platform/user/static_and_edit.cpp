// The STATIC class (text, and SS_ICON pictures sized to their icon) and the
// EDIT class (single-line text, hidden characters with ES_PASSWORD). The
// text lives in the window record; the widget shows it and reports edits.
#include "platform/display.h"
#include "platform/kernel/kernel.h"
#include "platform/rcdefs.h"
#include "platform/user/controls.h"
#include "platform/user/window_table.h"

namespace platform::user {
namespace {

struct StaticState : ControlState {
    std::unique_ptr<ControlWidget> widget;
};

struct EditState : ControlState {
    std::unique_ptr<ControlWidget> widget;
};

auto& Statics() { return ControlTable<StaticState>(); }
auto& Edits() { return ControlTable<EditState>(); }

constexpr auto kNoOwnMessages = [](auto&, UINT, WPARAM, LPARAM, LRESULT*) { return false; };

// An icon static ignores the size it was given and takes its icon's, grown
// by the desktop's scale factor as the dialog's font is.
std::optional<kernel::IconImage> IconOf(Window& window, const CREATESTRUCT& create) {
    if ((window.style & 0x0F) != SS_ICON || window.text.empty()) return std::nullopt;
    auto icon = kernel::LoadIconResource(create.hInstance, window.text.c_str());
    if (icon) {
        const int scale = display::DesktopScale();
        window.rect.right = window.rect.left + icon->width * scale;
        window.rect.bottom = window.rect.top + icon->height * scale;
    }
    return icon;
}

}  // namespace

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        Window* record = FindWindowRecord(window);
        auto icon = IconOf(*record, *reinterpret_cast<const CREATESTRUCT*>(lParam));
        StaticState& state = Statics()[window];
        state.widget = MakeControlWidget(
            window, [](WindowHost& host, const ControlSpec& spec) { return host.CreateStatic(spec); },
            icon ? &*icon : nullptr);
        SyncControlWidget(window, *state.widget);
        return 0;
    }
    return ControlProcedure(Statics(), window, message, wParam, lParam, CTLCOLOR_STATIC, kNoOwnMessages);
}

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        EditState& state = Edits()[window];
        state.widget = MakeControlWidget(window, [](WindowHost& host, const ControlSpec& spec) {
            return host.CreateEdit(spec);
        });
        SyncControlWidget(window, *state.widget);
        return 0;
    }
    return ControlProcedure(Edits(), window, message, wParam, lParam, -1, kNoOwnMessages);
}

}  // namespace platform::user
