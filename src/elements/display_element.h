// The common base of everything drawn on the saver screen: a rectangle of the
// off-screen canvas with an optional picture or a background colour, and an
// optional one-pixel frame just outside it.
#pragma once

#include "image/dib_image.h"
#include "platform/afx/afxcore.h"
#include "platform/afx/afxgdi.h"
#include "platform/windows.h"

class DisplayElement : public CObject {
public:
    DisplayElement() = default;

    // The picture at its own size from the rectangle's top-left corner, or
    // the background when there is none; then the frame. Nothing at all when
    // the element is hidden or transparent.
    virtual void Draw(CDC* pDC);
    virtual void DrawBackground(CDC* pDC);
    // Outlines the rectangle one pixel outside it, when the element is framed.
    void DrawFrame(CDC* pDC, COLORREF colour);

    // The area the element draws on, frame included.
    CRect GetBounds() const;

    void SetRect(const RECT& rect) { m_rect = rect; }
    void SetLeft(int x);
    void SetTop(int y);
    void SetWidth(int width) { m_rect.right = m_rect.left + width; }
    void SetHeight(int height) { m_rect.bottom = m_rect.top + height; }
    int GetLeft() const { return m_rect.left; }
    int GetTop() const { return m_rect.top; }
    int GetWidth() const { return m_rect.right - m_rect.left; }
    int GetHeight() const { return m_rect.bottom - m_rect.top; }

    void SetVisible(BOOL visible) { m_visible = visible; }
    BOOL IsVisible() const { return m_visible; }
    // OPAQUE or TRANSPARENT: callers switch an element that normally draws
    // over its surroundings to OPAQUE for one draw to erase its old content.
    void SetBackgroundMode(int mode) { m_backgroundMode = mode; }
    void SetBackgroundColor(COLORREF colour) { m_backgroundColor = colour; }
    void SetFrameColor(COLORREF colour) { m_frameColor = colour; }
    void SetFramed(BOOL framed) { m_framed = framed; }

    // Shares the picture with its other holders.
    void SetImage(DibImage image) { m_image = image; }
    DibImage GetImage() const { return m_image; }

protected:
    // The picture at its own size from the rectangle's top-left corner;
    // false when there is none.
    virtual bool DrawPicture(HDC hdc);
    bool DrawsBase() const { return m_visible && m_backgroundMode == OPAQUE; }

    RECT m_rect{};
    BOOL m_visible = TRUE;
    int m_backgroundMode = OPAQUE;
    COLORREF m_backgroundColor = 0;
    DibImage m_image;
    COLORREF m_frameColor = 0;
    BOOL m_framed = FALSE;
};
