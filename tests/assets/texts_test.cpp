// The type-301 texts: the country profiles and the calendar of events.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "asset_files.h"
#include "country_table.h"
#include "support/case_names.h"

namespace assets {
namespace {

constexpr std::size_t kRowLimit = 39;

// The text before the first NUL, and whether only zeros follow it.
std::string TextPart(const Bytes& file, bool* zeroPadded) {
    const auto nul = std::find(file.begin(), file.end(), 0);
    *zeroPadded = nul != file.end() && std::all_of(nul, file.end(), [](auto b) { return b == 0; });
    return std::string(file.begin(), nul);
}

// CR LF lines; fails the test on a bare CR or LF.
std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "text does not end with CR LF";
            break;
        }
        const std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        at = line.find_first_not_of('\t', at);
        if (at == std::string::npos) break;
        const std::size_t end = std::min(line.find('\t', at), line.size());
        fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

// The names of a list written "A, B, C".
std::vector<std::string> ListItems(const std::string& list) {
    std::vector<std::string> items;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t end = std::min(list.find(", ", at), list.size());
        items.push_back(list.substr(at, end - at));
        at = end + 2;
    }
    return items;
}

class Profile : public testing::TestWithParam<Country> {
protected:
    std::vector<std::string> Lines() {
        bool zeroPadded = false;
        const Bytes file = ReadResource("texts/C" + ThreeDigits(GetParam().id) + ".txt");
        EXPECT_FALSE(file.empty());
        const std::string text = TextPart(file, &zeroPadded);
        EXPECT_TRUE(zeroPadded) << "no zero padding after the text";
        return CrLfLines(text);
    }
};

TEST_P(Profile, BeginsWithItsCommentsAndTheThreeHeadRows) {
    const auto lines = Lines();
    ASSERT_GE(lines.size(), 5u);
    const int commentId = GetParam().id == 111 ? 320 : GetParam().id;
    EXPECT_EQ(lines[0], ";" + std::to_string(commentId));
    EXPECT_EQ(lines[1], ";" + GetParam().name);
    const char* labels[] = {"Area", "Capital", "Currency"};
    for (int i = 0; i < 3; ++i) {
        const std::string& row = lines[2 + i];
        EXPECT_EQ(row[0], '\t') << row;
        const auto fields = Fields(row);
        ASSERT_EQ(fields.size(), 2u) << row;
        EXPECT_EQ(fields[0], labels[i]);
        EXPECT_EQ(row, std::string("\t") + fields[0] + "\t" + fields[1]);
    }
}

TEST_P(Profile, HoldsSectionsHeadedByTheirDataYearWithShortRows) {
    const auto lines = Lines();
    const std::regex heading("[A-Z][A-Za-z ,$]*\t(19|20)[0-9]{2}");
    int sections = 0;
    bool rowsSinceHeading = true;
    for (std::size_t i = 5; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        EXPECT_LE(line.size(), kRowLimit) << line;
        ASSERT_FALSE(line.empty());
        if (line[0] == '\t') {
            EXPECT_EQ(Fields(line).size(), 2u) << line;
            rowsSinceHeading = true;
            continue;
        }
        EXPECT_TRUE(std::regex_match(line, heading)) << line;
        EXPECT_TRUE(rowsSinceHeading) << "empty section before " << line;
        rowsSinceHeading = false;
        ++sections;
    }
    EXPECT_TRUE(rowsSinceHeading);
    EXPECT_GE(sections, 2) << "the smallest screen shows two sections";
}

