// The globe pictures as JPEG files, and the marker table drawn from the
// same projection: each visible marker sits on the disc and on its own
// country, and every country shows in some picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <jpeglib.h>

#include <array>
#include <string>
#include <vector>

#include "asset_files.h"
#include "support/case_names.h"

namespace assets {
namespace {

// Tests the 32 globe JPEGs and the table of marker positions against each other. For each picture,
// ReadLayout walks the file's segments to judge its encoding, while DecodeRgb unpacks the pixels
// through libjpeg to judge what is seen. The MarkerTable fixture loads the position table afresh
// for each test, and At turns a picture and a country index into a pair of pixel coordinates.
// Those pairs are then held against the disc, against Project applied to the points from
// MarkerPoints, and against the pixel maps from CountryMaps. All these sources must keep the same
// picture numbers and country order, or the comparisons mean nothing.
constexpr int kPictures = 32;
constexpr int kCountries = 63;
constexpr int kSize = 312;

// Builds the parameters for the picture suite. The number is padded to two digits, so picture 7
// gives globe/globe07.jpg.
std::vector<std::string> GlobeFiles() {
    std::vector<std::string> files;
    for (int picture = 0; picture < kPictures; ++picture) {
        char name[32];
        std::snprintf(name, sizeof name, "globe/globe%02d.jpg", picture);
        files.push_back(name);
    }
    return files;
}

// The defaults are all values the picture test rejects, so a file that ReadLayout gives up on
// early fails its expectations instead of slipping through.
struct JpegLayout {
    bool jfif101At150Dpi = false;
    bool baseline = false;
    int width = 0, height = 0, components = 0;
    std::array<int, 3> sampling{};
    int quantisationTables = 0;
    int huffmanTables = 0;
    bool endsWithEoi = false;
};

// JPEG stores the high byte first: 0x01 0x38 gives 256 + 56 = 312. The at() calls check the
// bounds, so the helper needs no check of its own.
int BigEndian16(const Bytes& bytes, std::size_t at) { return bytes.at(at) << 8 | bytes.at(at + 1); }

JpegLayout ReadLayout(const Bytes& file) {
    JpegLayout layout;
    // Four bytes are the least that hold the start marker FF D8 and the end marker FF D9, which
    // the next line reads from the tail.
    if (file.size() < 4 || file[0] != 0xFF || file[1] != 0xD8) return layout;
    layout.endsWithEoi = file[file.size() - 2] == 0xFF && file[file.size() - 1] == 0xD9;
    std::size_t at = 2;
    while (at + 4 <= file.size() && file[at] == 0xFF) {
        const int marker = file[at + 1];
        const std::size_t length = static_cast<std::size_t>(BigEndian16(file, at + 2));
        // A segment's length counts its own two bytes but not the two of the marker. A segment at
        // 20 with length 67 has its body at 24 and ends at 89, leaving 65 bytes of content.
        const std::size_t body = at + 4, end = at + 2 + length;
        if (end > file.size()) break;
        // Length 16 covers the length field, the five identifier bytes, version, unit, two
        // densities and the thumbnail size, so reads up to body + 11 stay inside the segment. The
        // identifier is compared with an explicit length of 5 because its last byte is a NUL. Unit
        // 1 means dots per inch.
        if (marker == 0xE0 && length >= 16)
            layout.jfif101At150Dpi = std::string(file.begin() + body, file.begin() + body + 5) ==
                                         std::string("JFIF\0", 5) &&
                                     file[body + 5] == 1 && file[body + 6] == 1 && file[body + 7] == 1 &&
                                     BigEndian16(file, body + 8) == 150 && BigEndian16(file, body + 10) == 150;
        // One segment may hold several tables, so tables are counted, not segments. The high half
        // of a table's first byte tells the entry size: 0 means 64 one-byte entries, anything else
        // 64 two-byte ones. Two one-byte tables fill 130 bytes and count as 2.
        if (marker == 0xDB)
            for (std::size_t t = body; t < end; t += 1 + ((file[t] >> 4) ? 128 : 64)) ++layout.quantisationTables;
        // Each Huffman table is one class and number byte, 16 counts, then as many symbols as the
        // counts add up to. A table with 12 symbols therefore takes 29 bytes, and the next one may
        // follow in the same segment.
        if (marker == 0xC4)
            for (std::size_t t = body; t + 17 <= end;) {
                std::size_t symbols = 0;
                for (int i = 1; i <= 16; ++i) symbols += file[t + i];
                t += 17 + symbols;
                ++layout.huffmanTables;
            }
        // Only the baseline frame header has marker C0. A progressive picture uses another marker,
        // which leaves the size and component fields at zero. Height is stored before width.
        if (marker == 0xC0) {
            layout.baseline = file[body] == 8;
            layout.height = BigEndian16(file, body + 1);
            layout.width = BigEndian16(file, body + 3);
            layout.components = file[body + 5];
            // Each component takes three bytes, with the sampling factors in the middle one, hence
            // the start at body + 7 and the step of 3. The limit of 3 is the size of the array.
            for (int c = 0; c < 3 && c < layout.components; ++c) layout.sampling[c] = file[body + 7 + 3 * c];
        }
        // Compressed picture data follows the scan header and is not a chain of segments with
        // lengths, so the walk has to stop here.
        if (marker == 0xDA) break;
        at = end;
    }
    return layout;
}

std::vector<std::uint8_t> DecodeRgb(const Bytes& file, int* width, int* height) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before jpeg_create_decompress, since libjpeg reports
    // through it from then on.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header chooses a default output form, so RGB has to be set after it. It must also
    // come before jpeg_start_decompress, which fixes the output size that the buffer below is
    // measured by.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(*width) * *height * 3);
    // Each read advances output_scanline, so the row pointer is worked out anew every time. All
    // rows must be read before jpeg_finish_decompress.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(info.output_scanline) * *width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return rgb;
}

class GlobePicture : public testing::TestWithParam<std::string> {};

TEST_P(GlobePicture, IsABaselineJfifPictureOfTheStoredForm) {
    const Bytes file = ReadResource(GetParam());
    EXPECT_GE(file.size(), 10u * 1024);
    EXPECT_LE(file.size(), 19u * 1024);
    const JpegLayout layout = ReadLayout(file);
    EXPECT_TRUE(layout.jfif101At150Dpi);
    EXPECT_TRUE(layout.baseline);
    EXPECT_EQ(layout.width, kSize);
    EXPECT_EQ(layout.height, kSize);
    EXPECT_EQ(layout.components, 3);
    // The high half of each byte is the horizontal factor and the low half the vertical one:
    // brightness is kept at full size, and both colour components at half the width and height.
    EXPECT_EQ(layout.sampling, (std::array<int, 3>{0x22, 0x11, 0x11}));
    EXPECT_EQ(layout.quantisationTables, 2);
    EXPECT_EQ(layout.huffmanTables, 4);
    EXPECT_TRUE(layout.endsWithEoi);
}

TEST_P(GlobePicture, ShowsALitBallOnBlack) {
    int width = 0, height = 0;
    const auto rgb = DecodeRgb(ReadResource(GetParam()), &width, &height);
    // These must be assertions that stop the test, because the fixed pixel positions below reach
    // up to 309.
    ASSERT_EQ(width, kSize);
    ASSERT_EQ(height, kSize);
    auto level = [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        return rgb[at] + rgb[at + 1] + rgb[at + 2];
    };
    // The sum of three channels may reach 23, which leaves the black corners some room for JPEG's
    // lossy rounding.
    for (const auto& [x, y] : {std::pair{2, 2}, {309, 2}, {2, 309}, {309, 309}}) EXPECT_LT(level(x, y), 24);
    EXPECT_GT(level(156, 156), 60);
    EXPECT_GT(level(100, 100), level(220, 220)) << "lit from the upper left";
}

INSTANTIATE_TEST_SUITE_P(Resources, GlobePicture, testing::ValuesIn(GlobeFiles()), testing_support::ByCaseName());

struct Marker {
    int x, y;
    // Either coordinate at -1 hides the marker. The disc test separately insists that both are -1
    // together, so a half-hidden entry cannot pass unnoticed.
    bool Visible() const { return x != -1 && y != -1; }
};

class MarkerTable : public testing::Test {
protected:
    void SetUp() override {
        table = ReadResource("tables/kCOUNTRY_POSITIONS.bin");
        // 32 pictures times 63 countries times 4 bytes make 8064. A failed assertion in SetUp
        // keeps the test body from running, so At is not used on a table of another size.
        ASSERT_EQ(table.size(), 8064u);
    }
    // Entries run country by country within a picture. Picture 2, country 5 is entry 131, at byte
    // 524: x first, then y, both signed so that -1 can be stored.
    Marker At(int picture, int country) const {
        const std::size_t at = (static_cast<std::size_t>(picture) * kCountries + country) * 4;
        return {Int16At(table, at), Int16At(table, at + 2)};
    }
    Bytes table;
};

TEST_F(MarkerTable, PutsEveryVisibleMarkerWhollyOnTheDisc) {
    // The reach is just over 2.83, the distance to the corner pixel two across and two down. At x
    // = 156 a marker at y = 300 gives about 147.4 and passes, while y = 301 gives 148.4 and fails.
    constexpr double kCentre = kSize / 2.0, kRadius = 148.0, kMarkerReach = 2.9;
    for (int p = 0; p < kPictures; ++p)
        for (int i = 0; i < kCountries; ++i) {
            const Marker m = At(p, i);
            if (m.x == -1 || m.y == -1) {
                EXPECT_TRUE(m.x == -1 && m.y == -1) << "picture " << p << " country " << i;
                continue;
            }
            // The centre 156.0 is the edge between pixels 155 and 156, so half a pixel is added to
            // measure from the middle of the marker's pixel.
            const double dx = m.x + 0.5 - kCentre, dy = m.y + 0.5 - kCentre;
            EXPECT_LE(std::sqrt(dx * dx + dy * dy) + kMarkerReach, kRadius) << "picture " << p << " country " << i;
        }
}

// Each country's marker point as latitude and longitude, by table index.
std::vector<std::array<double, 2>> MarkerPoints() {
    const std::string text = AsText(ReadTestData("marker_points.txt"));
    std::vector<std::array<double, 2>> points;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t used = 0;
        const double lat = std::stod(text.substr(at), &used);
        at += used;
        const double lon = std::stod(text.substr(at), &used);
        // Whatever follows the longitude on a line is skipped. Every record, the last included,
        // must end with a newline, because the next one is taken to start right after it.
        at = text.find('\n', at + used) + 1;
        points.push_back({lat, lon});
    }
    return points;
}

