// The five world clocks of the saver window: the user's zone offset, each
// clock's city from the profile, the city picker's list, the minute refresh
// and the change of a clock's city.
#include <ctime>

#include "app/settings.h"
#include "saver/layout.h"
#include "saver/saver_window.h"
#include "time/cities.h"
#include "time/clock_settings.h"
#include "time/time_zones.h"

namespace {

constexpr int kClockCount = 5;
const CPoint kDialCentre(130, 29);
constexpr int kDialRadius = 20;
constexpr int kSwissPitch = 0x22;

}  // namespace

void SaverWindow::ReadTimeZone() {
    tzset();
    int zone = settings::ReadInt(settings::kTimeZone, settings::kDefaultTimeZone);
    int dst = settings::ReadInt(settings::kDaylightSaving, settings::kDefaultDaylightSaving);
    CTimeSpan offset;
    if (ZoneOffsetFor(zone, dst, offset)) m_zoneOffset = offset;
}

void SaverWindow::FillCityList() {
    ForEachCity([this](int minutes, int code, const char* name) {
        int position = m_cityCombo.AddString(name);
        if (position >= 0) m_cityCombo.SetItemData(position, CityItemData(minutes, code));
    });
}

void SaverWindow::ComposeClocks() {
    DibImage face;
    if (!face.LoadDib("CLOCK")) return;
    CTime now = CTime::GetCurrentTime();
    for (int i = 0; i < kClockCount; ++i) {
        ClockFace& clock = m_clocks[i];
        CString name;
        CTimeSpan offset;
        int code = 0;
        ReadClockSettings(i, m_zoneOffset, name, offset, code);
        clock.SetZoneOffset(offset);
        clock.SetLocalTime(now);
        clock.SetRect(layout::kClocks[i].For(m_sizeClass));
        clock.SetImage(face);
        clock.SetDial(kDialCentre, kDialRadius);
        clock.SetFontName("Arial");
        clock.SetPointSize(10);
        clock.SetPitchAndFamily(kSwissPitch);
        clock.SetColor(PALETTERGB(220, 220, 220));
        clock.SetText(name);
        clock.SetHourHandColor(PALETTERGB(208, 0, 32));
        clock.SetMinuteHandColor(PALETTERGB(192, 192, 192));
        clock.SetMargin(8);
    }
    RefreshClocks();
}

void SaverWindow::RefreshClocks() {
    CTime now = CTime::GetCurrentTime();
    for (ClockFace& clock : m_clocks) clock.SetLocalTime(now);
}

BOOL SaverWindow::AssignClockCity() {
    int selection = m_cityCombo.GetCurSel();
    // Only the four world clocks have a city picker.
    if (selection == CB_ERR || m_editingClock < 0 || m_editingClock >= kClockCount - 1) return FALSE;
    CString name;
    m_cityCombo.GetLBText(selection, name);
    CityTime city = CityTimeOf(m_cityCombo.GetItemData(selection));
    WriteClockSettings(m_editingClock, name, city.minutes, city.daylightCode);
    m_clocks[m_editingClock].SetText(name);
    m_clocks[m_editingClock].SetZoneOffset(CityClockOffset(city.minutes, city.daylightCode, m_zoneOffset));
    CloseCityPicker();
    return TRUE;
}
