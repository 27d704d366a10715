/*
 * Lays out, fills and draws the date line and the day's events. Compose has to run first, since it
 * keeps the layout whose calendar name and rectangles the other methods use; Refresh then loads
 * the list and sets whether label and list are visible. Draw and DrawFrame paint into the caller's
 * DC, while the Show methods paint on the canvas and update it at once.
 */
#include "content/events_panel.h"

#include <string_view>

#include "content/daily_events.h"
#include "content/program_text.h"
#include "elements/display_style.h"
#include "elements/selected_pen.h"
#include "resources/resource_ids.h"
#include "time/resource_table.h"

namespace {

using namespace display_style;

const LPCSTR kTextType = MAKEINTRESOURCE(301);  // the program's text type

void SetPanelText(TextElement& element, const CRect& rect, COLORREF colour) {
    element.SetRect(rect);
    element.SetColor(colour);
    element.SetBackgroundColor(kBlack);
    SetTextStyle(element, "TimesNewRoman", 11, kRoman);
}

}  // namespace

void EventsPanel::Compose(const EventsLayout& layout) {
    m_layout = layout;
    SetPanelText(m_dateLine, layout.dateLine, kLightGrey);
    m_dateLine.SetAlignment(AlignCenter);
    m_dateLine.SetText(BuildDateLine(CTime::GetCurrentTime()));

    SetPanelText(m_todayLabel, layout.todayLabel, kRed);
    m_todayLabel.SetText(LoadText(IDS_TODAY));

    m_events.SetRect(layout.events);
    m_events.SetBackgroundColor(kBlack);
    SetTextStyle(m_events, "TimesNewRoman", 11, kRoman);
    m_events.SetMargin(4);
}

BOOL EventsPanel::LoadEventsOf(const CTime& day) {
    // The member starts at 0, which is no day of the month, so the first call goes on to load.
    if (day.GetDay() == m_eventsDay) return m_events.GetCount() > 0;
    m_eventsDay = day.GetDay();
    LockedResourceTable calendar(m_layout.calendar, kTextType);
    if (!calendar.IsLocked()) return FALSE;
    m_events.Clear();
    // The length comes from the resource, so the text needs no closing NUL.
    const std::string_view text(reinterpret_cast<const char*>(calendar.Data()), calendar.Size());
    return ForEachEventOn(text, day, [this](const char* event) { m_events.Add(event); });
}

BOOL EventsPanel::Refresh(const CTime& now) {
    // Kept before LoadEventsOf overwrites the member, to tell a new day afterwards.
    const int loadedDay = m_eventsDay;
    BOOL any = LoadEventsOf(now);
    m_todayLabel.SetVisible(any);
    m_events.SetVisible(any);
    return m_eventsDay != loadedDay;
}

void EventsPanel::Draw(CDC& dc) {
    m_dateLine.Draw(&dc);
    m_todayLabel.Draw(&dc);
    m_events.Draw(&dc);
}

// Below the events band from the logo's right edge, and up its right side.
void EventsPanel::DrawFrame(CDC& dc) {
    if (!m_events.IsVisible()) return;
    SelectedPen red(dc, 2, kRed);
    if (!red.IsSelected()) return;
    const CRect& events = m_layout.events;
    // With frameLeft 100 and events reaching from top 10 to bottom 50 and right 300, the line runs
    // from (99, 51) to (301, 51) and up to (301, 9).
    dc.MoveTo(m_layout.frameLeft - 1, events.bottom + 1);
    dc.LineTo(events.right + 1, events.bottom + 1);
    dc.LineTo(events.right + 1, events.top - 1);
}

void EventsPanel::ShowDate(const CTime& now) {
    m_dateLine.SetText(BuildDateLine(now));
    m_canvas.DrawElement(m_dateLine);
    m_canvas.Update();
}

void EventsPanel::ShowPanel() {
    const CRect& events = m_layout.events;
    // The frame's 2-pixel pen reaches one pixel beyond the line's ends.
    CRect panel(m_layout.frameLeft, events.top - 2, events.right + 2, events.bottom + 2);
    panel &= m_layout.canvas;
    CDC& dc = m_canvas.DC();
    CBrush black;
    // Black goes down first, to wipe the previous entry before the frame and the new one are
    // drawn.
    if (black.CreateSolidBrush(kBlack)) dc.FillRect(&panel, &black);
    DrawFrame(dc);
    m_todayLabel.Draw(&dc);
    m_events.Draw(&dc);
    m_canvas.Invalidate(&panel);
    m_canvas.Update();
}

void EventsPanel::ShowNextEvent() {
    m_events.Advance();
    m_canvas.DrawElement(m_events);
    m_canvas.Update();
}
