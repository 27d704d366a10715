// A dialog shown over the enlarged saver grows with it, keeping its size
// beside the canvas: its client area, every control's rectangle and the
// dialog's font grow by the canvas's factor over the desktop's own scale
// (on a desktop scaled by more than the canvas, they shrink to it), the font
// no further than every control's text still fits. Applied in
// WM_INITDIALOG, before the dialog places itself.
#pragma once

#include <functional>

#include "platform/afx/afxwin.h"
#include "elements/screen_fit.h"

class DialogEnlargement {
public:
    // Nothing changes when the canvas shows at the desktop's own scale.
    void Apply(CWnd& dialog, const ScreenFit& fit);

private:
    void GrowFont(CWnd& dialog, const std::function<int(int)>& grown);

    CFont m_font;  // the controls' font, kept as long as the dialog
};
