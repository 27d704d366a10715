// quorvane-clock-check: every city of the clocks' table at every hour of a
// span of years, as a clock of the saver shows it, against the local time
// the C library gives for the city's zone from the system's tz database.
// Prints, year by year, the cities that were wrong at some hour and the
// wrong city-hours; beside them the same for the cities' stored minutes and
// daylight codes, which a clock uses for a name the table does not know.
//
//   quorvane-clock-check [--years 1999-2040] [--computer-zone ZONE]
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "time/cities.h"
#include "time/clock_settings.h"

namespace {

constexpr int kSecondsPerHour = 3600;

struct Span {
    int firstYear = 1999;
    int lastYear = 2040;
};

int64_t StartOfYear(int year) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mday = 1;
    return timegm(&fields);
}

void UseZone(const std::string& zone) {
    if (zone.empty())
        unsetenv("TZ");
    else
        setenv("TZ", zone.c_str(), 1);
    tzset();
}

// Minutes into the day on a clock, for each hour of the span.
using DayMinutes = std::vector<int>;

DayMinutes ReferenceTimes(const char* zone, const Span& span, const std::string& computerZone) {
    UseZone(zone);
    DayMinutes minutes;
    for (int64_t t = StartOfYear(span.firstYear); t < StartOfYear(span.lastYear + 1); t += kSecondsPerHour) {
        const time_t moment = static_cast<time_t>(t);
        std::tm local{};
        localtime_r(&moment, &local);
        minutes.push_back(local.tm_hour * 60 + local.tm_min);
    }
    UseZone(computerZone);
    return minutes;
}

int ClockMinutes(const ClockCity& city, int64_t utc) {
    const ClockReading reading = ClockReadingAt(city, CTime(static_cast<time_t>(utc)));
    return reading.hour * 60 + reading.minute;
}

struct YearCount {
    int citiesWrong = 0;
    long wrongHours = 0;
};

// Adds one city's wrong hours to each year's count.
void CountCity(const ClockCity& city, const DayMinutes& reference, const Span& span, std::vector<YearCount>& years) {
    size_t hour = 0;
    for (int year = span.firstYear; year <= span.lastYear; ++year) {
        long wrong = 0;
        for (int64_t t = StartOfYear(year); t < StartOfYear(year + 1); t += kSecondsPerHour, ++hour)
            if (ClockMinutes(city, t) != reference[hour]) ++wrong;
        YearCount& count = years[year - span.firstYear];
        count.wrongHours += wrong;
        if (wrong > 0) ++count.citiesWrong;
    }
}

int Usage(const char* problem) {
    std::fprintf(stderr, "quorvane-clock-check: %s\n", problem);
    std::fprintf(stderr, "usage: quorvane-clock-check [--years FIRST-LAST] [--computer-zone ZONE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Span span;
    const char* tz = std::getenv("TZ");
    std::string computerZone = tz ? tz : "";
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return Usage(("missing value for " + option).c_str());
        const std::string value = argv[++i];
        if (option == "--years") {
            if (std::sscanf(value.c_str(), "%d-%d", &span.firstYear, &span.lastYear) != 2 || span.firstYear < 1971 ||
                span.lastYear < span.firstYear || span.lastYear > 2100)
                return Usage("--years wants FIRST-LAST within 1971-2100");
        } else if (option == "--computer-zone") {
            computerZone = value;
        } else {
            return Usage(("unknown option " + option).c_str());
        }
    }
    UseZone(computerZone);

    struct TableCity {
        ClockCity byZone;
        ClockCity byStoredRule;
    };
    std::vector<TableCity> cities;
    ForEachCity([&](int minutes, int code, const char* name) {
        ClockCity city = NamedCity(name, minutes, code);
        ClockCity stored = city;
        stored.zone = "";
        cities.push_back({city, stored});
    });
    if (cities.empty()) {
        std::fprintf(stderr, "quorvane-clock-check: the city table is missing\n");
        return 1;
    }

    const size_t yearCount = static_cast<size_t>(span.lastYear - span.firstYear + 1);
    std::vector<YearCount> byZone(yearCount), byStoredRule(yearCount);
    int withoutZone = 0;
    for (const TableCity& city : cities) {
        if (city.byZone.zone.IsEmpty()) {
            std::printf("no zone: %s\n", static_cast<LPCSTR>(city.byZone.name));
            ++withoutZone;
            continue;
        }
        const DayMinutes reference = ReferenceTimes(city.byZone.zone, span, computerZone);
        CountCity(city.byZone, reference, span, byZone);
        CountCity(city.byStoredRule, reference, span, byStoredRule);
    }

    std::printf("%zu cities, computer in %s\n", cities.size(), computerZone.empty() ? "its own zone" : computerZone.c_str());
    std::printf("year  cities wrong  wrong city-hours  | stored minutes and codes: cities wrong  wrong city-hours\n");
    long total = 0;
    for (size_t i = 0; i < yearCount; ++i) {
        std::printf("%4zu  %12d  %16ld  | %39d  %16ld\n", span.firstYear + i, byZone[i].citiesWrong,
                    byZone[i].wrongHours, byStoredRule[i].citiesWrong, byStoredRule[i].wrongHours);
        total += byZone[i].wrongHours;
    }
    std::printf("wrong city-hours in all: %ld\n", total);
    return total == 0 && withoutZone == 0 ? 0 : 1;
}
