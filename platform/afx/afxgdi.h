// The class library's GDI classes: thin owners of GDI handles (CGdiObject and
// its pens, brushes, fonts, bitmaps and palettes) and the device context
// class CDC, from which the window contexts derive.
//
// An object owns the handle it created or was attached to and deletes it when
// destroyed; Detach hands the handle back without deleting it. SelectObject
// returns the previous object as a temporary wrapper (FromHandle) that stays
// valid for the life of the program and never deletes its handle.
#pragma once

#include "platform/gdi/gdi.h"

// Wraps drawing handles so that most calls are one-line forwards to the global GDI function of the
// same name, with the stored handle filled in. Creation passes the new raw handle straight to
// Attach, which makes the wrapper its owner. Drawing then goes through a CDC: objects and modes
// are selected into it first, and later calls use whatever is selected at that moment. The caller
// keeps what SelectObject returns and selects it back before its own object is destroyed, since
// GDI objects must not be deleted while selected. The leading :: is needed because the member
// names hide the global functions.
class CDC;

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    // Copying is disabled because two objects holding the same handle would both delete it.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    static CGdiObject* FromHandle(HGDIOBJ object);
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    // As in GDI, a null buffer asks only for the number of bytes the description needs.
    int GetObject(int size, void* buffer) const { return ::GetObject(m_hObject, size, buffer); }
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    // A constructor has no result to return, so a failed creation shows only as a null handle
    // afterwards.
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    static CPen* FromHandle(HPEN pen);
    BOOL CreatePen(int style, int width, COLORREF colour) { return Attach(::CreatePen(style, width, colour)); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    static CBrush* FromHandle(HBRUSH brush);
    BOOL CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
};

class CFont : public CGdiObject {
public:
    static CFont* FromHandle(HFONT font);
    BOOL CreateFontIndirect(const LOGFONT* font) { return Attach(::CreateFontIndirect(font)); }
};

class CBitmap : public CGdiObject {
public:
    static CBitmap* FromHandle(HBITMAP bitmap);
    // CDC is only forward-declared at this point, so an inline body could not reach into dc.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
};

class CPalette : public CGdiObject {
public:
    static CPalette* FromHandle(HPALETTE palette);
    BOOL CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
    // With a null buffer GDI copies nothing and returns the palette's size, so no array is needed
    // to learn the count.
    int GetEntryCount() const { return int(::GetPaletteEntries(m_hObject, 0, 0, nullptr)); }
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const {
        return ::GetPaletteEntries(m_hObject, start, count, entries);
    }
    UINT GetNearestPaletteIndex(COLORREF colour) const { return ::GetNearestPaletteIndex(m_hObject, colour); }
};

class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;

    static CDC* FromHandle(HDC dc);
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    BOOL Attach(HDC dc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    // ---- Objects and attributes
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectStockObject(int index);
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    // Maps the palette chosen by the preceding SelectPalette to the device; selecting alone does
    // not do that. The result is the number of entries whose mapping changed.
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    // Returns the previous colour, which a caller can keep to restore the state after drawing.
    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
    COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    // ---- Drawing
    void FillRect(LPCRECT rect, CBrush* brush);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop) {
        return ::PatBlt(m_hDC, x, y, width, height, rop);
    }
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    // A null source passes a null HDC, which suits only raster operations that read no source
    // pixels. The stretch mode set earlier decides how pixels are merged when shrinking.
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop) {
        return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, xSrc, ySrc, srcWidth,
                            srcHeight, rop);
    }
    POINT MoveTo(int x, int y);
    POINT MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Draws from the current position and moves it to the end point, whose own pixel is not
    // painted: MoveTo(0, 0) then LineTo(10, 0) covers x from 0 to 9.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    BOOL Ellipse(int left, int top, int right, int bottom) {
        return ::Ellipse(m_hDC, left, top, right, bottom);
    }
    // The rectangle is read without a check, so it must not be null.
    BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    int StretchDIBits(int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                      int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info,
                      UINT usage, DWORD rop) {
        return ::StretchDIBits(m_hDC, xDest, yDest, destWidth, destHeight, xSrc, ySrc, srcWidth,
                               srcHeight, bits, info, usage, rop);
    }

    // ---- Text; the forms without a length take a NUL-terminated text (a CString)
    BOOL TextOut(int x, int y, LPCSTR text, int length) { return ::TextOut(m_hDC, x, y, text, length); }
    BOOL TextOut(int x, int y, LPCSTR text);
    int DrawText(LPCSTR text, int length, LPRECT rect, UINT format) {
        return ::DrawText(m_hDC, text, length, rect, format);
    }
    // The length -1 tells GDI to find the end of the text by its terminator.
    int DrawText(LPCSTR text, LPRECT rect, UINT format) { return DrawText(text, -1, rect, format); }
    SIZE GetTextExtent(LPCSTR text, int length) const;
    SIZE GetTextExtent(LPCSTR text) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const { return ::GetTextMetrics(m_hDC, metrics); }
};
