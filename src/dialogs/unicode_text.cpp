/*
 * Converts text between UTF-8 or the ANSI code page and the UTF-16 of the dialog calls. Every
 * conversion goes through UTF-16: WideOf widens, NarrowOf narrows, and the public functions chain
 * the two.
 */
#include "dialogs/unicode_text.h"

#include <string>

namespace {

std::u16string WideOf(UINT codePage, const CString& text) {
    const int length = text.GetLength();
    // The first call only measures. The explicit length keeps the terminator out of the count, and
    // empty text gives an empty string.
    std::u16string wide(static_cast<size_t>(MultiByteToWideChar(codePage, 0, text, length, nullptr, 0)), u'\0');
    MultiByteToWideChar(codePage, 0, text, length, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

CString NarrowOf(UINT codePage, std::u16string_view wide, BOOL* lost = nullptr) {
    const int length = static_cast<int>(wide.size());
    CString text;
    // `lost` must stay null for CP_UTF8, because WideCharToMultiByte fails otherwise.
    const int size = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, lost);
    WideCharToMultiByte(codePage, 0, wide.data(), length, text.GetBufferSetLength(size), size, nullptr, lost);
    return text;
}

}  // namespace

CString ItemTextUtf8(HWND dialog, int id, int limit) {
    std::u16string wide(static_cast<size_t>(limit) + 1, u'\0');
    // The count passed includes the terminator, the count returned does not.
    wide.resize(static_cast<size_t>(GetDlgItemTextW(dialog, id, wide.data(), limit + 1)));
    return NarrowOf(CP_UTF8, wide);
}

void SetItemTextUtf8(HWND dialog, int id, const CString& text) {
    SetDlgItemTextW(dialog, id, WideOf(CP_UTF8, text).c_str());
}

CString Utf8FromAnsi(const CString& text) { return NarrowOf(CP_UTF8, WideOf(CP_ACP, text)); }

std::optional<CString> AnsiFromUtf8(const CString& text) {
    BOOL lost = FALSE;
    CString ansi = NarrowOf(CP_ACP, WideOf(CP_UTF8, text), &lost);
    if (lost) return std::nullopt;
    return ansi;
}