// Every row reads as an editor would write it: a list of one is its name, a
// list too long for its rows ends "and 14 more" (small counts in words),
// never a bare count of nouns, and a row the next one continues ends with
// its comma while the last of a list does not.
TEST_P(Profile, WritesListsAsAnEditorWould) {
    const std::regex countOfNouns("[0-9]+ [a-z]+s");
    const std::regex others("\\band [^ ]+ others?$|\\band [0-9] more$");
    const auto lines = Lines();
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const auto fields = Fields(lines[i]);
        if (lines[i][0] != '\t' || fields.size() != 2) continue;
        const std::string& value = fields[1];
        EXPECT_FALSE(std::regex_match(value, countOfNouns)) << lines[i];
        EXPECT_FALSE(std::regex_search(value, others)) << lines[i];
        const bool continues = i + 1 < lines.size() && Fields(lines[i + 1]).size() == 2 && Fields(lines[i + 1])[0] == " ";
        EXPECT_EQ(value.back() == ',', continues) << lines[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, Profile, testing::ValuesIn(CountriesFromNamesTable()),
                         testing_support::ByCaseName());

// The capital row names the city people call the capital.
TEST(Profiles, NameTheCityPeopleCallTheCapital) {
    const std::pair<const char*, const char*> capitals[] = {
        {"274", "Hong Kong"}, {"197", "Pretoria"}, {"051", "Singapore"}, {"107", "Bern"}};
    for (const auto& [id, capital] : capitals) {
        bool zeroPadded = false;
        const auto lines = CrLfLines(TextPart(ReadResource(std::string("texts/C") + id + ".txt"), &zeroPadded));
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[3], std::string("\tCapital\t") + capital) << "C" << id;
    }
}

TEST(Profiles, BothUnitedStatesRecordsShowTheSameText) {
    EXPECT_EQ(ReadResource("texts/C111.txt"), ReadResource("texts/C320.txt"));
}

// The names of a profile's neighbours row and the rows that continue it.
std::vector<std::string> Neighbours(const std::string& id) {
    bool zeroPadded = false;
    std::string names;
    bool inList = false;
    for (const auto& line : CrLfLines(TextPart(ReadResource("texts/C" + id + ".txt"), &zeroPadded))) {
        const auto fields = Fields(line);
        if (fields.size() != 2) continue;
        if (fields[0] == "Neighbours") inList = true;
        else if (fields[0] != " ") inList = false;
        if (inList) names += (names.empty() ? "" : " ") + fields[1];
    }
    return ListItems(names);
}

TEST(Profiles, NameNeighboursOnTheGlobeAsTheNamesTableDoes) {
    const std::pair<const char*, const char*> neighbours[] = {
        {"057", "Czech Republic"}, {"109", "Czech Republic"}, {"118", "Czech Republic"}, {"226", "Turkey"}, {"240", "Turkey"}};
    for (const auto& [id, name] : neighbours) {
        const auto list = Neighbours(id);
        EXPECT_NE(std::find(list.begin(), list.end(), name), list.end()) << "C" << id << " lacks " << name;
    }
}

// Each section of a profile by its heading, with its rows' labels and values.
std::map<std::string, std::vector<std::pair<std::string, std::string>>> Sections(const std::string& id) {
    bool zeroPadded = false;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> sections;
    std::string heading;
    for (const auto& line : CrLfLines(TextPart(ReadResource("texts/C" + id + ".txt"), &zeroPadded))) {
        const auto fields = Fields(line);
        if (line.empty() || line[0] == ';' || fields.size() != 2) continue;
        if (line[0] == '\t') sections[heading].emplace_back(fields[0], fields[1]);
        else heading = fields[0];
    }
    return sections;
}

