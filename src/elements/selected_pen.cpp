/*
 * Selects the pen in the constructor and deselects it before m_pen is destroyed.
 */
#include "elements/selected_pen.h"

SelectedPen::SelectedPen(CDC& dc, int width, COLORREF colour) : m_dc(dc) {
    if (m_pen.CreatePen(PS_SOLID, width, colour)) m_previous = m_dc.SelectObject(&m_pen);
}

SelectedPen::~SelectedPen() {
    if (m_previous) m_dc.SelectObject(m_previous);
}
