#include "elements/screen_fit.h"

#include <cstdint>

namespace {

// A whole factor is used when it fills at least this share of the fitting size.
constexpr int kWholeFactorPercent = 95;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }
int64_t RoundDiv(int64_t a, int64_t b) { return FloorDiv(2 * a + b, 2 * b); }

// The largest size of the canvas that fits the screen with its aspect kept.
CSize FittingSize(CSize canvas, CSize screen) {
    if (int64_t(screen.cx) * canvas.cy <= int64_t(screen.cy) * canvas.cx)
        return CSize(screen.cx, int(RoundDiv(int64_t(screen.cx) * canvas.cy, canvas.cx)));
    return CSize(int(RoundDiv(int64_t(screen.cy) * canvas.cx, canvas.cy)), screen.cy);
}

}  // namespace

ScreenFit::ScreenFit(CSize canvas, CSize screen, bool fill) : m_canvas(canvas), m_size(canvas) {
    CSize fitting = FittingSize(canvas, screen);
    // A screen smaller than the canvas shows all of it, scaled down.
    if (fitting.cx < canvas.cx) m_size = fitting;
    if (fill && fitting.cx > canvas.cx) {
        int whole = fitting.cx / canvas.cx;
        bool wholeFills = int64_t(whole) * canvas.cx * 100 >= int64_t(fitting.cx) * kWholeFactorPercent;
        m_size = wholeFills ? CSize(whole * canvas.cx, whole * canvas.cy) : fitting;
    }
    // Centred as a signed 16-bit division truncates.
    m_origin = CPoint(static_cast<int16_t>(screen.cx - m_size.cx) / 2, static_cast<int16_t>(screen.cy - m_size.cy) / 2);
}

CRect ScreenFit::ToScreen(const RECT& design) const {
    return CRect(m_origin.x + int(FloorDiv(int64_t(design.left) * m_size.cx, m_canvas.cx)),
                 m_origin.y + int(FloorDiv(int64_t(design.top) * m_size.cy, m_canvas.cy)),
                 m_origin.x + int(CeilDiv(int64_t(design.right) * m_size.cx, m_canvas.cx)),
                 m_origin.y + int(CeilDiv(int64_t(design.bottom) * m_size.cy, m_canvas.cy)));
}

CPoint ScreenFit::ToScreen(POINT design) const {
    return CPoint(m_origin.x + int(FloorDiv((2 * int64_t(design.x) + 1) * m_size.cx, 2 * int64_t(m_canvas.cx))),
                  m_origin.y + int(FloorDiv((2 * int64_t(design.y) + 1) * m_size.cy, 2 * int64_t(m_canvas.cy))));
}

CPoint ScreenFit::ToDesign(POINT screen) const {
    return CPoint(int(FloorDiv((2 * int64_t(screen.x - m_origin.x) + 1) * m_canvas.cx, 2 * int64_t(m_size.cx))),
                  int(FloorDiv((2 * int64_t(screen.y - m_origin.y) + 1) * m_canvas.cy, 2 * int64_t(m_size.cy))));
}

int ScreenFit::ToScreenLength(int design) const { return int(RoundDiv(int64_t(design) * m_size.cy, m_canvas.cy)); }

int ScreenFit::ToDesignLength(int screen) const { return int(RoundDiv(int64_t(screen) * m_canvas.cy, m_size.cy)); }