// The countries the World Bank's tables leave out or file under no code
// still show their headline figures (a label may go on with the figure's
// year or its unit).
TEST(Profiles, GiveTheHeadlineFiguresOfCountriesTheWorldBankTablesLack) {
    const std::pair<const char*, const char*> countries[] = {
        {"224", "France"}, {"097", "Norway"}, {"274", "Hong Kong"}, {"051", "Singapore"}, {"141", "Taiwan"}};
    const std::pair<const char*, const char*> figures[] = {
        {"People", "Population"}, {"People", "Population growth"}, {"People", "Life expectancy"},
        {"The economy", "GDP a person"}, {"The economy", "Unemployment"}};
    const std::regex figure("[0-9][0-9,.]*( million| billion|%| years|% a year)?");
    for (const auto& [id, name] : countries) {
        const auto sections = Sections(id);
        for (const auto& [heading, wanted] : figures) {
            const auto rows = sections.count(heading) ? sections.at(heading)
                                                      : std::vector<std::pair<std::string, std::string>>{};
            // "Population", "Population, 2015", "GDP a person, PPP $" but not "Population growth"
            const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
                return row.first == wanted || row.first.rfind(std::string(wanted) + ",", 0) == 0;
            });
            if (found == rows.end()) {
                ADD_FAILURE() << name << " (C" << id << ") has no " << wanted << " under " << heading;
                continue;
            }
            EXPECT_TRUE(std::regex_match(found->second, figure)) << name << ": " << found->first << " " << found->second;
        }
    }
}

// The calendar of each layout, its lines laid out for that layout's panel.
class Calendar : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        bool zeroPadded = false;
        lines = CrLfLines(TextPart(ReadResource(std::string("texts/") + GetParam() + ".txt"), &zeroPadded));
        EXPECT_TRUE(zeroPadded);
        ASSERT_FALSE(lines.empty());
    }
    static std::string SortableDate(const std::string& line) {
        return line.substr(6, 4) + line.substr(3, 2) + line.substr(0, 2);
    }
    std::vector<std::string> lines;
};

// A holiday as a calendar line shows it, and the countries listed with it.
struct ListedHoliday {
    std::string name;
    std::vector<std::string> countries;
    bool continued = false;
};

constexpr std::string_view kContinued = ", continued";

// The one holiday of a calendar line. Its event and note are the two lines
// of the panel, one text: "Name: country, country" (a name too long for
// the panel ends in "…"), "Name, continued: country" on a later page of
// the same list.
ListedHoliday LineHoliday(const std::string& line) {
    std::string text = line.substr(11);
    std::replace(text.begin(), text.end(), '\t', ' ');
    const std::size_t colon = text.find(": ");
    if (colon == std::string::npos) {
        ADD_FAILURE() << "no holiday name in " << line;
        return {};
    }
    ListedHoliday holiday{text.substr(0, colon), ListItems(text.substr(colon + 2))};
    if (holiday.name.ends_with(kContinued)) {
        holiday.name.resize(holiday.name.size() - kContinued.size());
        holiday.continued = true;
    }
    return holiday;
}

TEST_P(Calendar, GivesEachLineADateAndOneOrTwoLinesOfOneHoliday) {
    const std::regex event("(0[1-9]|[12][0-9]|3[01])/(0[1-9]|1[0-2])/[0-9]{4}\t[^\t]+(\t[^\t]+)?");
    for (const auto& line : lines) {
        EXPECT_TRUE(std::regex_match(line, event)) << line;
        std::string text = line.substr(11);
        std::replace(text.begin(), text.end(), '\t', ' ');
        EXPECT_EQ(text.find(": "), text.rfind(": ")) << "two holidays in " << line;
    }
}

// A page ends with a whole country's name, never inside the list; a list
// that goes on names its holiday again on the next page, as continued.
TEST_P(Calendar, EndsEveryPageWithAWholeCountryAndContinuesAListOnTheNext) {
    std::string lastDate;
    ListedHoliday last;
    for (const auto& line : lines) {
        EXPECT_NE(line.back(), ',') << line;
        EXPECT_NE(line.back(), ' ') << line;
        const ListedHoliday holiday = LineHoliday(line);
        if (holiday.continued) {
            EXPECT_EQ(line.substr(0, 10), lastDate) << line;
            EXPECT_EQ(holiday.name, last.name) << line;
        }
        lastDate = line.substr(0, 10);
        last = holiday;
    }
}

