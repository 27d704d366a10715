// The picture elements: the logo, the web button and the flag are plain
// pictures; the advertisement also carries the distance it moves per tick.
#pragma once

#include "elements/display_element.h"

class ImageElement : public DisplayElement {};

class MovingImageElement : public DisplayElement {
public:
    void SetStep(POINT step) { m_step = step; }
    POINT GetStep() const { return m_step; }

private:
    POINT m_step{};
};
