/*
 * Answers WM_CTLCOLOR by control type, with a stock brush that needs no deleting or with the
 * dialog's default.
 */
#include "dialogs/light_grey.h"

HBRUSH LightGreyCtlColor(CWnd& dialog, CDC* dc, CWnd* control, UINT type) {
    switch (type) {
    case CTLCOLOR_BTN:
    case CTLCOLOR_STATIC:
        dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
        return GetStockObject(LTGRAY_BRUSH);
    case CTLCOLOR_DLG: return GetStockObject(LTGRAY_BRUSH);
    default: return dialog.OnCtlColor(dc, control, type);
    }
}
