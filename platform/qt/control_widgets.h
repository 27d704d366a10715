// The Qt side of the system's controls: each child control is a real Qt
// widget (QPushButton, QCheckBox, QGroupBox, QLabel, QLineEdit, QComboBox)
// inside the widget of its top-level window, at the control's rectangle. No
// Qt type appears here, so USER can hold the widgets without including Qt.
//
// Headless, a top-level window has no widget of its own; its controls then
// live in a holder widget that is never shown, so that tests reach the very
// widgets a user would.
#pragma once

#include <memory>
#include <string>

#include "platform/kernel/resource_data.h"
#include "platform/types.h"

namespace platform::qt {

// What WM_CTLCOLOR answered: the brush's colour fills the control, the text
// background and text colours come from the DC the parent prepared.
struct ControlColours {
    COLORREF brush = 0;
    COLORREF textBackground = 0;
    COLORREF text = 0;
    COLORREF disabledText = 0;
};

class ControlWidget {
public:
    virtual ~ControlWidget() = default;
    // Takes over the control's rectangle, visibility, enabled state and text.
    virtual void Sync() = 0;
    virtual void Focus() = 0;
    virtual void SetColours(const ControlColours& colours) = 0;
    virtual void SetFont(const LOGFONT& font) = 0;
};

class ButtonWidget : public ControlWidget {
public:
    virtual void SetChecked(bool checked) = 0;
};

class ComboWidget : public ControlWidget {
public:
    virtual void Insert(int index, const std::string& text) = 0;
    virtual void Clear() = 0;
    virtual void Select(int index) = 0;  // -1: none
    // The height of the closed box; the control's rectangle is as high,
    // and the list drops below it to the height the program gave.
    virtual int ClosedHeight() = 0;
    virtual void SetDroppedHeight(int height) = 0;
};

std::unique_ptr<ButtonWidget> CreateButtonWidget(HWND control);
std::unique_ptr<ControlWidget> CreateEditWidget(HWND control);
// An SS_ICON static shows the icon it is given.
std::unique_ptr<ControlWidget> CreateStaticWidget(HWND control, const kernel::IconImage* icon);
std::unique_ptr<ComboWidget> CreateComboWidget(HWND control);

}  // namespace platform::qt
