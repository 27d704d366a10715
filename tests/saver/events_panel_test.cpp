// The day's events on the running saver: the entries the calendar holds for
// today, in its order, one at a time in the events panel, the next every ten
// seconds and the first again after the last; a day without events shows no
// panel at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "elements/text_font.h"
#include "elements/text_list_element.h"
#include "saver/layout.h"
#include "saver_fixture.h"
#include "support/element_canvas.h"

namespace {

constexpr int kSizeClass = 1;  // the 800×600 screen, where design and screen pixels are the same

constexpr int kEventsMargin = 4;

// The calendar of a layout as written: one CR LF line an entry, the date, a
// TAB, and the entry. Each layout has its calendar, laid out for its events
// panel.
std::vector<std::string> CalendarLines(int sizeClass) {
    HINSTANCE module = GetProgramInstance();
    HRSRC found = FindResource(module, layout::kCalendar[sizeClass], MAKEINTRESOURCE(301));
    if (!found) return {};
    const char* text = static_cast<const char*>(LockResource(LoadResource(module, found)));
    const std::string calendar(text, SizeofResource(module, found));
    std::vector<std::string> lines;
    for (size_t at = 0; at < calendar.size();) {
        size_t end = calendar.find("\r\n", at);
        if (end == std::string::npos) end = calendar.size();
        lines.push_back(calendar.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The entries of the day, in the calendar's order.
std::vector<std::string> CalendarEntries(const char* date) {
    const std::string key = std::string(date) + "\t";
    std::vector<std::string> entries;
    for (const std::string& line : CalendarLines(kSizeClass))
        if (line.starts_with(key)) entries.push_back(line.substr(key.size()));
    return entries;
}

std::vector<uint32_t> ScreenPixels(const CRect& area) {
    const platform::gdi::Surface screen = platform::sim::CaptureScreen();
    std::vector<uint32_t> pixels;
    for (int y = area.top; y < area.bottom; ++y) pixels.insert(pixels.end(), screen.Row(y) + area.left, screen.Row(y) + area.right);
    return pixels;
}

// The events list as the layout draws it, holding the one entry.
std::vector<uint32_t> DrawnEntry(const std::string& entry) {
    const CRect area = layout::kEvents.For(kSizeClass);
    TextListElement list;
    list.SetRect(area);
    list.SetBackgroundColor(RGB(0, 0, 0));
    list.SetFontName("TimesNewRoman");
    list.SetPointSize(11);
    list.SetPitchAndFamily(0x12);
    list.SetMargin(kEventsMargin);
    list.Add(entry.c_str());
    ElementCanvas canvas(800, 600, RGB(0, 0, 0));
    list.Draw(canvas.dc());
    std::vector<uint32_t> pixels;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = canvas.Pixel(x, y);
            pixels.push_back(uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c));
        }
    return pixels;
}

class EventsPanelTest : public RunningSaverTest<FullScreenSaverWindow> {
protected:
    void SetUp() override { testing_support::ClearConfigHome(); }
};

TEST_F(EventsPanelTest, ShowsTheDaysEntriesInCalendarOrderTheNextEveryTenSecondsThenTheFirstAgain) {
    const std::vector<std::string> entries = CalendarEntries("24/12/1999");
    ASSERT_EQ(entries.size(), 2u) << "the calendar's two entries of Christmas Eve 1999";
    OpenSaver({1999, 12, 24, 12, 0, 30});
    const CRect area = layout::kEvents.For(kSizeClass);
    for (size_t step = 0; step <= entries.size(); ++step) {
        EXPECT_EQ(ScreenPixels(area), DrawnEntry(entries[step % entries.size()])) << "after " << step * 10 << " s";
        platform::sim::RunFor(10000);
    }
}

TEST_F(EventsPanelTest, ADayWithoutEventsShowsNoPanelAndAKeyStillEndsTheSaver) {
    ASSERT_TRUE(CalendarEntries("01/02/1999").empty());
    OpenSaver({1999, 2, 1, 12, 0, 30});
    // The label, the list and the frame around them, from the logo's edge.
    const CRect logo = layout::kLogo.For(kSizeClass);
    const CRect events = layout::kEvents.For(kSizeClass);
    const CRect panel(logo.right, 0, events.right + 2, events.bottom + 2);
    const std::vector<uint32_t> black(panel.Width() * panel.Height(), 0);
    EXPECT_EQ(ScreenPixels(panel), black);
    platform::sim::RunFor(10000);
    EXPECT_EQ(ScreenPixels(panel), black);

    platform::sim::PressKey('A');
    platform::sim::DeliverPending();
    EXPECT_TRUE(EndedWithStatusZero());
}

}  // namespace

namespace {

// Every line of every page of a layout's calendar fits its events panel as
// the saver's own font engine measures it. The generator lays the pages out
// by its own measure of the same face; a line it finds narrower than the
// saver does would be cut at the panel's edge.
class CalendarPagesTest : public testing::TestWithParam<int> {};

TEST_P(CalendarPagesTest, FitTheirLayoutsEventsPanel) {
    const int sizeClass = GetParam();
    const int room = layout::kEvents.For(sizeClass).Width() - 2 * kEventsMargin;
    std::set<std::string> panelLines;
    for (const std::string& line : CalendarLines(sizeClass)) {
        const size_t entry = line.find('\t'), second = line.find('\t', entry + 1);
        if (entry == std::string::npos) continue;
        panelLines.insert(line.substr(entry + 1, second - entry - 1));
        if (second != std::string::npos) panelLines.insert(line.substr(second + 1));
    }
    ASSERT_FALSE(panelLines.empty()) << layout::kCalendar[sizeClass];

    ElementCanvas canvas(8, 8, RGB(0, 0, 0));
    SelectedTextFont font(*canvas.dc(), "TimesNewRoman", 11, FALSE, 0x12, RGB(255, 255, 255));
    ASSERT_TRUE(font.IsSelected());
    for (const std::string& text : panelLines)
        EXPECT_LE(canvas.dc()->GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx, room)
            << layout::kCalendar[sizeClass] << ": " << text;
}

INSTANTIATE_TEST_SUITE_P(Layouts, CalendarPagesTest, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(layout::kCalendar[info.param]);
                         });

}  // namespace
