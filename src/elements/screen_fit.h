// How the design canvas reaches the screen. A screen with room for more
// than the canvas shows it at the largest size that fits with its aspect
// kept, centred, the rest black: enlarged by a whole factor where that fills
// the screen within a few percent, otherwise by the exact fraction. Without
// room, or when the user turned filling off, the canvas is centred one
// design pixel to one screen pixel. A screen smaller than the canvas (than
// the smallest layout) shows the whole canvas scaled down to fit, filling
// or not.
#pragma once

#include "platform/afx/afxcore.h"

class ScreenFit {
public:
    ScreenFit() = default;
    ScreenFit(CSize canvas, CSize screen, bool fill);

    // The screen position of the canvas's top-left corner.
    CPoint Origin() const { return m_origin; }
    // The canvas's size on the screen.
    CSize Size() const { return m_size; }
    bool IsScaled() const { return m_size != m_canvas; }

    // The screen pixels a design rectangle's pixels reach.
    CRect ToScreen(const RECT& design) const;
    // The screen pixel under the centre of a design pixel.
    CPoint ToScreen(POINT design) const;
    // The design pixel under the centre of a screen pixel.
    CPoint ToDesign(POINT screen) const;
    // A design length on the screen, rounded.
    int ToScreenLength(int design) const;
    // A screen length in design pixels, rounded.
    int ToDesignLength(int screen) const;

private:
    CSize m_canvas{1, 1};
    CSize m_size{1, 1};
    CPoint m_origin;
};
