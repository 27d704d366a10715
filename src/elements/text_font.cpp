#include "elements/text_font.h"

#include <cstring>

#include "platform/windows.h"

namespace {

constexpr int kPointsPerInch = 72;
// Text is drawn on the design canvas, whose pixels are those of the 96 dpi
// screen it was laid out for; the canvas, text and all, is scaled to the
// screen as a whole.
constexpr int kDesignPixelsPerInch = 96;

}  // namespace

BOOL CreateTextFont(CFont& font, LPCSTR faceName, int pointSize, int bold, int pitchAndFamily) {
    LOGFONT logFont{};
    // A negative height asks for that character height rather than cell height.
    logFont.lfHeight = -MulDiv(pointSize, kDesignPixelsPerInch, kPointsPerInch);
    logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    logFont.lfPitchAndFamily = LOBYTE(pitchAndFamily);
    if (faceName) std::strncpy(logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    font.CreateFontIndirect(&logFont);
    return font.GetSafeHandle() != nullptr;
}

SelectedTextFont::SelectedTextFont(CDC& dc, LPCSTR faceName, int pointSize, int bold,
                                   int pitchAndFamily, COLORREF colour)
    : m_dc(dc) {
    if (!CreateTextFont(m_font, faceName, pointSize, bold, pitchAndFamily)) return;
    m_previousColour = m_dc.SetTextColor(colour);
    m_previousMode = m_dc.SetBkMode(TRANSPARENT);
    m_previousFont = m_dc.SelectObject(&m_font);
    m_selected = true;
}

SelectedTextFont::~SelectedTextFont() {
    if (!m_selected) return;
    if (m_previousFont) m_dc.SelectObject(m_previousFont);
    m_dc.SetTextColor(m_previousColour);
    m_dc.SetBkMode(m_previousMode);
}
