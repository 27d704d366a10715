// quorvane-shot run as a user runs it: any screen size, and the profile key
// that turns filling the screen off.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/case_names.h"
#include "support/test_support.h"

namespace {

QImage Shoot(const std::string& options) {
    std::filesystem::path out = std::filesystem::path(testing_support::ConfigHome()) / "shot.png";
    std::filesystem::remove(out);
    std::string command = std::string(QUORVANE_SHOT) + " " + options + " --steps 'wait 200' --out " + out.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return QImage(QString::fromStdString(out.string()));
}

constexpr QRgb kRed = qRgb(208, 0, 32);

struct ShotCase {
    const char* name;
    const char* options;
    int lineRow;       // a row of the canvas's 2-pixel bottom line
    int aboveTheLine;  // a row just above it
    int besideColumn;  // a column just left of the canvas
};

class ShotToolTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ShotToolTest, DrawsTheCanvasWhereTheKeySays) {
    const ShotCase& c = GetParam();
    QImage shot = Shoot(c.options);
    ASSERT_EQ(shot.size(), QSize(3840, 2160));
    EXPECT_EQ(shot.pixel(1920, c.lineRow), kRed);
    EXPECT_NE(shot.pixel(1920, c.aboveTheLine), kRed);
    EXPECT_EQ(shot.pixel(c.besideColumn, c.lineRow), qRgb(0, 0, 0));
}

// Filling, the 1024×768 canvas becomes 2880×2160 from x = 480; off, it lies
// in the middle one to one, from (1408, 696).
INSTANTIATE_TEST_SUITE_P(
    Keys, ShotToolTest,
    ::testing::Values(ShotCase{"FillsByDefault", "--screen 3840x2160", 2159, 2159 - 7, 479},
                      ShotCase{"OneToOneWhenOff", "--screen 3840x2160 --set FillScreen=0", 696 + 767, 696 + 765, 1407}),
    testing_support::ByCaseName());

TEST(ShotToolOptionsTest, RefusesASettingWithoutAKey) {
    std::string command = std::string(QUORVANE_SHOT) + " --set =1 --out /dev/null 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
