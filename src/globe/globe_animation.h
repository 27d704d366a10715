// The turning globe on the display: one frame a step, forward while it turns
// by itself or is spun from its left strip, backward from its right strip.
#pragma once

#include "elements/display_canvas.h"
#include "globe/globe_element.h"

enum class SpinDirection { Forward, Backward };

class GlobeAnimation {
public:
    static constexpr int kFrameCount = 32;

    explicit GlobeAnimation(DisplayCanvas& canvas) : m_canvas(canvas) {}
    GlobeAnimation(const GlobeAnimation&) = delete;
    GlobeAnimation& operator=(const GlobeAnimation&) = delete;

    // At the first frame, with or without the country markers.
    void Compose(const RECT& rect, int showMarkers);
    // Turns one frame and shows the new one at once.
    void Step(SpinDirection direction);
    // Draws the current frame into the canvas again.
    void Redraw() { m_canvas.DrawElement(m_globe); }
    void Draw(CDC& dc) { m_globe.Draw(&dc); }

    GlobeElement& Globe() { return m_globe; }
    const GlobeElement& Globe() const { return m_globe; }

private:
    DisplayCanvas& m_canvas;
    GlobeElement m_globe;
};
