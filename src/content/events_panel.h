// The date line ("Monday February 1st 1999") and the day's events: the
// label "Today" and the list beside it, one event at a time, inside a red
// frame from the logo's edge; a day without events shows none of the three.
#pragma once

#include "elements/display_canvas.h"
#include "elements/text_element.h"
#include "elements/text_list_element.h"

struct EventsLayout {
    CRect dateLine;
    CRect todayLabel;
    CRect events;
    // Where the frame's bottom line starts: the logo's right edge.
    int frameLeft = 0;
    CRect canvas;
    // The calendar laid out for this panel's width ("TDATA", "TDATA800", ...).
    const char* calendar = "TDATA";
};

class EventsPanel {
public:
    explicit EventsPanel(DisplayCanvas& canvas) : m_canvas(canvas) {}
    EventsPanel(const EventsPanel&) = delete;
    EventsPanel& operator=(const EventsPanel&) = delete;

    // Dated now; the events are loaded by the first Refresh.
    void Compose(const EventsLayout& layout);
    // Loads the events of a new day; shows the label and the list when the
    // day has events. TRUE when the day changed since the last call, so the
    // list holds a new day.
    BOOL Refresh(const CTime& now);
    // The date line, the label and the list, as the whole display is drawn.
    void Draw(CDC& dc);
    // The red frame around the label and the list, when they show.
    void DrawFrame(CDC& dc);

    // Shows the date line for now, at once.
    void ShowDate(const CTime& now);
    // Redraws the label, the list and their frame, or erases all three when
    // the day has no events, so the panel never keeps another day's entry.
    void ShowPanel();
    // Shows the day's next event, the first again after the last.
    void ShowNextEvent();

    const TextListElement& Events() const { return m_events; }

private:
    // Loads the events of the day into the list, once a day; TRUE when it has any.
    BOOL LoadEventsOf(const CTime& day);

    DisplayCanvas& m_canvas;
    EventsLayout m_layout;
    TextElement m_dateLine;
    TextElement m_todayLabel;
    TextListElement m_events;
    int m_eventsDay = 0;
};
