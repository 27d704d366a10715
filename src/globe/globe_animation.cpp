/*
 * Turns the globe by one frame a step and shows it; Compose sets the frame count before the frame,
 * whose picture depends on it.
 */
#include "globe/globe_animation.h"

void GlobeAnimation::Compose(const RECT& rect, int showMarkers) {
    m_globe.SetRect(rect);
    m_globe.SetFrameCount(kFrameCount);
    m_globe.SetFrame(0);
    m_globe.SetShowMarkers(showMarkers);
}

void GlobeAnimation::Step(SpinDirection direction) {
    if (direction == SpinDirection::Forward)
        m_globe.NextFrame();
    else
        m_globe.PreviousFrame();
    m_canvas.DrawElement(m_globe);
    m_canvas.Update();
}
