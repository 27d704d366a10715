// The zone table as the saver and the settings dialog read it, and the
// bounded reading of packed records.
#include "time/time_zones.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "time/resource_table.h"

namespace {

// Reads the whole zone table through ForEachTimeZone and checks it against itself: the offset
// stored with a zone must match the one written in its name. The other tests run RecordReader over
// small byte arrays and a missing table, where a read that lacks data must return false rather
// than pass the end.
struct Zone {
    int index;
    int minutes;
    std::string name;
};

std::vector<Zone> AllZones() {
    std::vector<Zone> zones;
    ForEachTimeZone([&](int index, int minutes, const char* name) { zones.push_back({index, minutes, name}); });
    return zones;
}

// "(GMT-03:30) ..." gives -210.
int MinutesInName(const std::string& name) {
    char sign = 0;
    int hours = 0, minutes = 0;
    // The sign is read apart because it covers the minutes too: -3 hours plus 30 minutes would
    // give -150. A name of another form gives 9999, far more than the 1440 minutes of a day.
    if (std::sscanf(name.c_str(), "(GMT%c%d:%d)", &sign, &hours, &minutes) != 3) return 9999;
    return (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
}

TEST(TimeZoneTable, ListsTheFirstFiftyOneZonesInOrderThenTheOthers) {
    const std::vector<Zone> zones = AllZones();
    // zones[50] is read below, so a short table must stop the test here.
    ASSERT_GT(zones.size(), 51u);
    for (size_t i = 0; i < zones.size(); ++i) {
        EXPECT_EQ(zones[i].index, int(i));
        EXPECT_EQ(zones[i].minutes, MinutesInName(zones[i].name)) << zones[i].name;
    }
    EXPECT_EQ(zones[0].name, "(GMT-12:00) Eniwetok, Kwajalein");
    EXPECT_EQ(zones[20].name, "(GMT+00:00) Greenwich Mean Time; Dublin, Edinburgh, London");
    EXPECT_EQ(zones[21].name, "(GMT+00:00) Monrovia, Casablanca ");
    EXPECT_EQ(zones[50].name, "(GMT+12:00) Wellington, Auckland");
}

TEST(RecordReader, ReadsSignedLittleEndianShortsAndTexts) {
    const BYTE data[] = {0x2C, 0xFE, 'A', 'b', 0, 0xFF, 0xFF};
    RecordReader reader(data, sizeof data);
    int value = 0;
    const char* text = nullptr;
    ASSERT_TRUE(reader.ReadShort(value));
    // The bytes 2C FE make FE2C, low byte first: 65068 - 65536 = -468.
    EXPECT_EQ(value, -468);
    ASSERT_TRUE(reader.ReadText(text));
    EXPECT_STREQ(text, "Ab");
    ASSERT_TRUE(reader.ReadShort(value));
    EXPECT_EQ(value, kEndOfTable);
    // All seven bytes are used up: two for the number, three for the text with its NUL, two for
    // the end mark.
    EXPECT_FALSE(reader.ReadShort(value));
    EXPECT_FALSE(reader.ReadText(text));
}

TEST(RecordReader, StopsAtTheEndOfTruncatedRecords) {
    const BYTE halfShort[] = {0x10};
    int value = 0;
    EXPECT_FALSE(RecordReader(halfShort, sizeof halfShort).ReadShort(value));

    // A name the table cuts off before its NUL is not read past the end.
    const BYTE unterminated[] = {'P', 'a', 'r'};
    const char* text = nullptr;
    EXPECT_FALSE(RecordReader(unterminated, sizeof unterminated).ReadText(text));

    EXPECT_FALSE(RecordReader(nullptr, 0).ReadText(text));
}

TEST(LockedResourceTable, MissingTableIsNotLocked) {
    LockedResourceTable table("kNO_SUCH_TABLE");
    EXPECT_FALSE(table.IsLocked());
    int value = 0;
    // A reader made from a table that is not locked must act as an empty one.
    EXPECT_FALSE(RecordReader(table).ReadShort(value));
}

}  // namespace
