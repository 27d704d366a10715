// quorvane-shot run as a user runs it: any screen size, and the profile key
// that turns filling the screen off.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/temporary_folder.h"
#include "support/test_support.h"

namespace {

std::filesystem::path InConfigHome(const char* name) {
    return std::filesystem::path(testing_support::ConfigHome()) / name;
}

int ExitStatus(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the tool with OPTIONS and STEPS into shot.png; its exit status.
int RunShot(const std::string& options, const std::string& steps) {
    std::filesystem::remove(InConfigHome("shot.png"));
    return ExitStatus(std::string(QUORVANE_SHOT) + " " + options + " --steps '" + steps + "' --out " +
                      InConfigHome("shot.png").string() + " 2>/dev/null");
}

QImage Picture(const char* name) { return QImage(QString::fromStdString(InConfigHome(name).string())); }

QImage Shoot(const std::string& options) {
    EXPECT_EQ(RunShot(options, "wait 200"), 0) << options;
    return Picture("shot.png");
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

// The dialogs' light grey: how much of a picture a dialog covers.
int DialogGreyPixels(const QImage& picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == qRgb(192, 192, 192);
    return count;
}

constexpr int kAboutBoxArea = 10000;  // the box covers far more pixels than this

// The logo opens the About box, whose modal loop runs the steps after it:
// a shot of the box, then Escape closes it and the script goes on without.
TEST(ShotToolModalTest, StepsAfterOneThatOpensADialogRunInsideIt) {
    std::string about = InConfigHome("about.png").string();
    ASSERT_EQ(RunShot("", "click left 100 50; shot " + about + "; key escape; wait 200"), 0);
    EXPECT_GT(DialogGreyPixels(Picture("about.png")) - DialogGreyPixels(Picture("shot.png")), kAboutBoxArea);
}

TEST(ShotToolModalTest, AScriptEndingInsideADialogShowsIt) {
    ASSERT_EQ(RunShot("", "click left 100 50"), 0);
    EXPECT_GT(DialogGreyPixels(Picture("shot.png")), kAboutBoxArea);
}

// A wait that would take far longer than allowed: the tool stops, writes the
// screen as the steps before left it, and says so in its status.
TEST(ShotToolLimitTest, StopsAtItsTimeLimitAndWritesWhatItHas) {
    EXPECT_EQ(RunShot("--limit 1", "wait 100; wait 999999999"), 124);
    EXPECT_FALSE(Picture("shot.png").isNull());
}

TEST(ShotToolOptionsTest, RefusesASettingWithoutAKey) {
    std::string command = std::string(QUORVANE_SHOT) + " --set =1 --out /dev/null 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

TEST(ShotToolOptionsTest, HelpPrintsTheUsageAndSucceeds) {
    std::string out = InConfigHome("help.txt").string();
    ASSERT_EQ(ExitStatus(std::string(QUORVANE_SHOT) + " --help >" + out), 0);
    std::ifstream help(out);
    std::string first;
    std::getline(help, first);
    EXPECT_EQ(first.rfind("usage: quorvane-shot", 0), 0u) << first;
}

// Without --profile-dir the tool makes a profile folder under TMPDIR for
// the run, and takes it away however the run ends.
struct ProfileFolderCase {
    const char* name;
    const char* steps;
    int status;
};

class ShotToolProfileFolderTest : public ::testing::TestWithParam<ProfileFolderCase> {};

TEST_P(ShotToolProfileFolderTest, LeavesNoProfileFolderBehind) {
    const ProfileFolderCase& c = GetParam();
    testing_support::TemporaryFolder temporary("quorvane-shot-tmp");
    std::string command = "TMPDIR=" + temporary.Path().string() + " " + QUORVANE_SHOT + " --limit 1 --steps '" +
                          c.steps + "' --out " + (temporary.Path() / "shot.png").string() + " 2>/dev/null";
    ASSERT_EQ(ExitStatus(command), c.status);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temporary.Path()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"shot.png"});
}

INSTANTIATE_TEST_SUITE_P(Ends, ShotToolProfileFolderTest,
                         ::testing::Values(ProfileFolderCase{"Finished", "wait 100", 0},
                                           ProfileFolderCase{"AtTheTimeLimit", "wait 100; wait 999999999", 124}),
                         testing_support::ByCaseName());

// Never a shared folder in its place, whose profile another run would read.
TEST(ShotToolProfileFolderFailureTest, EndsWhenItCannotMakeAProfileFolder) {
    testing_support::TemporaryFolder temporary("quorvane-shot-tmp");
    std::string notAFolder = (temporary.Path() / "plain-file").string();
    std::ofstream(notAFolder) << "x";
    std::string out = (temporary.Path() / "shot.png").string();
    EXPECT_EQ(ExitStatus("TMPDIR=" + notAFolder + " " + QUORVANE_SHOT + " --out " + out + " 2>/dev/null"), 1);
    EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
