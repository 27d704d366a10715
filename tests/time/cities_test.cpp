// The city table of the city picker and the value the list keeps per city.
#include "time/cities.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Walks the city table once for its order, looks names up for their zone and current spelling, and
// checks the packed value that carries a city's minutes and daylight code in one DWORD.
// ForEachCity hands rows to a callback, CityZone and CurrentCityName take a name, and CityTimeOf
// must undo CityItemData.
struct City {
    int minutes;
    int code;
    std::string name;
};

TEST(CityTable, ListsTheFirstCitiesFirstInStoredOrder) {
    std::vector<City> cities;
    ASSERT_TRUE(ForEachCity([&](int minutes, int code, const char* name) { cities.push_back({minutes, code, name}); }));
    // An assertion, not an expectation: the checks below index up to 51, so a short table must end
    // the test here.
    ASSERT_GE(cities.size(), 250u);
    const auto expectCity = [&](size_t i, const char* name, int minutes, int code) {
        EXPECT_EQ(cities[i].name, name);
        EXPECT_EQ(cities[i].minutes, minutes) << name;
        EXPECT_EQ(cities[i].code, code) << name;
    };
    expectCity(0, "Honolulu", -600, 3);
    expectCity(6, "New York", -300, 2);
    expectCity(8, "Rio de Janeiro", -180, 6);
    expectCity(35, "Tehran", 210, 10);
    expectCity(44, "Tokyo", 540, 3);
    expectCity(51, "Wellington", 720, 5);
}

// A profile written by an earlier edition may name a city as it was spelled then.
TEST(CityTable, GivesAKnownCityItsZoneWhateverTheLetterCaseOrFormerName) {
    // The byte E3 is an a with tilde in Latin-1. An unknown name must give an empty string;
    // EXPECT_STREQ would fail on a null pointer.
    const std::pair<const char*, const char*> cases[] = {
        {"Canberra", "Australia/Sydney"}, {"BOMBAY", "Asia/Kolkata"},   {"s\xE3o paulo", "America/Sao_Paulo"},
        {"Wien", "Europe/Vienna"},         {"Vienna", "Europe/Vienna"}, {"Mumbai", "Asia/Kolkata"},
        {"Atlantis", ""},                  {"", ""},
    };
    for (const auto& [name, zone] : cases) EXPECT_STREQ(CityZone(name), zone) << name;
}

TEST(CityTable, NamesACityByItsNameOfToday) {
    // The literal is split after \xE9 because a hex escape takes in all hex digits that follow,
    // and the a is one. An unknown name comes back as given.
    const std::pair<const char*, const char*> cases[] = {
        {"Bombay", "Mumbai"}, {"wien", "Vienna"}, {"Napoli", "Naples"}, {"Montr\xE9""al", "Montreal"},
        {"Mumbai", "Mumbai"}, {"Atlantis", "Atlantis"},
    };
    for (const auto& [name, current] : cases) EXPECT_STREQ(CurrentCityName(name), current) << name;
}

struct PackingCase {
    int minutes;
    int code;
    DWORD itemData;
};

std::ostream& operator<<(std::ostream& out, const PackingCase& c) {
    return out << c.minutes << " minutes, code " << c.code;
}

class CityItemDataTest : public ::testing::TestWithParam<PackingCase> {};

TEST_P(CityItemDataTest, CodeInTheLowWordMinutesInTheHigh) {
    const PackingCase& c = GetParam();
    // -300 is FED4 in 16-bit two's complement, so with code 2 the value is FED40002.
    EXPECT_EQ(CityItemData(c.minutes, c.code), c.itemData);
    const CityTime city = CityTimeOf(c.itemData);
    // The minutes need their sign extended on the way out, or -300 would read back as 65236.
    EXPECT_EQ(city.minutes, c.minutes);
    EXPECT_EQ(city.daylightCode, c.code);
}

INSTANTIATE_TEST_SUITE_P(Cities, CityItemDataTest,
                         ::testing::Values(PackingCase{-300, 2, 0xFED40002u}, PackingCase{720, 5, 0x02D00005u},
                                           PackingCase{0, 1, 0x00000001u}, PackingCase{-600, 3, 0xFDA80003u},
                                           PackingCase{210, 10, 0x00D2000Au}),
                         testing_support::ByCaseName());

}  // namespace
