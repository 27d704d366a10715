// The advertisement: after the idle minutes one of nine pictures drifts
// diagonally over a black screen, bouncing off the canvas's edges, until its
// minutes pass or the mouse is used.
#pragma once

#include "elements/display_canvas.h"
#include "elements/image_elements.h"

class Advert {
public:
    explicit Advert(DisplayCanvas& canvas) : m_canvas(canvas) {}
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;

    // Hidden, to bounce inside `canvas`.
    void Compose(const RECT& canvas);
    // Shows one of the pictures, chosen at random, in the middle of a black
    // screen with a random diagonal step; FALSE when the picture is missing.
    BOOL Start();
    // One step, turning at an edge the picture would cross.
    void Move();
    // Hides the picture; the display behind it is the window's to redraw.
    void End() { m_picture.SetVisible(FALSE); }
    BOOL IsVisible() const { return m_picture.IsVisible(); }

    const MovingImageElement& Picture() const { return m_picture; }
    // Moves the picture, keeping its size, and sets its step.
    void Place(POINT topLeft, POINT step);

private:
    DisplayCanvas& m_canvas;
    CRect m_bounds;
    MovingImageElement m_picture;
};
