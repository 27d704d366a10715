/*
 * Implements the text, time and rectangle values that the rest of the class library passes around.
 * Text methods clamp or ignore positions and counts outside the text, and the substring methods
 * all end in Mid. Time spans are worked out in 64 bits and then cut to 32, while moments are
 * turned into dates by the C library's local time. Rectangle results are built aside before they
 * are stored, so a rectangle may be both operand and target.
 */
#include "platform/afx/afxcore.h"

#include <locale.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "platform/kernel/ansi.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/format.h"

using namespace platform::kernel;

// ---- CString ------------------------------------------------------------------

CString::CString(const char* text) : m_text(text ? text : "") {}

// Copies exactly `length` bytes, NULs included, so the source must hold that many. A null text or
// a length of zero or less gives an empty string.
CString::CString(const char* text, int length)
    : m_text(text && length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string()) {}

CString::CString(char c, int repeat) : m_text(static_cast<size_t>(std::max(repeat, 0)), c) {}

char CString::GetAt(int index) const {
    return index >= 0 && index < GetLength() ? m_text[static_cast<size_t>(index)] : '\0';
}

void CString::SetAt(int index, char c) {
    if (index >= 0 && index < GetLength()) m_text[static_cast<size_t>(index)] = c;
}

// Appends the whole stored text, NUL bytes included; the overload for a plain pointer stops at the
// first NUL and takes null as nothing to add.
CString& CString::operator+=(const CString& text) {
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(const char* text) {
    if (text) m_text += text;
    return *this;
}

CString& CString::operator+=(char c) {
    m_text += c;
    return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a) += b; }
CString operator+(const CString& a, const char* b) { return CString(a) += b; }
CString operator+(const char* a, const CString& b) { return CString(a) += b; }
CString operator+(const CString& a, char b) { return CString(a) += b; }
CString operator+(char a, const CString& b) { return CString(a) += b; }

// strcmp promises only a sign, which is reduced here to -1, 0 or 1. Null compares as an empty
// text.
int CString::Compare(const char* text) const {
    int order = std::strcmp(m_text.c_str(), text ? text : "");
    return (order > 0) - (order < 0);
}

int CString::CompareNoCase(const char* text) const {
    return CompareAnsiNoCase(m_text.c_str(), text ? text : "");
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// The start is clamped first, so the room left for the count is never negative. For "abcde",
// Mid(3, 10) takes 2 characters, "de", and Mid(9, 1) starts at 5 and is empty.
CString CString::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_text.data() + first, count);
}

// Right(2) of "abcde" becomes Mid(3, 2); a negative count gives an empty text.
CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

// strchr finds the terminator when asked for NUL, so the test of `c` turns that match into -1.
int CString::Find(char c) const {
    const char* found = std::strchr(m_text.c_str(), c);
    return found && c ? static_cast<int>(found - m_text.c_str()) : -1;
}

// Null is searched for as an empty text, which strstr finds at position 0 even when this text is
// empty.
int CString::Find(const char* text) const {
    const char* found = std::strstr(m_text.c_str(), text ? text : "");
    return found ? static_cast<int>(found - m_text.c_str()) : -1;
}

void CString::MakeUpper() { std::transform(m_text.begin(), m_text.end(), m_text.begin(), AnsiUpperChar); }

void CString::MakeLower() { std::transform(m_text.begin(), m_text.end(), m_text.begin(), AnsiLowerChar); }

void CString::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    m_text = FormatText(format, arguments);
    va_end(arguments);
}

// The padding that resizing adds is NUL, so a caller who writes a shorter
// text leaves a NUL after it for ReleaseBuffer(-1) to find.
char* CString::GetBuffer(int minLength) {
    // The text only grows here, so a smaller minLength cuts nothing. The pointer leads into the
    // string's own storage and must not be used after a call that changes the length.
    if (minLength > GetLength()) m_text.resize(static_cast<size_t>(minLength));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength) {
    // The scan for a NUL is bounded by the stored size, and an explicit length beyond that size is
    // cut back to it. After GetBuffer(10) on "ab" and writing "hello" with its NUL, -1 gives
    // length 5.
    size_t length = newLength < 0 ? strnlen(m_text.c_str(), m_text.size())
                                  : std::min(static_cast<size_t>(newLength), m_text.size());
    m_text.resize(length);
}

