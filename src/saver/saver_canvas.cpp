/*
 * Owns the memory DC and bitmap that the display is drawn into, and turns design rectangles into
 * window repaints. Create selects the bitmap and palette, and the destructor undoes this in the
 * order GDI needs.
 */
#include "saver/saver_canvas.h"

#include "elements/display_style.h"

void SaverCanvas::Create(CSize size) {
    m_size = size;
    HDC screen = ::GetDC(nullptr);
    if (!screen) return;
    if (m_dc.Attach(::CreateCompatibleDC(screen)) &&
        m_bitmap.Attach(::CreateCompatibleBitmap(screen, size.cx, size.cy))) {
        // The DC's original bitmap is kept so that the destructor can select it again.
        if (HGDIOBJ previous = ::SelectObject(m_dc.GetSafeHdc(), m_bitmap.GetSafeHandle())) {
            m_savedBitmap.Attach(previous);
            m_selectedPalette.emplace(m_dc.GetSafeHdc(), m_palette, FALSE);
            Clear();
        }
    }
    ::ReleaseDC(nullptr, screen);
}

SaverCanvas::~SaverCanvas() {
    if (!m_dc.GetSafeHdc()) return;
    if (m_bitmap.GetSafeHandle()) {
        // A bitmap cannot be deleted while a DC has it selected, so the original goes back first.
        if (m_savedBitmap.GetSafeHandle()) ::SelectObject(m_dc.GetSafeHdc(), m_savedBitmap.Detach());
        m_selectedPalette.reset();
        m_bitmap.DeleteObject();
    }
    m_dc.DeleteDC();
}

void SaverCanvas::Invalidate(const RECT* designRect) {
    if (!designRect) {
        // Null means the whole window; FALSE leaves the background unerased, which avoids flicker.
        m_window.InvalidateRect(nullptr, FALSE);
        return;
    }
    CRect screen = m_fit.ToScreen(*designRect);
    m_window.InvalidateRect(&screen, FALSE);
}

void SaverCanvas::Clear() {
    if (!m_dc.GetSafeHdc()) return;
    CRect canvas(CPoint(0, 0), m_size);
    CBrush black;
    if (black.CreateSolidBrush(display_style::kBlack)) m_dc.FillRect(&canvas, &black);
}

void SaverCanvas::DrawOnScreen(const std::function<void(CDC& screen)>& draw) {
    CClientDC dc(&m_window);
    if (!dc.GetSafeHdc()) return;
    // Declared after the DC, so it is destroyed first, while the DC is still valid.
    SelectedPalette palette(dc.GetSafeHdc(), m_palette, TRUE);
    draw(dc);
}
