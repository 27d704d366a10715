/*
 * Draws the base layer of an element: picture or background, then the frame. Draw tries
 * DrawPicture first, and its false result sends control to DrawBackground, which adds the frame
 * itself. Both paths end in DrawFrame, which takes its outline from GetBounds.
 */
#include "elements/display_element.h"

#include "elements/selected_pen.h"

void DisplayElement::Draw(CDC* pDC) {
    if (!pDC || !DrawsBase()) return;
    if (!DrawPicture(pDC->GetSafeHdc())) {
        DrawBackground(pDC);
        return;
    }
    DrawFrame(pDC, m_frameColor);
}

bool DisplayElement::DrawPicture(HDC hdc) {
    if (m_image.GetWidth() == 0 || m_image.GetHeight() == 0) return false;
    m_image.Draw(hdc, m_rect.left, m_rect.top);
    return true;
}

void DisplayElement::DrawBackground(CDC* pDC) {
    if (!pDC || !DrawsBase()) return;
    CBrush brush;
    if (brush.CreateSolidBrush(m_backgroundColor)) pDC->FillRect(&m_rect, &brush);
    // Without a picture the frame takes the background colour, so a framed
    // empty element shows one filled area a pixel larger on every side.
    DrawFrame(pDC, m_backgroundColor);
}

void DisplayElement::DrawFrame(CDC* pDC, COLORREF colour) {
    if (!pDC || !m_visible || !m_framed) return;
    const CRect r = GetBounds();
    SelectedPen pen(*pDC, 1, colour);
    if (!pen.IsSelected()) return;
    // Right and bottom are exclusive, hence the - 1. A rectangle from 10 to 20 has bounds 9 to 21,
    // so the lines lie at 9 and 20, just outside pixels 10 to 19.
    pDC->MoveTo(r.left, r.top);
    pDC->LineTo(r.right - 1, r.top);
    pDC->LineTo(r.right - 1, r.bottom - 1);
    pDC->LineTo(r.left, r.bottom - 1);
    pDC->LineTo(r.left, r.top);
}

CRect DisplayElement::GetBounds() const {
    if (!m_framed) return m_rect;
    return CRect(m_rect.left - 1, m_rect.top - 1, m_rect.right + 1, m_rect.bottom + 1);
}

void DisplayElement::SetLeft(int x) {
    // Read before left changes, since the width is derived from both edges.
    const int width = GetWidth();
    m_rect.left = x;
    m_rect.right = x + width;
}

void DisplayElement::SetTop(int y) {
    const int height = GetHeight();
    m_rect.top = y;
    m_rect.bottom = y + height;
}
