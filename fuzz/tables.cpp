// The binary tables the program uses in place: the input stands for every
// one of them at once, and each reader walks it as it walks its own table,
// the globe its names, markers and nearest countries.
#include "fuzz_support.h"
#include "globe/globe_element.h"
#include "platform/kernel/resource_module.h"
#include "time/cities.h"
#include "time/time_zones.h"

namespace {

constexpr WORD kRcData = 10;
constexpr const char* kTables[] = {"kCITIES",        "kCITY_ZONES",    "kCITY_ALIASES",  "kTIME_ZONES",
                                   "kTIME_ZONE_IDS", "kCOUNTRY_NAMES", "kCOUNTRY_POSITIONS"};
constexpr int kFrames = 32;
constexpr int kCountries = 63;

volatile size_t g_sink;

void ReadTheClockTables() {
    ForEachCity([](int minutes, int code, const char* name) { g_sink = g_sink + size_t(minutes + code) + *name; });
    g_sink = g_sink + size_t(CityZone("Tokyo").GetLength() + CurrentCityName("Bombay").GetLength());
    ForEachTimeZone([](int index, int minutes, const char* name) { g_sink = g_sink + size_t(index + minutes) + *name; });
    g_sink = g_sink + size_t(SystemTimeZoneIndex(CTime(1999, 1, 1, 12, 0, 0)));
}

void AskTheGlobe() {
    GlobeElement globe;
    globe.SetFrameCount(kFrames);
    globe.SetRect(CRect(0, 0, 64, 64));
    globe.SetShowMarkers(1);
    static fuzz::Canvas canvas(64, 64);
    CDC* dc = CDC::FromHandle(canvas.dc());
    // Every look-up walks the names from the first, and a marker's place is
    // the same sum for any frame and country: the first and last of each
    // show them all.
    const int ends[] = {-1, 0, 1, kCountries - 1, kCountries};
    for (int index : ends) g_sink = g_sink + size_t(globe.CountryName(index).GetLength() + globe.CountryId(index));
    for (int frame : {1, kFrames - 1, 0}) {
        globe.SetFrame(frame);
        for (int index : ends) g_sink = g_sink + size_t(globe.CountryPosition(index).x);
        g_sink = g_sink + size_t(globe.NearestCountry(CPoint(156, 156), 0));
    }
    globe.Draw(dc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ResFile file;
    for (const char* table : kTables) file.Add(kRcData, table, data, size);
    platform::kernel::ReplaceProgramResources(file.Bytes());
    ReadTheClockTables();
    AskTheGlobe();
    platform::kernel::ReplaceProgramResources({});
    return 0;
}
