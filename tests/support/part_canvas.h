// A canvas for driving one part of the saver's display on its own: the
// canvas and the screen are two memory surfaces of one size, a design pixel
// to a screen pixel. Update copies what was invalidated from the canvas to
// the screen, as the saver window's painting does; what a part draws
// straight onto the screen lands on the screen alone.
#pragma once

#include <vector>

#include "elements/display_canvas.h"
#include "support/element_canvas.h"

class PartCanvas : public DisplayCanvas {
public:
    PartCanvas(int width, int height, COLORREF fill = RGB(0, 0, 0))
        : m_canvas(width, height, fill), m_screen(width, height, fill), m_fit(CSize(width, height), CSize(width, height), false) {}

    CDC& DC() override { return *m_canvas.dc(); }
    void Invalidate(const RECT* designRect) override {
        m_invalid.push_back(designRect ? CRect(*designRect) : CRect(0, 0, m_canvas.width(), m_canvas.height()));
    }
    void Update() override {
        for (const CRect& r : m_invalid)
            m_screen.dc()->BitBlt(r.left, r.top, r.Width(), r.Height(), m_canvas.dc(), r.left, r.top, SRCCOPY);
        m_invalid.clear();
    }
    void Clear() override {
        CBrush black(RGB(0, 0, 0));
        const RECT all{0, 0, m_canvas.width(), m_canvas.height()};
        m_canvas.dc()->FillRect(&all, &black);
    }
    void DrawOnScreen(const std::function<void(CDC& screen)>& draw) override { draw(*m_screen.dc()); }
    const ScreenFit& Fit() const override { return m_fit; }

    ElementCanvas& Canvas() { return m_canvas; }
    ElementCanvas& Screen() { return m_screen; }
    // Nothing invalidated is left waiting for an Update.
    bool IsUpToDate() const { return m_invalid.empty(); }

private:
    ElementCanvas m_canvas;
    ElementCanvas m_screen;
    ScreenFit m_fit;
    std::vector<CRect> m_invalid;
};
