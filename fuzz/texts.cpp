// The program's texts: the input is read as the calendar (the events of a
// day the seeds hold) and as a country profile, split into its head and
// body line by line. Drawing them is left out: text goes through the font
// engine, which would take nearly all the time and reads no bytes of ours.
#include "content/daily_events.h"
#include "fuzz_support.h"
#include "globe/country_profile.h"

namespace {

constexpr int kHeadLines = 3;
volatile size_t g_sink;

void ReadTheEvents(std::string_view text) {
    ForEachEventOn(text, CTime(1999, 1, 1, 12, 0, 0), [](const char* event) { g_sink = g_sink + *event; });
}

void ReadTheProfile(std::string_view text) {
    CString head, body;
    SplitProfile(CString(text.data(), int(text.size())), kHeadLines, head, body);
    g_sink = g_sink + size_t(head.GetLength() + body.GetLength());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadTheEvents(text);
    ReadTheProfile(text);
    return 0;
}
