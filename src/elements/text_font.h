// Fonts of the text elements. They are made anew for every drawing, sized
// for the design canvas's 96 pixels per inch, and selected only while text
// is drawn.
#pragma once

#include "platform/afx/afxcore.h"
#include "platform/afx/afxgdi.h"

// Makes `font` the face `faceName` (at most 31 characters are used) at
// `pointSize` points; `pitchAndFamily` gives its low byte to the font.
// Returns whether the font object now holds a font.
BOOL CreateTextFont(CFont& font, LPCSTR faceName, int pointSize, int bold, int pitchAndFamily);

// For the life of the object: a text element's font, its text colour and a
// transparent text background in a device context. The previous three go
// back, then the font is deleted.
class SelectedTextFont {
public:
    SelectedTextFont(CDC& dc, LPCSTR faceName, int pointSize, int bold, int pitchAndFamily,
                     COLORREF colour);
    ~SelectedTextFont();
    SelectedTextFont(const SelectedTextFont&) = delete;
    SelectedTextFont& operator=(const SelectedTextFont&) = delete;

    // FALSE when no font could be made: the device context is left as it was.
    bool IsSelected() const { return m_selected; }

private:
    CDC& m_dc;
    CFont m_font;
    bool m_selected = false;
    CFont* m_previousFont = nullptr;
    COLORREF m_previousColour = 0;
    int m_previousMode = 0;
};