TEST_P(Calendar, RunsInDateOrderOverEveryYearFrom1999To2040) {
    std::set<int> years;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        years.insert(std::stoi(lines[i].substr(6, 4)));
        if (i > 0) {
            EXPECT_LE(SortableDate(lines[i - 1]), SortableDate(lines[i])) << lines[i];
        }
    }
    std::set<int> expected;
    for (int year = 1999; year <= 2040; ++year) expected.insert(year);
    EXPECT_EQ(years, expected);
}

TEST_P(Calendar, NamesTheCountriesAsTheNamesTableDoes) {
    std::set<std::string> names;
    for (const auto& country : CountriesFromNamesTable()) names.insert(country.name);
    for (const auto& line : lines)
        for (const auto& country : LineHoliday(line).countries) EXPECT_TRUE(names.count(country)) << line;
}

// The home page and the notes on the sources say how many of the globe's
// countries the calendar covers, as it does.
TEST_P(Calendar, CoversAsManyCountriesAsTheHomePageAndTheSourcesSay) {
    std::set<std::string> globe, covered;
    for (const auto& country : CountriesFromNamesTable()) globe.insert(country.name);
    for (const auto& line : lines)
        for (const auto& country : LineHoliday(line).countries) covered.insert(country);
    const std::string counts = std::to_string(covered.size()) + " of (its|the) " + std::to_string(globe.size()) + " countries";
    EXPECT_TRUE(std::regex_search(AsText(ReadResource("home/index.html")), std::regex("in " + counts)));
    EXPECT_TRUE(std::regex_search(AsText(ReadResource("SOURCES.md")), std::regex(counts)));
}

// Days of fixed date fall on that date every year, whichever calendar the
// holiday data reckons them by: Bangladesh's national days by the Bengali
// calendar, which the data keeps as it was before its revision of 2019.
struct FixedDay {
    const char* country;
    const char* holiday;
    const char* dayAndMonth;
};

void PrintTo(const FixedDay& day, std::ostream* out) { *out << day.holiday << ": " << day.country; }

TEST_P(Calendar, KeepsDaysOfFixedDateOnThatDateEveryYear) {
    const FixedDay days[] = {
        {"Bangladesh", "Language Martyrs' Day", "21/02"}, {"Bangladesh", "Independence Day", "26/03"},
        {"Bangladesh", "Bengali New Year's Day", "14/04"}, {"Bangladesh", "Victory Day", "16/12"},
        {"Bangladesh", "Christmas Day", "25/12"},
    };
    for (const FixedDay& day : days) {
        std::set<int> years;
        for (const auto& line : lines) {
            const ListedHoliday holiday = LineHoliday(line);
            if (holiday.name != day.holiday) continue;
            if (std::find(holiday.countries.begin(), holiday.countries.end(), day.country) == holiday.countries.end()) continue;
            EXPECT_EQ(line.substr(0, 5), day.dayAndMonth) << testing::PrintToString(day) << " on " << line.substr(0, 10);
            years.insert(std::stoi(line.substr(6, 4)));
        }
        EXPECT_EQ(years.size(), 42u) << testing::PrintToString(day);
    }
}

// Bangladesh's feasts that move with the moon show only in the years the
// holiday data dates them, 2016 to 2020, once in each; in the others it
// puts them on one day of the year, which would be wrong.
TEST_P(Calendar, GivesMovingFeastsOnlyInTheYearsTheDataDatesThem) {
    for (const char* feast : {"Buddha's Birthday", "Krishna Janmashtami", "Durga Puja"}) {
        std::multiset<int> years;
        for (const auto& line : lines) {
            const ListedHoliday holiday = LineHoliday(line);
            if (holiday.name == feast && std::count(holiday.countries.begin(), holiday.countries.end(), "Bangladesh"))
                years.insert(std::stoi(line.substr(6, 4)));
        }
        EXPECT_EQ(years, (std::multiset<int>{2016, 2017, 2018, 2019, 2020})) << feast;
    }
}

