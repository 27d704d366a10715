// One line of text in a font, colour and alignment of its own, optionally
// with a coloured line under it: the country name, the date line and the
// label over the events. The clock faces build on it.
#pragma once

#include "elements/display_element.h"

enum TextAlignment {
    AlignLeft = 0,
    AlignRight = 1,
    AlignCenter = 2,
};

class TextElement : public DisplayElement {
public:
    TextElement() = default;

    void Draw(CDC* pDC) override;

    void SetText(const CString& text) { m_text = text; }
    CString GetText() const { return m_text; }
    // The colour of the text; a table's section headings.
    void SetColor(COLORREF colour) { m_color = colour; }
    void SetAlignment(int alignment) { m_alignment = alignment; }
    void SetFontName(const CString& fontName) { m_fontName = fontName; }
    void SetPointSize(int pointSize) { m_pointSize = pointSize; }
    void SetPitchAndFamily(int pitchAndFamily) { m_pitchAndFamily = pitchAndFamily; }
    void SetUnderlined(int underlined) { m_underlined = underlined; }
    void SetUnderlineColor(COLORREF colour) { m_underlineColor = colour; }
    void SetMargin(int margin) { m_margin = margin; }

    // Where the underline began at the last draw of an underlined text,
    // relative to the text rectangle: the flag and the connector line from
    // the globe are placed by it.
    CPoint GetUnderlineStart() const { return m_underlineStart; }

protected:
    // The element's rectangle inset by the margin.
    RECT TextRect() const;
    // DT_LEFT, DT_RIGHT or DT_CENTER for the alignment; an unknown one is left.
    UINT HorizontalFormat() const;

    CString m_text;
    COLORREF m_color = RGB(255, 255, 255);
    int m_alignment = AlignLeft;
    CString m_fontName = "Arial";
    int m_pointSize = 10;
    int m_bold = 0;
    int m_pitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    int m_underlined = 0;
    COLORREF m_underlineColor = 0;
    CPoint m_underlineStart;
    int m_margin = 0;

private:
    void DrawUnderline(CDC& dc, const RECT& textRect);
    // Where a text of that extent starts in the text rectangle.
    POINT UnderlineOrigin(const RECT& textRect, SIZE extent) const;
};
