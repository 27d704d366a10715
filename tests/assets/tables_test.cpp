// The binary tables: time zones, cities and country names, record by record.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "asset_files.h"

namespace assets {
namespace {

// Tests the binary tables by decoding them into records and comparing these with expected lists,
// with each other and with the system's time zone files. TimeZones and Cities read records up to a
// two-byte end marker and report where the table's content stops, so that tests can check what
// follows. Two further tables hold only zone names and are matched to the zones and the cities
// purely by position. Adding, removing or moving a record in one table therefore requires the same
// change in its partner.
constexpr std::uint16_t kEndOfTable = 0xFFFF;

// An offset at or past the end gives true, so a table without padding passes as well.
bool OnlyZerosFrom(const Bytes& bytes, std::size_t offset) {
    for (std::size_t i = offset; i < bytes.size(); ++i)
        if (bytes[i] != 0) return false;
    return true;
}

struct TimeZone {
    int minutes;
    std::string name;
};

// A record is a signed minute offset followed by a NUL-ended name, and CStringAt moves the
// position past that name. The marker FFFF would read as -1 when signed, so no zone can have an
// offset of -1 minute. The caller gets the position just after the marker.
std::vector<TimeZone> TimeZones(const Bytes& table, std::size_t* end) {
    std::vector<TimeZone> zones;
    std::size_t at = 0;
    while (Uint16At(table, at) != kEndOfTable) {
        const int minutes = Int16At(table, at);
        at += 2;
        zones.push_back({minutes, CStringAt(table, at)});
    }
    *end = at + 2;
    return zones;
}

// The first 51 zones, then one for each offset of the tz database they lack,
// in offset order.
TEST(TimeZonesTable, HoldsTheFirstFiftyOneZonesThenTheOffsetsTheyLackAndZeroPadding) {
    const Bytes table = ReadResource("tables/kTIME_ZONES.bin");
    std::size_t end = 0;
    const auto zones = TimeZones(table, &end);
    // Guards the fixed indexes up to 50 in the loop below and requires at least one added zone.
    ASSERT_GT(zones.size(), 51u);
    EXPECT_EQ(table.size() % 64, 0u);
    EXPECT_TRUE(OnlyZerosFrom(table, end));
    std::set<int> firstOffsets;
    for (std::size_t i = 0; i < 51; ++i) firstOffsets.insert(zones[i].minutes);
    for (std::size_t i = 51; i < zones.size(); ++i) {
        EXPECT_FALSE(firstOffsets.count(zones[i].minutes)) << zones[i].name;
        // The first added zone follows the original list, which need not be below it, so the order
        // is checked only from the second on. Strictly rising offsets also rule out two added
        // zones with the same one.
        if (i > 51) {
            EXPECT_LT(zones[i - 1].minutes, zones[i].minutes) << zones[i].name;
        }
    }
    std::set<int> offsets;
    for (const auto& zone : zones) offsets.insert(zone.minutes);
    // Offsets that are easily forgotten, in minutes: 345 stands for +05:45 and -570 for -09:30.
    for (int minutes : {-570, 345, 390, 525, 630, 765, 780, 840}) EXPECT_TRUE(offsets.count(minutes)) << minutes;
}

TEST(TimeZonesTable, EveryZoneStartsWithTheOffsetItsMinutesGive) {
    std::size_t end = 0;
    for (const auto& zone : TimeZones(ReadResource("tables/kTIME_ZONES.bin"), &end)) {
        char prefix[32];
        // The sign is taken off before dividing, or it would show up in both parts. For -210 the
        // magnitude 210 splits into 3 and 30, giving (GMT-03:30).
        const int magnitude = zone.minutes < 0 ? -zone.minutes : zone.minutes;
        std::snprintf(prefix, sizeof prefix, "(GMT%c%02d:%02d)", zone.minutes < 0 ? '-' : '+',
                      magnitude / 60, magnitude % 60);
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the name begins with the prefix.
        EXPECT_EQ(zone.name.rfind(prefix, 0), 0u) << zone.name;
    }
}

TEST(TimeZonesTable, KeepsTheListedNamesAtTheirIndexes) {
    std::size_t end = 0;
    const auto zones = TimeZones(ReadResource("tables/kTIME_ZONES.bin"), &end);
    ASSERT_GT(zones.size(), 51u);
    // The names are compared byte for byte, with their stored spelling and the trailing space at
    // index 21.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "(GMT-12:00) Eniwetok, Kwajalein"},
        {15, "(GMT-03:30) Newfoundland"},
        {20, "(GMT+00:00) Greenwich Mean Time; Dublin, Edinburgh, London"},
        {21, "(GMT+00:00) Monrovia, Casablanca "},
        {36, "(GMT+05:00) Islamabad, Karachi, ekaterinburg, Tashkent"},
        {48, "(GMT+11:00) Magadan, Soloman Is. new Caledonia"},
        {50, "(GMT+12:00) Wellington, Auckland"},
    };
    for (const auto& [index, name] : cases) EXPECT_EQ(zones[index].name, name);
    EXPECT_EQ(zones[15].minutes, -210);
}

TEST(TimeZoneIdsTable, GivesEveryZoneOfTheListZonesOfTheSystemsDatabase) {
    const Bytes ids = ReadResource("tables/kTIME_ZONE_IDS.bin");
    std::size_t at = 0;
    std::vector<std::string> entries;
    while (at < ids.size()) {
        std::string entry = CStringAt(ids, at);
        // An empty string ends the list. The size check after the loop then proves that its
        // terminator is the table's last byte.
        if (entry.empty()) break;
        entries.push_back(entry);
    }
    EXPECT_EQ(at, ids.size());
    std::size_t zonesEnd = 0;
    // Entry n belongs to zone n, so both tables must have equally many records.
    ASSERT_EQ(entries.size(), TimeZones(ReadResource("tables/kTIME_ZONES.bin"), &zonesEnd).size());
    for (const std::string& entry : entries) {
        std::istringstream names(entry);
        std::string zone;
        int count = 0;
        // An entry may name several zones separated by spaces. Each must exist as a file under
        // /usr/share/zoneinfo, so the test needs the time zone database installed on the machine
        // that runs it. The count catches an entry of nothing but spaces.
        for (; names >> zone; ++count)
            EXPECT_TRUE(std::filesystem::is_regular_file("/usr/share/zoneinfo/" + zone)) << zone;
        EXPECT_GT(count, 0) << entry;
    }
    EXPECT_EQ(entries[11].rfind("America/New_York", 0), 0u);
    EXPECT_EQ(entries[20].rfind("Europe/London", 0), 0u);
    EXPECT_EQ(entries[50], "Pacific/Auckland");
    EXPECT_EQ(entries[52], "Asia/Kathmandu");
}

struct City {
    std::string name;
    int minutes;
    int code;
    // Lets EXPECT_EQ compare whole lists of cities, while PrintTo below gives gtest readable text
    // when they differ.
    bool operator==(const City&) const = default;
};

void PrintTo(const City& city, std::ostream* out) {
    *out << city.name << " " << city.minutes << " " << city.code;
}

// Works as TimeZones does, with a second number before the name. Records vary in length and are
// not aligned: Honolulu takes 2 + 2 + 9 = 13 bytes, so the next record starts at 13.
std::vector<City> Cities(const Bytes& table, std::size_t* end) {
    std::vector<City> cities;
    std::size_t at = 0;
    while (Uint16At(table, at) != kEndOfTable) {
        const int minutes = Int16At(table, at);
        const int code = Int16At(table, at + 2);
        at += 4;
        cities.push_back({CStringAt(table, at), minutes, code});
    }
    *end = at + 2;
    return cities;
}

// The home page and the README say how many cities the clocks offer, as
// the table holds them.
TEST(CitiesTable, HoldsAsManyCitiesAsTheHomePageAndTheReadmeSay) {
    std::size_t end = 0;
    const std::string count = std::to_string(Cities(ReadResource("tables/kCITIES.bin"), &end).size());
    // The full stop after the number keeps a count of 25 from matching a page that says 250.
    EXPECT_TRUE(std::regex_search(AsText(ReadResource("home/index.html")), std::regex("the list of " + count + "\\.")));
    // The white space pattern allows the README to break its line between these words.
    EXPECT_TRUE(std::regex_search(AsText(ReadResource("../README.md")), std::regex("its city\\s+from " + count + ":")));
}

// Lisbon's 60 minutes and the summer times of Mexico City, Moscow, St.
// Petersburg and Vladivostok were mended: Portugal keeps GMT, and the others
// have had no daylight saving since 2011 or 2022.
TEST(CitiesTable, BeginsWithTheFiftyTwoFirstCitiesInStoredOrder) {
    const Bytes table = ReadResource("tables/kCITIES.bin");
    std::size_t end = 0;
    std::vector<City> cities = Cities(table, &end);
    EXPECT_EQ(end + 3, table.size());  // the end marker's code and empty name close the table
    // Must come before the resize, which would otherwise fill a short list with blank cities.
    // Cutting to 52 leaves the later cities free to change without touching this test.
    ASSERT_GE(cities.size(), 52u);
    cities.resize(52);
    const std::vector<City> expected = {
        {"Honolulu", -600, 3}, {"Anchorage", -540, 2}, {"Chicago", -360, 2},
        {"Mexico City", -360, 3}, {"San Francisco", -480, 2}, {"Los Angeles", -480, 2},
        {"New York", -300, 2}, {"Buenos Aires", -180, 3}, {"Rio de Janeiro", -180, 6},
        {"London", 0, 1}, {"Cardiff", 0, 1}, {"Edinburgh", 0, 1}, {"Berlin", 60, 1},
        {"Bonn", 60, 1}, {"Barcelona", 60, 1}, {"Brussels", 60, 1}, {"Copenhagen", 60, 1},
        {"Frankfurt", 60, 1}, {"Amsterdam", 60, 1}, {"Warsaw", 60, 1}, {"Milan", 60, 1},
        {"Munich", 60, 1}, {"Geneva", 60, 1}, {"Lisbon", 0, 1}, {"Luxembourg", 60, 1},
        {"Madrid", 60, 1}, {"Paris", 60, 1}, {"Prague", 60, 1}, {"Rome", 60, 1},
        {"Athens", 120, 1}, {"Cairo", 120, 7}, {"Tel Aviv", 120, 8}, {"Baghdad", 180, 9},
        {"Moscow", 180, 3}, {"St. Petersburg", 180, 3}, {"Tehran", 210, 10},
        {"Islamabad", 300, 3}, {"Mumbai", 330, 3}, {"New Delhi", 330, 3}, {"Hanoi", 420, 3},
        {"Beijing", 480, 3}, {"Hong Kong", 480, 3}, {"Perth", 480, 3}, {"Singapore", 480, 3},
        {"Tokyo", 540, 3}, {"Adelaide", 570, 4}, {"Darwin", 570, 3}, {"Canberra", 600, 4},
        {"Melbourne", 600, 4}, {"Sydney", 600, 4}, {"Vladivostok", 600, 3},
        {"Wellington", 720, 5},
    };
    EXPECT_EQ(cities, expected);
}

std::string Lower(std::string text) {
    // The cast matters for accented letters: as plain char they may be negative, which tolower
    // does not accept.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(CitiesTable, OffersTheGlobesCapitalsAndTheLargestCitiesEachOnce) {
    std::size_t end = 0;
    const std::vector<City> cities = Cities(ReadResource("tables/kCITIES.bin"), &end);
    EXPECT_GE(cities.size(), 250u);
    std::set<std::string> names;
    for (const City& city : cities) {
        EXPECT_FALSE(city.name.empty());
        // insert reports false for a name already present, so two cities that differ only in the
        // case of their plain letters count as a repeat.
        EXPECT_TRUE(names.insert(Lower(city.name)).second) << "twice: " << city.name;
    }
    // Spelled as English speakers write them today, with the accents English
    // keeps, in the ANSI code page the table is written in.
    for (const char* expected : {"Washington", "Ottawa", "Bras\xEDlia", "Bogot\xE1", "Yaound\xE9", "Vienna", "Kyiv",
                                 "Naples", "Munich", "Mumbai", "Kolkata", "Chennai", "Pretoria", "Abuja", "Ankara",
                                 "Bern", "Shanghai", "S\xE3o Paulo", "Karachi", "Istanbul", "Lagos", "Kinshasa",
                                 "Montreal", "Howrah"})
        EXPECT_TRUE(names.count(Lower(expected))) << expected;
    // The literal is split after E9 because a hex escape takes all hex digits that follow, and the
    // next letter, a, is one of them.
    for (const char* former : {"Bombay", "Wien", "Napoli", "Montr\xE9""al", "Haora"})
        EXPECT_FALSE(names.count(Lower(former))) << former;
}

TEST(CityZonesTable, NamesAZoneOfTheSystemsDatabaseForEveryCity) {
    std::size_t end = 0;
    const std::vector<City> cities = Cities(ReadResource("tables/kCITIES.bin"), &end);
    const Bytes zones = ReadResource("tables/kCITY_ZONES.bin");
    // Cities whose zone is named after another city, or that once had the wrong offset.
    const std::map<std::string, std::string> named = {
        {"Lisbon", "Europe/Lisbon"},         {"Canberra", "Australia/Sydney"}, {"Mumbai", "Asia/Kolkata"},
        {"New Delhi", "Asia/Kolkata"},       {"Cardiff", "Europe/London"},     {"Tel Aviv", "Asia/Jerusalem"},
        {"Islamabad", "Asia/Karachi"},       {"Geneva", "Europe/Zurich"},      {"Rio de Janeiro", "America/Sao_Paulo"},
        {"St. Petersburg", "Europe/Moscow"}, {"Wellington", "Pacific/Auckland"},
    };
    std::size_t at = 0;
    for (const City& city : cities) {
        // Stops at the first city without a zone, before anything is read past the end of the
        // table.
        ASSERT_LT(at, zones.size()) << city.name;
        const std::string zone = CStringAt(zones, at);
        EXPECT_TRUE(std::filesystem::is_regular_file("/usr/share/zoneinfo/" + zone)) << city.name << ": " << zone;
        // The map lists exceptions worth pinning. Any other city only needs a zone that exists.
        if (auto expected = named.find(city.name); expected != named.end()) {
            EXPECT_EQ(zone, expected->second);
        }
    }
    // One empty string must follow the last city's zone, with nothing after it, so a surplus zone
    // fails here.
    EXPECT_EQ(CStringAt(zones, at), "");
    EXPECT_EQ(at, zones.size());
}

struct CountryRecord {
    int id;
    std::string name;
    bool operator==(const CountryRecord&) const = default;
};

void PrintTo(const CountryRecord& record, std::ostream* out) { *out << record.id << " " << record.name; }

TEST(CountryNamesTable, HoldsTheSixtyThreeCountriesThenTheEndRecord) {
    const Bytes table = ReadResource("tables/kCOUNTRY_NAMES.bin");
    ASSERT_EQ(table.size(), 704u);
    std::vector<CountryRecord> records;
    std::size_t at = 0;
    // This table is read by a fixed count, because it closes with a zero record and not with the
    // FFFF marker.
    for (int i = 0; i < 63; ++i) {
        const int id = Int16At(table, at);
        at += 2;
        records.push_back({id, CStringAt(table, at)});
    }
    EXPECT_EQ(Int16At(table, at), 0);
    EXPECT_EQ(table.at(at + 2), 0);
    // The end record is a zero id and an empty name, three bytes from 679 to 681. With the content
    // at 682 bytes, zeros fill the table up to 704, the next multiple of 64.
    EXPECT_EQ(at + 3, 682u);
    EXPECT_TRUE(OnlyZerosFrom(table, at));
    // The order matters as much as the ids: a country's place in this list is the index that the
    // globe tests use for its markers, with the United States at both 0 and 60.
    const std::vector<CountryRecord> expected = {
        {111, "United States"}, {153, "Algeria"}, {90, "Argentina"}, {208, "Australia"},
        {109, "Austria"}, {138, "Bangladesh"}, {101, "Belgium"}, {86, "Brazil"},
        {234, "Bulgaria"}, {174, "Cameroon"}, {56, "Canada"}, {88, "Chile"}, {327, "China"},
        {77, "Colombia"}, {168, "C\xF4te d'Ivoire"}, {238, "Czech Republic"}, {104, "Denmark"},
        {156, "Egypt"}, {106, "Finland"}, {224, "France"}, {322, "Germany"}, {240, "Greece"},
        {274, "Hong Kong"}, {112, "Hungary"}, {134, "India"}, {204, "Indonesia"},
        {120, "Iran"}, {226, "Iraq"}, {94, "Ireland"}, {344, "Israel"}, {108, "Italy"},
        {218, "Japan"}, {183, "Kenya"}, {205, "Malaysia"}, {64, "Mexico"}, {151, "Morocco"},
        {102, "Netherlands"}, {221, "New Zealand"}, {172, "Nigeria"}, {97, "Norway"},
        {342, "Pakistan"}, {81, "Peru"}, {207, "Philippines"}, {118, "Poland"},
        {98, "Portugal"}, {233, "Romania"}, {150, "Russia"}, {129, "Saudi Arabia"},
        {51, "Singapore"}, {57, "Slovakia"}, {197, "South Africa"}, {220, "South Korea"},
        {99, "Spain"}, {105, "Sweden"}, {107, "Switzerland"}, {141, "Taiwan"},
        {229, "Thailand"}, {113, "Turkey"}, {236, "Ukraine"}, {321, "United Kingdom"},
        {320, "United States"}, {78, "Venezuela"}, {195, "Zimbabwe"},
    };
    EXPECT_EQ(records, expected);
}

}  // namespace
}  // namespace assets
