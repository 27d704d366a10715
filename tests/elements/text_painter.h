// Draws what a text element should draw, in the element's font, so that a
// test can compare the element's picture with one made by the rules.
#pragma once

#include <string_view>

#include "support/element_canvas.h"
#include "elements/text_font.h"

class TextPainter {
public:
    TextPainter(ElementCanvas& canvas, LPCSTR face, int points, int pitchAndFamily);

    SIZE Extent(std::string_view text);
    TEXTMETRIC Metrics();
    void TextOut(int x, int y, std::string_view text, COLORREF colour);
    void DrawText(std::string_view text, RECT rect, UINT format, COLORREF colour);
    void Fill(const RECT& rect, COLORREF colour);
    // A one-pixel line from (x, y) to (x + length - 1, y).
    void HorizontalLine(int x, int y, int length, COLORREF colour);

private:
    CDC& m_dc;
    SelectedTextFont m_font;
};
