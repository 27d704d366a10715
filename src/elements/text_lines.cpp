/*
 * Splits a text into lines and sorts them by first character. The caller owns the position and
 * passes it back unchanged between calls.
 */
#include "elements/text_lines.h"

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

BOOL ReadLine(const CString& text, CString& line, size_t& position) {
    const LPCSTR characters = text;
    const size_t length = static_cast<size_t>(text.GetLength());
    if (position >= length) return FALSE;
    const size_t start = position;
    while (position < length && !IsLineEnd(characters[position])) ++position;
    // For "a\r\n\r\nb" the first call yields "a" and leaves position at 5, where "b" starts.
    line = CString(characters + start, static_cast<int>(position - start));
    while (position < length && IsLineEnd(characters[position])) ++position;
    return TRUE;
}

LineKind ClassifyLine(const CString& line) {
    if (line.IsEmpty()) return LineEmpty;
    switch (line[0]) {
    // A CString can hold a NUL within its length.
    case '\0': return LineEmpty;
    case '\r':
    case '\n': return LineBreak;
    case ';':
    case '/': return LineComment;
    case ' ':
    case '\t': return LineRow;
    default: return LineHeading;
    }
}
