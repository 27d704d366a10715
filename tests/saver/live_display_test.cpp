// The live display: the animation timer and its states, the pointer's
// threshold, hovering and clicking countries, spinning, holding, the
// advertisement's first tick and the clocks' picker band.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "resources/resource_ids.h"
#include "saver_fixture.h"

namespace {

// Simulated pointer, button, key and clock input drives a running saver, and the tests read the
// outcome from its state, globe frame, cursor and panels. The input helpers deliver pending
// messages before they return, so the next line already sees the effect. Tests often move the
// pointer once before they act, because the first move merely records where it is. Frames are
// compared modulo 32, since the globe's pictures go round.
class LiveDisplayTest : public RunningSaverTest<FullScreenSaverWindow> {
protected:
    void Move(int x, int y) {
        platform::sim::MovePointer(x, y);
        platform::sim::DeliverPending();
    }
    // Press moves the pointer first. Where a test has already moved to the same point, that move
    // covers no distance, so a change of state comes from the button alone.
    void Press(int x, int y) {
        Move(x, y);
        platform::sim::PressButton(WM_LBUTTONDOWN);
        platform::sim::DeliverPending();
    }
    void Release() {
        platform::sim::ReleaseButton(WM_LBUTTONUP);
        platform::sim::DeliverPending();
    }
    // The first visible country of the current frame, in screen coordinates
    // (the 800×600 layout has its origin at (0, 0)).
    bool VisibleCountry(int& index, CPoint& screen) const {
        for (int i = 0; i < 63; ++i) {
            CPoint marker = m_saver->Globe().CountryPosition(i);
            // Markers are relative to the globe, whose corner is at (212, 178) here: a marker at
            // (100, 50) is at (312, 228) on the screen.
            CPoint at(212 + marker.x, 178 + marker.y);
            // A coordinate of -1 marks a country not shown in this frame. The zone is checked too,
            // because a press on the globe's side strips spins it instead of choosing a country.
            if (marker.x != -1 && marker.y != -1 && m_saver->Globe().HitZone(at) == HitGlobe) {
                index = i;
                screen = at;
                return true;
            }
        }
        // Both outputs are left unset here, so callers must check the result before using them.
        return false;
    }

};

TEST_F(LiveDisplayTest, StartsAnimatingWithThePointerHiddenOneFrameEvery100Ms) {
    EXPECT_EQ(m_saver->State(), DisplayState::Animating);
    EXPECT_EQ(platform::sim::CurrentCursor(), nullptr);
    int frame = m_saver->Globe().GetFrame();
    platform::sim::RunFor(1000);
    // Ten steps of 100 ms, wrapping at 32: from frame 27 the globe arrives at 5.
    EXPECT_EQ(m_saver->Globe().GetFrame(), (frame + 10) % 32);
}

TEST_F(LiveDisplayTest, FirstMoveOnlyRecordsThePointerAndJitterDoesNotHold) {
    Move(400, 300);
    EXPECT_EQ(m_saver->State(), DisplayState::Animating);
    // Three pixels off on both axes is about 4.2 in a straight line and still no movement, while
    // four along one axis is: the axes are judged separately, from the recorded point (400, 300).
    Move(403, 297);
    EXPECT_EQ(m_saver->State(), DisplayState::Animating);
    Move(404, 300);
    EXPECT_EQ(m_saver->State(), DisplayState::Held);
    EXPECT_EQ(platform::sim::CurrentCursor(), LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(LiveDisplayTest, CreepingMovesAddUpToAMovement) {
    Move(400, 300);
    // These moves are one pixel each. If a small move replaced the recorded point, the distance
    // would stay at 1 and the display would never be held.
    for (int x = 401; x <= 403; ++x) {
        Move(x, 300);
        EXPECT_EQ(m_saver->State(), DisplayState::Animating) << x;
    }
    Move(404, 300);
    EXPECT_EQ(m_saver->State(), DisplayState::Held);
}

TEST_F(LiveDisplayTest, HeldDisplayStopsTheGlobeAndResumesAfter20Point1Seconds) {
    Move(700, 20);
    Move(720, 20);
    int frame = m_saver->Globe().GetFrame();
    // After 20 s the hold has one 100 ms tick left. That tick both resumes the animation and steps
    // the globe, hence frame + 1.
    platform::sim::RunFor(20000);
    EXPECT_EQ(m_saver->Globe().GetFrame(), frame);
    EXPECT_EQ(m_saver->State(), DisplayState::Held);
    platform::sim::RunFor(100);
    EXPECT_EQ(m_saver->State(), DisplayState::Animating);
    EXPECT_EQ(m_saver->Globe().GetFrame(), (frame + 1) % 32);
    EXPECT_EQ(platform::sim::CurrentCursor(), nullptr);
}

TEST_F(LiveDisplayTest, HoveringNamesTheCountryAndLeavingTheGlobeClearsIt) {
    Move(700, 20);
    Move(720, 20);  // held: the globe stands still
    int country;
    CPoint at;
    ASSERT_TRUE(VisibleCountry(country, at)) << "the shipped tables show a country in every frame";
    Move(at.x, at.y);
    EXPECT_EQ(m_saver->Country().Name(), m_saver->Globe().CountryName(country));
    // Two empty names would pass the comparison above, so the name must also have text.
    EXPECT_FALSE(m_saver->Country().Name().IsEmpty());
    Move(700, 20);
    EXPECT_TRUE(m_saver->Country().Name().IsEmpty());
}

TEST_F(LiveDisplayTest, ClickingAPointedCountryShowsItAndHoldingEndsHidingIt) {
    Move(700, 20);
    Move(720, 20);
    int country;
    CPoint at;
    ASSERT_TRUE(VisibleCountry(country, at));
    Press(at.x, at.y);
    Release();
    EXPECT_EQ(m_saver->Country().Name(), m_saver->Globe().CountryName(country));
    // A full hold counted from the click, as no simulated time passes between the click and this
    // run.
    platform::sim::RunFor(20100);
    EXPECT_TRUE(m_saver->Country().Name().IsEmpty());
    EXPECT_EQ(m_saver->State(), DisplayState::Animating);

    platform::sim::PressKey('A');
    platform::sim::DeliverPending();
    EXPECT_TRUE(EndedWithStatusZero());
}

TEST_F(LiveDisplayTest, SpinStepsAtOnceAfter1Point1SecondsThenEvery100Ms) {
    Move(215, 300);
    // The frame is read before the button goes down, because the press itself makes the first
    // step.
    int frame = m_saver->Globe().GetFrame();
    Press(215, 300);  // the globe's left strip
    EXPECT_EQ(m_saver->Globe().GetFrame(), (frame + 1) % 32);
    EXPECT_EQ(m_saver->State(), DisplayState::Spinning);
    EXPECT_EQ(platform::sim::CurrentCursor(),
              LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(IDC_SPIN_FORWARD)));
    // With the mouse captured, the window still gets the button's release when the pointer has
    // left it.
    EXPECT_EQ(GetCapture(), m_handle);
    // One millisecond short of the 1.1 s wait there is no second step; the next millisecond brings
    // it, and 300 ms more add three, five in all.
    platform::sim::RunFor(1099);
    EXPECT_EQ(m_saver->Globe().GetFrame(), (frame + 1) % 32);
    platform::sim::RunFor(1);
    EXPECT_EQ(m_saver->Globe().GetFrame(), (frame + 2) % 32);
    platform::sim::RunFor(300);
    EXPECT_EQ(m_saver->Globe().GetFrame(), (frame + 5) % 32);
    Release();
    EXPECT_EQ(m_saver->State(), DisplayState::Held);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(LiveDisplayTest, RightStripSpinsBackwardWithItsOwnCursor) {
    Move(520, 300);
    int frame = m_saver->Globe().GetFrame();
    Press(520, 300);
    // Adding 31 modulo 32 is one step back without going negative: frame 0 becomes 31.
    EXPECT_EQ(m_saver->Globe().GetFrame(), (frame + 31) % 32);
    EXPECT_EQ(platform::sim::CurrentCursor(),
              LoadCursor(GetProgramInstance(), MAKEINTRESOURCE(IDC_SPIN_BACKWARD)));
    Release();
}

TEST_F(LiveDisplayTest, TheTickThatStartsTheAdvertisementDoesNotStepTheGlobe) {
    // The third minute tick (at 180 s) counts the third idle minute and its
    // tour holds the display for 20.1 s; the animation tick that ends the hold
    // starts the advertisement instead of stepping the globe.
    platform::sim::RunFor(200000);
    // The hold lasts until 180 + 20.1 = 200.1 s, so at 200 s the advertisement is still one tick
    // away.
    ASSERT_FALSE(m_saver->Advertisement().IsVisible());
    int frame = m_saver->Globe().GetFrame();
    platform::sim::RunFor(100);
    EXPECT_TRUE(m_saver->Advertisement().IsVisible());
    EXPECT_EQ(m_saver->Globe().GetFrame(), frame);
    platform::sim::RunFor(2 * 60000);
    EXPECT_FALSE(m_saver->Advertisement().IsVisible()) << "the advertisement stays two minutes";
}

TEST_F(LiveDisplayTest, ClickOnTheLocalClockHoldsAndOutsideAClocksBandDoesNothing) {
    CRect local = m_saver->Clocks().Clock(4).GetBounds();
    // The pointer is placed first, so it is the click and not a movement that holds the display.
    // An editing clock of -1 means that no picker was opened.
    Move(local.left + 5, local.top + 30);
    Press(local.left + 5, local.top + 30);
    EXPECT_EQ(m_saver->State(), DisplayState::Held);
    EXPECT_EQ(m_saver->Clocks().EditingClock(), -1);
    Release();
}

TEST_F(LiveDisplayTest, ClickInsideAClockButAboveItsBandChangesNothing) {
    CRect clock = m_saver->Clocks().Clock(0).GetBounds();
    Move(clock.left + 5, clock.top + 1);
    Press(clock.left + 5, clock.top + 1);
    // The pointer was already at this point, so staying in Animating shows that the click itself
    // has no effect here.
    EXPECT_EQ(m_saver->State(), DisplayState::Animating);
    EXPECT_EQ(m_saver->Clocks().EditingClock(), -1);
    Release();
}

// The profile cannot take the chosen city (read-only): the saver says so,
// naming the file, shows the city for this run and goes on; a key still
// ends it.
TEST_F(LiveDisplayTest, ACityThatCannotBeStoredIsReportedAndTheSaverGoesOn) {
    // Writing a value first makes sure the profile file exists; changing the permissions of a
    // missing file would throw.
    ASSERT_TRUE(AfxGetApp()->WriteProfileString("Settings", "Blobs", "0"));
    const std::filesystem::path file = std::filesystem::path(GetWindowsDirectoryPath()) / "quor.ini";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // Boxes left by earlier tests would upset the count of exactly one below.
    testing_support::ClearMessageBoxes();
    const CPoint clock = m_saver->Clocks().Clock(0).GetBounds().CenterPoint();
    Press(clock.x, clock.y);
    Release();
    ASSERT_TRUE(m_saver->Clocks().IsPicking());
    const CString before = m_saver->Clocks().Clock(0).GetText();
    ASSERT_TRUE(platform::sim::ChooseFromList(m_saver->Clocks().Picker().GetSafeHwnd(), 0));
    platform::sim::DeliverPending();

    const auto& boxes = testing_support::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(file.string()), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("read-only"), std::string::npos) << boxes[0].text;
    EXPECT_NE(m_saver->Clocks().Clock(0).GetText(), before);
    // The default text can come back only if the key is absent, so this tells a city that was not
    // stored from one stored as empty.
    EXPECT_EQ(AfxGetApp()->GetProfileString("Settings", "clockname0", "<missing>"), "<missing>");
    ASSERT_TRUE(IsWindow(m_handle));
    platform::sim::PressKey('A');
    platform::sim::DeliverPending();
    EXPECT_TRUE(EndedWithStatusZero());
}

// The web button: a browser set in the profile is started with the site
// and the saver ends.
class WebButtonTest : public LiveDisplayTest {
protected:
    // The profile is written before the saver opens, so the settings are in place when it starts.
    // The browser is a shell script that writes its arguments to a file named started, which
    // Started reads back.
    void SetUp() override {
        testing_support::ClearConfigHome();
        m_folder = testing_support::ConfigHome() + "/browser";
        std::filesystem::create_directories(m_folder);
        m_recorder = m_folder + "/recorder";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it can be run.
        std::ofstream(m_recorder) << "#!/bin/sh\necho \"$@\" > " << m_folder << "/started\n";
        std::filesystem::permissions(m_recorder, std::filesystem::perms::owner_all);
        WritePrivateProfileString("Settings", "BrowserPath", m_recorder.c_str(), "quor.ini");
        WritePrivateProfileString("Settings", "BrowserSite", "file:///home/index.html", "quor.ini");
        OpenSaver();
    }
    std::string Started() {
        // The browser is a separate process, so the wait is in real time, up to 200 × 20 ms = 4 s.
        // An empty file does not count, since the shell creates it before echo has written to it.
        for (int i = 0; i < 200; ++i) {
            std::ifstream file(m_folder + "/started");
            std::stringstream text;
            if (file && (text << file.rdbuf()) && !text.str().empty()) return text.str();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "";
    }
    std::string m_folder;
    std::string m_recorder;
};

TEST_F(WebButtonTest, StartsTheBrowserOnTheSiteAndEndsTheSaver) {
    Press(50, 590);
    Release();
    EXPECT_FALSE(IsWindow(m_handle));
    EXPECT_TRUE(platform::sim::QuitPosted());
    // The line break at the end comes from echo in the script.
    EXPECT_EQ(Started(), "file:///home/index.html\n");
}

}  // namespace
