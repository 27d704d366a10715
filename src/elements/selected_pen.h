// A solid pen selected into a device context for one drawing: the previous
// pen goes back and the new one is deleted when the object goes.
#pragma once

#include "platform/afx/afxgdi.h"

class SelectedPen {
public:
    SelectedPen(CDC& dc, int width, COLORREF colour);
    ~SelectedPen();
    SelectedPen(const SelectedPen&) = delete;
    SelectedPen& operator=(const SelectedPen&) = delete;

    // FALSE when the pen could not be made or selected: draw nothing with it.
    bool IsSelected() const { return m_previous != nullptr; }

private:
    CDC& m_dc;
    CPen m_pen;
    CPen* m_previous = nullptr;
};
