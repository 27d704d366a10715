// The five world clocks down the left of the display, four cities and the
// computer's own time, and the city picker over the first four: a drop-down
// list of the city table that changes a clock's city and stores it.
#pragma once

#include "elements/display_canvas.h"
#include "platform/afx/afxwin.h"
#include "time/clock_face.h"
#include "time/clock_settings.h"

class WorldClocks {
public:
    static constexpr int kCount = 5;
    // The local clock has no picker.
    static constexpr int kPickable = 4;

    explicit WorldClocks(DisplayCanvas& canvas) : m_canvas(canvas) {}
    WorldClocks(const WorldClocks&) = delete;
    WorldClocks& operator=(const WorldClocks&) = delete;

    // Each clock's city from the profile, over the "CLOCK" picture, set to
    // the time now; without the picture the clocks stay empty.
    void Compose(const CRect (&rects)[kCount]);
    // The clocks follow the time: each city's offset and the local time now.
    void Refresh();
    // Draws every clock into the canvas, then shows them at once.
    void Redraw();
    void Draw(CDC& dc);

    // The picker will be a hidden list, a child of `parent`, filled from the
    // city table and at the scale of the canvas it lies over. It is made at
    // the first press on a clock: few runs ever open it, and start-up need
    // not wait for a list of every city.
    void SetPickerParent(CWnd* parent, UINT id);
    // A press on one of the pickable clocks opens the picker over it when
    // the press lies in the band as high as the closed list, centred on the
    // clock. TRUE when the press was on such a clock, in the band or not.
    BOOL Press(POINT design);
    BOOL IsPicking() const { return m_editingClock != -1; }
    // Hides the picker; the window then runs its minute step.
    void ClosePicker();
    // The picker's confirmed choice: the city of the clock being edited,
    // stored and shown. FALSE when the list has no selection.
    BOOL AssignChosenCity();

    const ClockFace& Clock(int index) const { return m_clocks[index]; }
    const CComboBox& Picker() const { return m_cityCombo; }
    int EditingClock() const { return m_editingClock; }

private:
    BOOL MakePicker();
    void FillPicker();
    void SetPickerFont();
    void OpenPicker(const RECT& band);

    DisplayCanvas& m_canvas;
    ClockFace m_clocks[kCount];
    ClockCity m_clockCities[kCount];
    CComboBox m_cityCombo;
    CWnd* m_pickerParent = nullptr;
    UINT m_pickerId = 0;
    CFont m_cityFont;
    int m_editingClock = -1;
};
