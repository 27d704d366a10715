/*
 * Draws the expected text and fills through the canvas's own context, in a font that the
 * constructor selects and a member holds for the later calls. The painter keeps a reference to
 * that context, so the canvas has to outlive it.
 */
#include "text_painter.h"

#include <gtest/gtest.h>

// m_font is built from m_dc, so m_dc has to stay declared before it in the class.
TextPainter::TextPainter(ElementCanvas& canvas, LPCSTR face, int points, int pitchAndFamily)
    : m_dc(*canvas.dc()), m_font(m_dc, face, points, 0, pitchAndFamily, RGB(0, 0, 0)) {
    EXPECT_TRUE(m_font.IsSelected());
}

SIZE TextPainter::Extent(std::string_view text) {
    return m_dc.GetTextExtent(text.data(), static_cast<int>(text.size()));
}

TEXTMETRIC TextPainter::Metrics() {
    TEXTMETRIC metrics{};
    EXPECT_TRUE(m_dc.GetTextMetrics(&metrics));
    return metrics;
}

void TextPainter::TextOut(int x, int y, std::string_view text, COLORREF colour) {
    m_dc.SetTextColor(colour);
    m_dc.TextOut(x, y, text.data(), static_cast<int>(text.size()));
}

void TextPainter::DrawText(std::string_view text, RECT rect, UINT format, COLORREF colour) {
    m_dc.SetTextColor(colour);
    // The length is passed because a string_view need not end in a zero. DrawText may change the
    // rectangle, which is this method's own copy.
    m_dc.DrawText(text.data(), static_cast<int>(text.size()), &rect, format);
}

void TextPainter::Fill(const RECT& rect, COLORREF colour) {
    CBrush brush(colour);
    m_dc.FillRect(&rect, &brush);
}

void TextPainter::HorizontalLine(int x, int y, int length, COLORREF colour) {
    // FillRect leaves out the right and bottom edges, so y + 1 gives one row and x + length ends
    // at pixel x + length - 1.
    Fill({x, y, x + length, y + 1}, colour);
}
