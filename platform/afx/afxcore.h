// The class library's plain types: CObject, CString, CTime and CTimeSpan,
// CPoint, CSize and CRect.
#pragma once

#include <compare>
#include <ctime>
#include <string>

#include "platform/types.h"

// ---- CObject ------------------------------------------------------------------
// The root of the class tree.
class CObject {
public:
    virtual ~CObject() = default;

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};

// ---- CString ------------------------------------------------------------------
// A text of Windows-1252 bytes. Built with an explicit length it may hold NUL
// bytes; comparing and searching, as in the library, stop at the first NUL.
class CString {
public:
    CString() = default;
    CString(const char* text);
    CString(const char* text, int length);
    CString(char c, int repeat = 1);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    operator LPCSTR() const { return m_text.c_str(); }
    // Out-of-range positions read as NUL; SetAt ignores them.
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char c);

    CString& operator+=(const CString& text);
    CString& operator+=(const char* text);
    CString& operator+=(char c);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;
    friend bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }

    // Counts and positions are clamped to the text.
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    // The position of the first occurrence, -1 when there is none.
    int Find(char c) const;
    int Find(const char* text) const;

    void MakeUpper();
    void MakeLower();
    // The printf conversions of wsprintf, with no limit on the length.
    void Format(const char* format, ...);

    // A buffer of at least `minLength` characters and a NUL, holding the
    // text; ReleaseBuffer then sets the length, to the first NUL for -1.
    char* GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);
    // A buffer of exactly `length` characters, the text's new length.
    char* GetBufferSetLength(int length);

private:
    std::string m_text;
};

// ---- CTimeSpan ----------------------------------------------------------------
// A signed count of seconds, 32 bits wide.
class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(LONG seconds) : m_seconds(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds);

    LONG GetDays() const { return m_seconds / 86400; }
    LONG GetTotalHours() const { return m_seconds / 3600; }
    int GetHours() const { return static_cast<int>(GetTotalHours() % 24); }
    LONG GetTotalMinutes() const { return m_seconds / 60; }
    int GetMinutes() const { return static_cast<int>(GetTotalMinutes() % 60); }
    LONG GetTotalSeconds() const { return m_seconds; }
    int GetSeconds() const { return static_cast<int>(m_seconds % 60); }

    CTimeSpan operator+(CTimeSpan other) const;
    CTimeSpan operator-(CTimeSpan other) const;
    CTimeSpan operator-() const;
    CTimeSpan& operator+=(CTimeSpan other) { return *this = *this + other; }
    CTimeSpan& operator-=(CTimeSpan other) { return *this = *this - other; }
    auto operator<=>(const CTimeSpan&) const = default;

private:
    LONG m_seconds = 0;
};

// ---- CTime --------------------------------------------------------------------
// A moment as seconds since 1970, read in local time through the C library
// (TZ honoured; tzset() refreshes what the library knows of it).
class CTime {
public:
    // The platform clock's time: real, or virtual in tests.
    static CTime GetCurrentTime();

    CTime() = default;
    CTime(time_t time) : m_time(time) {}
    // A local date and time; dst -1 lets the library decide daylight saving.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);

    time_t GetTime() const { return m_time; }
    int GetYear() const { return LocalTime().tm_year + 1900; }
    int GetMonth() const { return LocalTime().tm_mon + 1; }
    int GetDay() const { return LocalTime().tm_mday; }
    int GetHour() const { return LocalTime().tm_hour; }
    int GetMinute() const { return LocalTime().tm_min; }
    int GetSecond() const { return LocalTime().tm_sec; }
    int GetDayOfWeek() const { return LocalTime().tm_wday + 1; }  // 1 = Sunday

    // strftime in the C locale, whatever the program's locale.
    CString Format(const char* format) const;

    CTime operator+(CTimeSpan span) const { return m_time + span.GetTotalSeconds(); }
    CTime operator-(CTimeSpan span) const { return m_time - span.GetTotalSeconds(); }
    CTimeSpan operator-(CTime other) const { return static_cast<LONG>(m_time - other.m_time); }
    CTime& operator+=(CTimeSpan span) { return *this = *this + span; }
    CTime& operator-=(CTimeSpan span) { return *this = *this - span; }
    auto operator<=>(const CTime&) const = default;

private:
    std::tm LocalTime() const;

    time_t m_time = 0;
};

// ---- CSize, CPoint, CRect -------------------------------------------------------
class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int cx, int cy) : SIZE{cx, cy} {}
    CSize(SIZE size) : SIZE(size) {}

    bool operator==(const SIZE& other) const { return cx == other.cx && cy == other.cy; }
};

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x, int y) : POINT{x, y} {}
    CPoint(POINT point) : POINT(point) {}

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    bool operator==(const POINT& other) const { return x == other.x && y == other.y; }
    CPoint& operator+=(SIZE size) {
        Offset(size.cx, size.cy);
        return *this;
    }
    CPoint operator+(SIZE size) const { return {x + size.cx, y + size.cy}; }
    CSize operator-(POINT other) const { return {x - other.x, y - other.y}; }
};

// A rectangle whose right and bottom edges lie outside it.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int left, int top, int right, int bottom) : RECT{left, top, right, bottom} {}
    CRect(const RECT& rect) : RECT(rect) {}
    CRect(POINT topLeft, SIZE size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    BOOL PtInRect(POINT point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy);
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void InflateRect(int dx, int dy);
    // Both leave an empty result as (0, 0, 0, 0) and return FALSE for it.
    BOOL IntersectRect(const RECT& a, const RECT& b);
    BOOL UnionRect(const RECT& a, const RECT& b);

    bool operator==(const RECT& other) const {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
    CRect& operator&=(const RECT& other) {
        IntersectRect(*this, other);
        return *this;
    }
};
