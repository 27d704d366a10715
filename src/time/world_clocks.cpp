/*
 * Sets up the five clocks, keeps them on time and lets the user change the city of four of them
 * through one shared list. Compose loads the cities that Refresh computes with, so it comes first;
 * Refresh only updates the times, and Redraw puts them on the canvas. A press sets m_editingClock,
 * which AssignChosenCity uses and ClosePicker clears, so a choice must be assigned before the list
 * is closed.
 */
#include "time/world_clocks.h"

#include <cstdlib>
#include <ctime>

#include "elements/display_style.h"
#include "profile/unsaved_settings.h"
#include "time/cities.h"

namespace {

using namespace display_style;

const CPoint kDialCentre(130, 29);
constexpr int kDialRadius = 20;
constexpr int kDroppedListHeight = 120;  // room below the picker for its list

}  // namespace

void WorldClocks::Compose(const CRect (&rects)[kCount]) {
    DibImage face;
    if (!face.LoadDib("CLOCK")) return;
    // The computer's zone may have changed since the library first read it.
    tzset();
    for (int i = 0; i < kCount; ++i) {
        ClockFace& clock = m_clocks[i];
        m_clockCities[i] = ReadClockCity(i);
        clock.SetRect(rects[i]);
        clock.SetImage(face);
        clock.SetDial(kDialCentre, kDialRadius);
        SetTextStyle(clock, "Arial", 10, kSwiss);
        clock.SetColor(kLightGrey);
        clock.SetText(m_clockCities[i].name);
        clock.SetHourHandColor(kRed);
        clock.SetMinuteHandColor(kGrey);
        clock.SetMargin(8);
    }
    Refresh();
}

void WorldClocks::Refresh() {
    // One moment serves all the clocks, so they cannot disagree when the minute turns during the
    // loop.
    CTime now = CTime::GetCurrentTime();
    for (int i = 0; i < kCount; ++i) {
        m_clocks[i].SetZoneOffset(ClockOffsetAt(m_clockCities[i], now));
        m_clocks[i].SetLocalTime(now);
    }
}

void WorldClocks::Redraw() {
    for (ClockFace& clock : m_clocks) m_canvas.DrawElement(clock);
    m_canvas.Update();
}

void WorldClocks::Draw(CDC& dc) {
    for (ClockFace& clock : m_clocks) clock.Draw(&dc);
}

void WorldClocks::SetPickerParent(CWnd* parent, UINT id) {
    m_pickerParent = parent;
    m_pickerId = id;
}

BOOL WorldClocks::MakePicker() {
    // The list is made once and then reused; after a failed attempt there is no window, so the
    // next press tries again.
    if (m_cityCombo.GetSafeHwnd()) return TRUE;
    if (!m_pickerParent ||
        !m_cityCombo.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS,
                            CRect(-10, -10, 10, 10), m_pickerParent, m_pickerId))
        return FALSE;
    SetPickerFont();
    FillPicker();
    return TRUE;
}

void WorldClocks::FillPicker() {
    ForEachCity([this](int minutes, int code, const char* name) {
        // The list sorts itself, so AddString returns where the name landed, and the minutes and
        // code must be attached at that position.
        int position = m_cityCombo.AddString(name);
        if (position >= 0) m_cityCombo.SetItemData(position, CityItemData(minutes, code));
    });
}

void WorldClocks::SetPickerFont() {
    LOGFONT font;
    if (!::GetObject(GetStockObject(ANSI_VAR_FONT), sizeof font, &font)) return;
    // A negative height asks for a character height rather than a cell height.
    font.lfHeight = -m_canvas.Fit().ToScreenLength(std::abs(font.lfHeight));
    if (m_cityFont.CreateFontIndirect(&font)) m_cityCombo.SetFont(&m_cityFont);
}

BOOL WorldClocks::Press(POINT design) {
    for (int i = 0; i < kPickable; ++i) {
        CRect clock = m_clocks[i].GetBounds();
        if (!clock.PtInRect(design)) continue;
        // Without a list the press still counts as handled.
        if (!MakePicker()) return TRUE;
        CRect list;
        m_cityCombo.GetWindowRect(&list);
        int h = m_canvas.Fit().ToDesignLength(list.Height()), k = clock.Height();
        // Trims the clock's rectangle evenly to the list's height: with h = 20 and k = 60 the top
        // moves down 20 and the bottom up 20.
        CRect band(clock.left, clock.top + (k - h) / 2, clock.right, clock.bottom + (h - k) / 2);
        if (band.PtInRect(design)) {
            // OpenPicker uses this index to select the clock's current city, so it is set first.
            m_editingClock = i;
            OpenPicker(band);
        }
        return TRUE;
    }
    return FALSE;
}

void WorldClocks::OpenPicker(const RECT& band) {
    const ScreenFit& fit = m_canvas.Fit();
    CRect screen = fit.ToScreen(band);
    // A drop-down's window height includes its opened list, so room for that is added below the
    // band.
    screen.bottom += fit.ToScreenLength(kDroppedListHeight);
    m_cityCombo.SelectString(0, m_clocks[m_editingClock].GetText());
    m_cityCombo.MoveWindow(screen, TRUE);
    m_cityCombo.ShowWindow(SW_SHOW);
}

void WorldClocks::ClosePicker() {
    m_editingClock = -1;
    m_cityCombo.ShowWindow(SW_HIDE);
}

BOOL WorldClocks::AssignChosenCity() {
    int selection = m_cityCombo.GetCurSel();
    if (selection == CB_ERR || m_editingClock < 0 || m_editingClock >= kPickable) return FALSE;
    CString name;
    m_cityCombo.GetLBText(selection, name);
    CityTime stored = CityTimeOf(m_cityCombo.GetItemData(selection));
    ClockCity& city = m_clockCities[m_editingClock];
    city = NamedCity(name, stored.minutes, stored.daylightCode);
    m_clocks[m_editingClock].SetText(name);
    // The offset is renewed here so that the new city's time appears with the next drawing, not
    // only after the next Refresh.
    m_clocks[m_editingClock].SetZoneOffset(ClockOffsetAt(city, CTime::GetCurrentTime()));
    // The clock shows the city for this run whether or not it was stored;
    // the user is told when it will be gone next time.
    if (!WriteClockSettings(m_editingClock, city)) ReportUnsavedSettings(::GetParent(m_cityCombo.m_hWnd));
    return TRUE;
}