// Growing adds NULs and shrinking cuts the text; a negative length counts as 0.
char* CString::GetBufferSetLength(int length) {
    m_text.resize(static_cast<size_t>(std::max(length, 0)));
    return m_text.data();
}

// ---- CTimeSpan ----------------------------------------------------------------

namespace {

// 32-bit arithmetic wraps, as the library's did.
LONG Wrapped(int64_t seconds) { return static_cast<LONG>(seconds); }

}  // namespace

// Widening `days` first carries the whole sum in 64 bits, so only the final result wraps. One day,
// 2 hours, 3 minutes and 4 seconds give ((24 + 2) * 60 + 3) * 60 + 4 = 93784.
CTimeSpan::CTimeSpan(LONG days, int hours, int minutes, int seconds)
    : m_seconds(Wrapped(((int64_t{days} * 24 + hours) * 60 + minutes) * 60 + seconds)) {}

CTimeSpan CTimeSpan::operator+(CTimeSpan other) const {
    return Wrapped(int64_t{m_seconds} + other.m_seconds);
}

CTimeSpan CTimeSpan::operator-(CTimeSpan other) const {
    return Wrapped(int64_t{m_seconds} - other.m_seconds);
}

// Negating in 64 bits keeps the lowest value defined: -2147483648 wraps back to itself.
CTimeSpan CTimeSpan::operator-() const { return Wrapped(-int64_t{m_seconds}); }

// ---- CTime --------------------------------------------------------------------

CTime CTime::GetCurrentTime() {
    // Division truncates towards zero, hence the 999 taken off below zero: -1 ms gives -1000 /
    // 1000 = -1, and -1001 ms gives -2.
    int64_t ms = platform::clock::NowMs();
    // Whole seconds, rounded down also before 1970.
    return static_cast<time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
    : m_time(static_cast<time_t>(platform::clock::LocalTimeToSeconds(year, month, day, hour, minute, second, dst))) {}

// localtime_r fills the caller's own structure, so no static buffer is shared between calls.
std::tm CTime::LocalTime() const {
    std::tm local{};
    localtime_r(&m_time, &local);
    return local;
}

CString CTime::Format(const char* format) const {
    // The library's buffer held 128 characters.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // strftime_l returns 0 when the result and its NUL do not fit, so a text too long comes back
    // empty, not cut short. A null format also gives length 0, and the unset buffer is then not
    // read.
    char text[128];
    std::tm local = LocalTime();
    size_t length = format ? strftime_l(text, sizeof text, format, &local, cLocale) : 0;
    return CString(text, static_cast<int>(length));
}

// ---- CRect --------------------------------------------------------------------

void CRect::OffsetRect(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

// Each edge moves, so the width changes by twice dx: (10, 10, 20, 20) inflated by 2 is (8, 8, 22,
// 22). Negative amounts shrink the rectangle.
void CRect::InflateRect(int dx, int dy) {
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
}

BOOL CRect::IntersectRect(const RECT& a, const RECT& b) {
    // Rectangles that do not meet give crossed edges, which count as empty: spans 0 to 10 and 20
    // to 30 yield left 20 and right 10.
    CRect overlap(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom));
    *this = overlap.IsRectEmpty() ? CRect() : overlap;
    return !IsRectEmpty();
}

BOOL CRect::UnionRect(const RECT& a, const RECT& b) {
    CRect first(a);
    CRect second(b);
    // An empty rectangle must not stretch the union by its position: (5, 5, 5, 5) joined with (10,
    // 10, 20, 20) gives just the second.
    if (first.IsRectEmpty())
        *this = second.IsRectEmpty() ? CRect() : second;
    else if (second.IsRectEmpty())
        *this = first;
    else
        *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom));
    return !IsRectEmpty();
}