// A day's events are shown ten seconds each: the longest day, the first of
// May, takes under two and a half minutes.
TEST_P(Calendar, GivesNoDayMoreThanFourteenLines) {
    std::map<std::string, int> perDay;
    for (const auto& line : lines) EXPECT_LE(++perDay[line.substr(0, 10)], 14) << line;
}

// The holiday names are English: none of the words of other languages or the
// misspellings the holiday data once gave them.
TEST_P(Calendar, NamesEveryHolidayInEnglish) {
    const std::regex foreign(
        "D\xED" "a|Fiesta|Espa\xF1" "ola|de la|feiertag|Implanta|Restaura|Rep\xFA" "blica|Holyday|Eeid|Fetr|Id el |"
        "forth day|Ashoura|Tasoua|Mabaas|Shmini|\x92",
        std::regex::icase);
    const std::regex shouted("ANZAC");
    std::set<std::string> names;
    for (const auto& line : lines) names.insert(LineHoliday(line).name);
    for (const auto& name : names) {
        EXPECT_FALSE(std::regex_search(name, foreign)) << name;
        EXPECT_FALSE(std::regex_search(name, shouted)) << name;
    }
    for (const char* expected : {"Labour Day", "Swiss National Day", "Constitution Day", "Republic Day",
                                 "End of Ramadan (Eid al-Fitr)", "Christmas Day"})
        EXPECT_TRUE(names.count(expected)) << expected;
}

// The countries listed with one holiday on one date.
std::set<std::string> Observers(const std::vector<std::string>& lines, const std::string& date,
                                const std::string& event) {
    std::set<std::string> countries;
    for (const auto& line : lines) {
        if (line.rfind(date + "\t", 0) != 0) continue;
        if (const ListedHoliday holiday = LineHoliday(line); holiday.name == event)
            countries.insert(holiday.countries.begin(), holiday.countries.end());
    }
    return countries;
}

struct HolidayDay {
    const char* date;
    const char* event;
    const char* country;
    bool observed;
};

TEST_P(Calendar, GivesEveryDayOfAHolidayOfSeveralDaysItsLine) {
    const HolidayDay days[] = {
        {"02/01/2026", "New Year's Day", "Romania", true},
        {"03/01/2026", "New Year Holiday", "Russia", true},
        {"06/01/2026", "New Year Holiday", "Russia", true},
        {"18/02/2026", "Korean New Year", "South Korea", true},
        {"21/03/2026", "End of Ramadan (Eid al-Fitr)", "Saudi Arabia", true},
        {"21/03/2026", "End of Ramadan (Eid al-Fitr)", "Egypt", true},
        {"21/03/2026", "End of Ramadan (Eid al-Fitr)", "Pakistan", true},
        {"21/03/2026", "End of Ramadan (Eid al-Fitr)", "Bangladesh", true},
        {"21/03/2026", "End of Ramadan (Eid al-Fitr)", "Turkey", true},
        {"29/05/2026", "Feast of the Sacrifice (Eid al-Adha)", "Turkey", true},
        // Turkey's Eid of 2026 ends at noon on the 23rd: the 22nd is its last day.
        {"23/03/2026", "End of Ramadan (Eid al-Fitr)", "Turkey", false},
        {"02/01/2040", "New Year Holiday", "Russia", true},
    };
    for (const HolidayDay& day : days)
        EXPECT_EQ(Observers(lines, day.date, day.event).count(day.country), day.observed ? 1u : 0u)
            << day.date << " " << day.event << " " << day.country;
}

TEST_P(Calendar, ListsNewYearsDayOf2000) {
    EXPECT_FALSE(Observers(lines, "01/01/2000", "New Year's Day").empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, Calendar, testing::Values("TDATA", "TDATA800", "TDATA1024"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace assets
