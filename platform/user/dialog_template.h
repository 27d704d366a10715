// Inside USER: a dialog template as the resource compiler stores it (the
// DLGTEMPLATE form: a header, then one DWORD-aligned item per control), read
// into plain values. Texts are converted from UTF-16 to the ANSI code page.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::user {

// A class, menu or title field: either an ordinal or a text.
struct NameOrOrdinal {
    std::optional<WORD> ordinal;
    std::string text;
};

struct DialogItemTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT units{};  // dialog units: left, top, right, bottom
    int id = 0;
    std::string className;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", ... for the ordinals
    NameOrOrdinal title;    // an ordinal names a resource (the icon of an SS_ICON static)
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT units{};
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::string caption;
    int pointSize = 0;  // with DS_SETFONT
    std::string faceName;
    std::vector<DialogItemTemplate> items;
};

// None when the bytes end before the template does.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const BYTE> bytes);

}  // namespace platform::user
