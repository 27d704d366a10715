// What a part of the saver's display draws through: the off-screen canvas in
// design coordinates, the screen it is copied to, and how the two relate.
// The saver window gives one to each part; a test can give its own.
#pragma once

#include <functional>

#include "elements/display_element.h"
#include "elements/screen_fit.h"
#include "platform/afx/afxgdi.h"

class DisplayCanvas {
public:
    virtual ~DisplayCanvas() = default;

    // The off-screen canvas; what is drawn here shows once it is invalidated.
    virtual CDC& DC() = 0;
    // Draws the element into the canvas and marks its bounds for repainting.
    void DrawElement(DisplayElement& element) {
        element.Draw(&DC());
        CRect bounds = element.GetBounds();
        Invalidate(&bounds);
    }
    // Marks a design rectangle (none: the whole screen) for repainting, without erasing.
    virtual void Invalidate(const RECT* designRect) = 0;
    // Paints what is marked, at once.
    virtual void Update() = 0;
    // Fills the whole canvas with black.
    virtual void Clear() = 0;
    // Draws straight onto the screen, in screen coordinates, with the shared
    // palette realised; nothing when there is no screen to draw on.
    virtual void DrawOnScreen(const std::function<void(CDC& screen)>& draw) = 0;
    virtual const ScreenFit& Fit() const = 0;
};
