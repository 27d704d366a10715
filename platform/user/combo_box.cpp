// The COMBOBOX class (drop-down lists): strings with item data, kept sorted
// when the control has CBS_SORT, and the selection, answering the CB_
// messages. The widget mirrors the list; the user's choice in the dropped
// list selects the entry and is reported to the parent as CBN_SELENDOK.
//
// As on Windows, the control's window is as high as the closed box; the
// height the program gives it is how far the list drops.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/rcdefs.h"
#include "platform/user/controls.h"
#include "platform/user/window_table.h"
#include "platform/kernel/ansi.h"

namespace platform::user {
namespace {

struct ComboItem {
    std::string text;
    DWORD data = 0;
};

struct ComboState : ControlState {
    std::vector<ComboItem> items;
    int selection = CB_ERR;
    std::unique_ptr<ComboWidget> widget;
};

auto& Combos() { return ControlTable<ComboState>(); }

bool Valid(const ComboState& list, WPARAM index) { return index < list.items.size(); }

void Select(ComboState& list, int index) {
    list.selection = index;
    list.widget->Select(index);
}

LRESULT AddString(HWND window, ComboState& list, const char* text) {
    if (!text) return CB_ERR;
    size_t position = list.items.size();
    if (GetWindowLong(window, GWL_STYLE) & CBS_SORT)
        position = std::upper_bound(list.items.begin(), list.items.end(), text,
                                    [](const char* t, const ComboItem& item) {
                                        return kernel::CompareAnsiForReading(t, item.text) < 0;
                                    }) - list.items.begin();
    list.items.insert(list.items.begin() + static_cast<long>(position), ComboItem{text, 0});
    list.widget->Insert(static_cast<int>(position), text);
    if (list.selection >= static_cast<int>(position)) ++list.selection;
    list.widget->Select(list.selection);
    return static_cast<LRESULT>(position);
}

// Prefix search without regard to case, starting after `start` and wrapping.
LRESULT FindPrefix(const ComboState& list, WPARAM start, const char* prefix) {
    if (!prefix || list.items.empty()) return CB_ERR;
    size_t count = list.items.size();
    size_t first = start == static_cast<WPARAM>(-1) || start >= count ? 0 : start + 1;
    for (size_t step = 0; step < count; ++step) {
        size_t index = (first + step) % count;
        if (kernel::AnsiStartsForReading(list.items[index].text, prefix))
            return static_cast<LRESULT>(index);
    }
    return CB_ERR;
}

// Keeps the window as high as the closed box and gives the rest to the list.
void TakeDroppedHeight(HWND window, ComboState& list) {
    Window* record = FindWindowRecord(window);
    int closed = list.widget->ClosedHeight();
    if (record->Height() == closed) return;
    list.widget->SetDroppedHeight(record->Height());
    record->rect.bottom = record->rect.top + closed;
}

std::optional<LRESULT> ListMessage(HWND window, ComboState& list, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
    switch (message) {
    case CB_ADDSTRING: return AddString(window, list, reinterpret_cast<const char*>(lParam));
    case CB_GETCOUNT: return static_cast<LRESULT>(list.items.size());
    case CB_GETCURSEL: return list.selection;
    case CB_SETCURSEL:
        Select(list, Valid(list, wParam) ? static_cast<int>(wParam) : CB_ERR);
        return list.selection;
    case CB_RESETCONTENT:
        list.items.clear();
        list.widget->Clear();
        Select(list, CB_ERR);
        return 0;
    case CB_GETITEMDATA: return Valid(list, wParam) ? static_cast<LRESULT>(list.items[wParam].data) : CB_ERR;
    case CB_SETITEMDATA:
        if (!Valid(list, wParam)) return CB_ERR;
        list.items[wParam].data = static_cast<DWORD>(lParam);
        return 0;
    case CB_GETLBTEXTLEN: return Valid(list, wParam) ? static_cast<LRESULT>(list.items[wParam].text.size()) : CB_ERR;
    case CB_GETLBTEXT:
        if (!Valid(list, wParam) || !lParam) return CB_ERR;
        std::strcpy(reinterpret_cast<char*>(lParam), list.items[wParam].text.c_str());
        return static_cast<LRESULT>(list.items[wParam].text.size());
    case CB_FINDSTRING: return FindPrefix(list, wParam, reinterpret_cast<const char*>(lParam));
    case CB_SELECTSTRING: {
        LRESULT found = FindPrefix(list, wParam, reinterpret_cast<const char*>(lParam));
        if (found != CB_ERR) Select(list, static_cast<int>(found));
        return found;
    }
    case WM_SIZE:
        TakeDroppedHeight(window, list);
        return std::nullopt;  // the widget follows in the common handling
    case WM_SETFONT: {
        // The closed box becomes as high as its text in the new font needs.
        LRESULT ignored = 0;
        HandleCommonControlMessage(list.widget.get(), list, window, message, wParam, lParam, &ignored);
        Window* record = FindWindowRecord(window);
        record->rect.bottom = record->rect.top + list.widget->ClosedHeight();
        SyncControlWidget(window, *list.widget);
        return 0;
    }
    default: return std::nullopt;
    }
}

}  // namespace

LRESULT ComboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        ComboState& list = Combos()[window];
        list.widget = MakeControlWidget(window, [](WindowHost& host, const ControlSpec& spec) {
            return host.CreateCombo(spec);
        });
        TakeDroppedHeight(window, list);
        SyncControlWidget(window, *list.widget);
        return 0;
    }
    return ControlProcedure(Combos(), window, message, wParam, lParam, -1,
                            [window](ComboState& list, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
                                auto answer = ListMessage(window, list, msg, wp, lp);
                                if (answer) *result = *answer;
                                return answer.has_value();
                            });
}

void ComboChosenByUser(HWND combo, int index) {
    auto found = Combos().find(combo);
    if (found == Combos().end() || !Valid(found->second, static_cast<WPARAM>(index))) return;
    Select(found->second, index);
    PostNotification(combo, CBN_SELENDOK);
}

}  // namespace platform::user