// Picture p looks at longitude -165 + 11.25 p from 18 degrees north.
struct Projected {
    double x, y;
    bool facing;
};

// An orthographic projection: the point on a unit sphere is split into parts to the east, to the
// north and towards the viewer. Latitude 18, longitude -165 in picture 0 gives 0, 0 and 1, the
// middle of the disc at 156, 156. The longitude difference needs no wrapping, as sine and cosine
// repeat.
Projected Project(const std::array<double, 2>& point, int picture) {
    constexpr double kDegree = 3.14159265358979323846 / 180;
    const double lat = point[0] * kDegree, dlon = (point[1] - (-165.0 + 11.25 * picture)) * kDegree;
    const double phi = 18.0 * kDegree;
    const double east = std::cos(lat) * std::sin(dlon);
    const double north = std::cos(phi) * std::sin(lat) - std::sin(phi) * std::cos(lat) * std::cos(dlon);
    const double facing = std::sin(phi) * std::sin(lat) + std::cos(phi) * std::cos(lat) * std::cos(dlon);
    // North is subtracted because y grows downwards. Points on the far side get coordinates on the
    // disc as well, and only the facing flag tells them apart.
    return {kSize / 2.0 + 148.0 * east, kSize / 2.0 - 148.0 * north, facing > 0};
}

