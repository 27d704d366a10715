// The combo box's list: strings with item data, kept sorted when the control
// has CBS_SORT, and the selection, answering the CB_ messages.
#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/user/builtin_classes.h"
#include "platform/user/window_table.h"

namespace platform::user {
namespace {

constexpr DWORD kSortStyle = 0x0100;  // CBS_SORT

struct ComboItem {
    std::string text;
    DWORD data = 0;
};

struct ComboList {
    std::vector<ComboItem> items;
    int selection = CB_ERR;
};

std::vector<std::pair<HWND, ComboList>> g_lists;

ComboList& ListOf(HWND window) {
    for (auto& [handle, list] : g_lists)
        if (handle == window) return list;
    return g_lists.emplace_back(window, ComboList{}).second;
}

void Forget(HWND window) {
    std::erase_if(g_lists, [&](const auto& entry) { return entry.first == window; });
}

bool Valid(const ComboList& list, WPARAM index) { return index < list.items.size(); }

LRESULT AddString(HWND window, ComboList& list, const char* text) {
    if (!text) return CB_ERR;
    size_t position = list.items.size();
    if (GetWindowLong(window, GWL_STYLE) & kSortStyle)
        position = std::upper_bound(list.items.begin(), list.items.end(), text,
                                    [](const char* t, const ComboItem& item) {
                                        return strcasecmp(t, item.text.c_str()) < 0;
                                    }) - list.items.begin();
    list.items.insert(list.items.begin() + static_cast<long>(position), ComboItem{text, 0});
    if (list.selection >= static_cast<int>(position)) ++list.selection;
    return static_cast<LRESULT>(position);
}

// Prefix search without regard to case, starting after `start` and wrapping.
LRESULT FindPrefix(const ComboList& list, WPARAM start, const char* prefix) {
    if (!prefix || list.items.empty()) return CB_ERR;
    size_t count = list.items.size();
    size_t first = start == static_cast<WPARAM>(-1) || start >= count ? 0 : start + 1;
    size_t length = std::strlen(prefix);
    for (size_t step = 0; step < count; ++step) {
        size_t index = (first + step) % count;
        if (strncasecmp(list.items[index].text.c_str(), prefix, length) == 0)
            return static_cast<LRESULT>(index);
    }
    return CB_ERR;
}

LRESULT ComboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboList& list = ListOf(window);
    switch (message) {
    case CB_ADDSTRING: return AddString(window, list, reinterpret_cast<const char*>(lParam));
    case CB_GETCOUNT: return static_cast<LRESULT>(list.items.size());
    case CB_GETCURSEL: return list.selection;
    case CB_SETCURSEL:
        list.selection = Valid(list, wParam) ? static_cast<int>(wParam) : CB_ERR;
        return list.selection;
    case CB_RESETCONTENT:
        list = ComboList{};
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
        if (found != CB_ERR) list.selection = static_cast<int>(found);
        return found;
    }
    case WM_NCDESTROY:
        Forget(window);
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

void RegisterBuiltinClasses() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    WNDCLASS combo{};
    combo.lpfnWndProc = ComboProc;
    combo.lpszClassName = "COMBOBOX";
    RegisterClassRecord(combo);
}

}  // namespace platform::user
