// The advertisement: after the idle minutes one of nine pictures drifts
// diagonally over a black screen, bouncing off the canvas's edges, until its
// minutes pass or the mouse is used.
#include <cstdio>
#include <cstdlib>

#include "saver/layout.h"
#include "saver/saver_window.h"

namespace {

constexpr int kAdvertCount = 9;

// +1 with chance 2/3, −1 otherwise.
int RandomDirection() { return std::rand() % 3 == 2 ? -1 : 1; }

}  // namespace

void SaverWindow::StartAdvert() {
    char name[8];
    std::snprintf(name, sizeof name, "AD%d", std::rand() % kAdvertCount + 1);
    DibImage picture;
    if (!picture.LoadDib(name)) return;
    m_advert.SetImage(picture);
    m_advert.SetVisible(TRUE);
    int dx = RandomDirection();
    int dy = RandomDirection();
    m_advert.SetStep(CPoint(dx, dy));
    CRect canvas = layout::kCanvas.For(m_sizeClass);
    int w = picture.GetWidth(), h = picture.GetHeight();
    m_advert.SetLeft(canvas.Width() / 2 - w / 2);
    m_advert.SetTop(canvas.Height() / 2 - h / 2);
    m_advert.SetWidth(w);
    m_advert.SetHeight(h);
    ClearCanvas();
    InvalidateDesignRect(nullptr, FALSE);
    UpdateWindow();
}

void SaverWindow::MoveAdvert() {
    CPoint step = m_advert.GetStep();
    CRect old = m_advert.GetBounds();
    CRect canvas = layout::kCanvas.For(m_sizeClass);
    if (old.left + step.x < canvas.left || old.right + step.x > canvas.right) step.x = -step.x;
    if (old.top + step.y < canvas.top || old.bottom + step.y > canvas.bottom) step.y = -step.y;
    m_advert.SetStep(step);
    m_advert.DrawBackground(&m_canvasDC);
    m_advert.SetLeft(m_advert.GetLeft() + step.x);
    m_advert.SetTop(m_advert.GetTop() + step.y);
    m_advert.Draw(&m_canvasDC);
    CRect moved;
    CRect now = m_advert.GetBounds();
    moved.UnionRect(old, now);
    InvalidateDesignRect(&moved, FALSE);
    UpdateWindow();
}

void SaverWindow::EndAdvert() {
    m_advert.SetVisible(FALSE);
    RefreshEvents();
    ClearCanvas();
    RefreshClocks();
    DrawAll();
    InvalidateDesignRect(nullptr, FALSE);
    UpdateWindow();
}