// The globe turns when the pointer is in its left or right 48 columns; a
// marker (drawn 2 pixels either side of its own) stays clear of both.
TEST_F(MarkerTable, ShowsEachMarkerAtItsProjectedPointClearOfTheTurningStrips) {
    const auto points = MarkerPoints();
    ASSERT_EQ(points.size(), static_cast<std::size_t>(kCountries));
    for (int p = 0; p < kPictures; ++p)
        for (int i = 0; i < kCountries; ++i) {
            const Marker m = At(p, i);
            if (!m.Visible()) continue;
            const Projected point = Project(points[i], p);
            EXPECT_TRUE(point.facing) << "picture " << p << " country " << i;
            // The pixel that contains a point has its middle at most 0.5 away. A projected x of
            // 200.3 accepts pixel 200, whose middle is 200.5, but not 199. The 1e-9 absorbs
            // floating-point error.
            EXPECT_NEAR(m.x + 0.5, point.x, 0.5 + 1e-9) << "picture " << p << " country " << i;
            EXPECT_NEAR(m.y + 0.5, point.y, 0.5 + 1e-9) << "picture " << p << " country " << i;
            // Together the two limits let x run from 50 to 261.
            EXPECT_GE(m.x - 2, 48) << "picture " << p << " country " << i;
            EXPECT_LT(m.x + 2, kSize - 48) << "picture " << p << " country " << i;
        }
}

