// The five world clocks of the saver window: each clock's city from the
// profile, the city picker's list, the minute refresh and the change of a
// clock's city.
#include <ctime>

#include "saver/layout.h"
#include "saver/saver_window.h"
#include "time/cities.h"
#include "time/clock_settings.h"

namespace {

constexpr int kClockCount = 5;
const CPoint kDialCentre(130, 29);
constexpr int kDialRadius = 20;
constexpr int kSwissPitch = 0x22;

}  // namespace

void SaverWindow::FillCityList() {
    ForEachCity([this](int minutes, int code, const char* name) {
        int position = m_cityCombo.AddString(name);
        if (position >= 0) m_cityCombo.SetItemData(position, CityItemData(minutes, code));
    });
}

void SaverWindow::ComposeClocks() {
    DibImage face;
    if (!face.LoadDib("CLOCK")) return;
    // The computer's zone may have changed since the library first read it.
    tzset();
    for (int i = 0; i < kClockCount; ++i) {
        ClockFace& clock = m_clocks[i];
        m_clockCities[i] = ReadClockCity(i);
        clock.SetRect(layout::kClocks[i].For(m_sizeClass));
        clock.SetImage(face);
        clock.SetDial(kDialCentre, kDialRadius);
        clock.SetFontName("Arial");
        clock.SetPointSize(10);
        clock.SetPitchAndFamily(kSwissPitch);
        clock.SetColor(PALETTERGB(220, 220, 220));
        clock.SetText(m_clockCities[i].name);
        clock.SetHourHandColor(PALETTERGB(208, 0, 32));
        clock.SetMinuteHandColor(PALETTERGB(192, 192, 192));
        clock.SetMargin(8);
    }
    RefreshClocks();
}

void SaverWindow::RefreshClocks() {
    CTime now = CTime::GetCurrentTime();
    for (int i = 0; i < kClockCount; ++i) {
        m_clocks[i].SetZoneOffset(ClockOffsetAt(m_clockCities[i], now));
        m_clocks[i].SetLocalTime(now);
    }
}

BOOL SaverWindow::AssignClockCity() {
    int selection = m_cityCombo.GetCurSel();
    // Only the four world clocks have a city picker.
    if (selection == CB_ERR || m_editingClock < 0 || m_editingClock >= kClockCount - 1) return FALSE;
    CString name;
    m_cityCombo.GetLBText(selection, name);
    CityTime stored = CityTimeOf(m_cityCombo.GetItemData(selection));
    ClockCity& city = m_clockCities[m_editingClock];
    city = NamedCity(name, stored.minutes, stored.daylightCode);
    WriteClockSettings(m_editingClock, city);
    m_clocks[m_editingClock].SetText(name);
    m_clocks[m_editingClock].SetZoneOffset(ClockOffsetAt(city, CTime::GetCurrentTime()));
    CloseCityPicker();
    return TRUE;
}
