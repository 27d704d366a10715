// Text in any script, as UTF-8 in a CString: what the user types into an
// edit, and its conversions from and to the program's code page.
#pragma once

#include <optional>

#include "platform/afx/afxwin.h"

// The first `limit` characters (UTF-16 units, a pair never cut) of an edit.
CString ItemTextUtf8(HWND dialog, int id, int limit);
void SetItemTextUtf8(HWND dialog, int id, const CString& text);

CString Utf8FromAnsi(const CString& text);
// None when the text holds a character the code page lacks.
std::optional<CString> AnsiFromUtf8(const CString& text);