TEST_F(MarkerTable, ShowsEveryCountryInSomePicture) {
    for (int i = 0; i < kCountries; ++i) {
        int shown = 0;
        for (int p = 0; p < kPictures; ++p) shown += At(p, i).Visible();
        EXPECT_GT(shown, 0) << "country " << i;
    }
}

TEST_F(MarkerTable, GivesTheTwoUnitedStatesRecordsTwoPlaces) {
    int both = 0;
    for (int p = 0; p < kPictures; ++p) {
        const Marker pacific = At(p, 0), contiguous = At(p, 60);
        if (!pacific.Visible() || !contiguous.Visible()) continue;
        ++both;
        EXPECT_GT(std::abs(pacific.x - contiguous.x) + std::abs(pacific.y - contiguous.y), 20) << p;
    }
    // Without this the distance check could pass by never comparing a pair.
    EXPECT_GT(both, 0);
    EXPECT_TRUE(At(0, 0).Visible()) << "the Pacific view shows the first record";
}

TEST_F(MarkerTable, MovesMarkersNearTheEquatorLeftAsThePictureNumberRises) {
    const int algeria = 1, brazil = 7, india = 24, kenya = 32;
    for (int country : {algeria, brazil, india, kenya})
        for (int p = 0; p < kPictures; ++p) {
            // The remainder joins picture 31 to picture 0, which is one more step of 11.25
            // degrees: 183.75 goes on to 195, the same as -165.
            const Marker now = At(p, country), next = At((p + 1) % kPictures, country);
            if (now.Visible() && next.Visible()) {
                EXPECT_LT(next.x, now.x) << "country " << country << " picture " << p;
            }
        }
}

// The countries each picture shows, pixel by pixel: the lowest table index
// of the country (both United States records give 0), 255 for none. Stored
// as (count, value) byte pairs, row after row, picture after picture.
std::vector<std::vector<std::uint8_t>> CountryMaps() {
    const Bytes runs = ReadTestData("globe_countries.rle");
    std::vector<std::vector<std::uint8_t>> maps(kPictures);
    std::size_t at = 0;
    for (auto& map : maps)
        while (map.size() < static_cast<std::size_t>(kSize) * kSize && at + 1 < runs.size()) {
            // Two integers choose the count and value form of insert, so the bytes 3, 24 append
            // three pixels of country 24. A run that crossed into the next picture would make this
            // map too long, which the size assertion in the test below catches.
            map.insert(map.end(), runs[at], runs[at + 1]);
            at += 2;
        }
    EXPECT_EQ(at, runs.size());
    return maps;
}

TEST_F(MarkerTable, PutsEveryVisibleMarkerOnItsOwnCountry) {
    const auto maps = CountryMaps();
    for (int p = 0; p < kPictures; ++p) {
        ASSERT_EQ(maps[p].size(), static_cast<std::size_t>(kSize) * kSize);
        for (int i = 0; i < kCountries; ++i) {
            const Marker m = At(p, i);
            if (!m.Visible()) continue;
            // The maps know one United States, under index 0, so the second record at index 60 is
            // looked up as 0.
            const int country = i == 60 ? 0 : i;
            EXPECT_EQ(maps[p][static_cast<std::size_t>(m.y) * kSize + m.x], country)
                << "picture " << p << " country " << i << " at " << m.x << "," << m.y;
        }
    }
}

}  // namespace
}  // namespace assets
