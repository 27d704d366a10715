/*
 * Draws a single line of text over the base element, with an optional underline. Draw insets the
 * rectangle, selects the font, and only then draws the underline, whose position is measured with
 * that font. DrawUnderline works out where DrawText will place the text and records the start for
 * later callers.
 */
#include "elements/text_element.h"

#include "elements/selected_pen.h"
#include "elements/text_font.h"

void TextElement::Draw(CDC* pDC) {
    DisplayElement::Draw(pDC);
    if (!pDC || !m_visible || m_text.IsEmpty()) return;
    RECT textRect = TextRect();
    SelectedTextFont font(*pDC, m_fontName, m_pointSize, m_bold, m_pitchAndFamily, m_color);
    if (!font.IsSelected()) return;
    if (m_underlined) DrawUnderline(*pDC, textRect);
    pDC->DrawText(m_text, m_text.GetLength(), &textRect, DT_SINGLELINE | DT_VCENTER | HorizontalFormat());
}

// The line lies half the descent below the baseline and is exactly as wide
// as the text; it is drawn first so that the text stands over it.
void TextElement::DrawUnderline(CDC& dc, const RECT& r) {
    const SIZE extent = dc.GetTextExtent(m_text, m_text.GetLength());
    const POINT start = UnderlineOrigin(r, extent);
    SelectedPen pen(dc, 1, m_underlineColor);
    TEXTMETRIC metrics;
    if (!pen.IsSelected() || !dc.GetTextMetrics(&metrics)) return;
    // With the text starting at y 10, an ascent of 15 and a descent of 4, the line lies at 10 + 15
    // + 2 = 27.
    const int lineY = start.y + metrics.tmAscent + metrics.tmDescent / 2;
    dc.MoveTo(start.x, lineY);
    dc.LineTo(start.x + extent.cx, lineY);
    // An early return above leaves the value of the previous draw in place.
    m_underlineStart = CPoint(start.x - r.left, lineY - r.top);
}

POINT TextElement::UnderlineOrigin(const RECT& r, SIZE extent) const {
    // Matches DT_VCENTER: top 10, bottom 50 and height 20 give 20.
    const int middle = r.top + (r.bottom - extent.cy - r.top) / 2;
    switch (m_alignment) {
    case AlignLeft: return {r.left, middle};
    case AlignRight: return {r.right - extent.cx, middle};
    case AlignCenter: return {r.left + (r.right - extent.cx - r.left) / 2, middle};
    default: return {r.left, r.top};
    }
}

RECT TextElement::TextRect() const {
    return {m_rect.left + m_margin, m_rect.top + m_margin, m_rect.right - m_margin,
            m_rect.bottom - m_margin};
}

UINT TextElement::HorizontalFormat() const {
    switch (m_alignment) {
    case AlignRight: return DT_RIGHT;
    case AlignCenter: return DT_CENTER;
    default: return DT_LEFT;
    }
}
