/*
 * Drifts one picture over a cleared canvas, a step for each call of Move. Compose comes first,
 * since it sets the bounds that Move turns at. Start then loads and centres a picture, and Move
 * repaints only the area it touched.
 */
#include "content/advert.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kAdvertCount = 9;

// +1 with chance 2/3, −1 otherwise.
int RandomDirection() { return std::rand() % 3 == 2 ? -1 : 1; }

}  // namespace

void Advert::Compose(const RECT& canvas) {
    m_bounds = canvas;
    m_picture.SetVisible(FALSE);
}

BOOL Advert::Start() {
    char name[8];
    // A remainder of 0 to 8 plus 1 gives "AD1" to "AD9".
    std::snprintf(name, sizeof name, "AD%d", std::rand() % kAdvertCount + 1);
    DibImage picture;
    if (!picture.LoadDib(name)) return FALSE;
    m_picture.SetImage(picture);
    m_picture.SetVisible(TRUE);
    int dx = RandomDirection();
    int dy = RandomDirection();
    m_picture.SetStep(CPoint(dx, dy));
    int w = picture.GetWidth(), h = picture.GetHeight();
    m_picture.SetLeft(m_bounds.Width() / 2 - w / 2);
    m_picture.SetTop(m_bounds.Height() / 2 - h / 2);
    m_picture.SetWidth(w);
    m_picture.SetHeight(h);
    m_canvas.Clear();
    m_canvas.Invalidate(nullptr);
    m_canvas.Update();
    return TRUE;
}

void Advert::Move() {
    CPoint step = m_picture.GetStep();
    CRect old = m_picture.GetBounds();
    // With the bound at 640, a right edge at 640 and a step of +1 would reach 641, so the step
    // becomes -1.
    if (old.left + step.x < m_bounds.left || old.right + step.x > m_bounds.right) step.x = -step.x;
    if (old.top + step.y < m_bounds.top || old.bottom + step.y > m_bounds.bottom) step.y = -step.y;
    m_picture.SetStep(step);
    CDC& dc = m_canvas.DC();
    // Has to run before the position changes, while the element still knows the place it is
    // leaving.
    m_picture.DrawBackground(&dc);
    m_picture.SetLeft(m_picture.GetLeft() + step.x);
    m_picture.SetTop(m_picture.GetTop() + step.y);
    m_picture.Draw(&dc);
    CRect moved;
    // Covers the old and new places, so one repaint both removes and shows the picture.
    moved.UnionRect(old, m_picture.GetBounds());
    m_canvas.Invalidate(&moved);
    m_canvas.Update();
}

void Advert::Place(POINT topLeft, POINT step) {
    const CRect bounds = m_picture.GetBounds();
    m_picture.SetLeft(topLeft.x);
    m_picture.SetTop(topLeft.y);
    m_picture.SetWidth(bounds.Width());
    m_picture.SetHeight(bounds.Height());
    m_picture.SetStep(step);
}
