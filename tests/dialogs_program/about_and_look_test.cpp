// The About box's place, and the light-grey look it shares with the
// settings dialog.
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <optional>

#include "dialogs/about_dialog.h"
#include "dialogs/settings_dialog.h"
#include "platform/display.h"
#include "platform/qt/control_lookup.h"
#include "platform/user/simulation.h"
#include "platform/user/window_table.h"
#include "program_dialogs.h"
#include "resources/resource_ids.h"
#include "support/case_names.h"

namespace program_dialogs {
namespace {

// Opens the program's dialogs modally under a script and checks their place, size and colours
// while they are on screen. RunModal builds the dialog inside ModalScript::Run, and the steps
// added with Then receive its window handle. The last step has to close the dialog with a click or
// a key, because DoModal returns only then. Steps copy measurements into the test's locals, which
// are compared once the dialog is gone. The scaled cases change a desktop scale that outlasts the
// dialog, so their fixture resets it.
template <class Dialog>
int RunModal(ModalScript& script) {
    return script.Run([] {
        Dialog dialog;
        return dialog.DoModal();
    });
}

// Whole-number division can drop half a pixel, which is why the tests compare centres with a
// tolerance of 1.
POINT CentreOf(const RECT& area) { return {(area.left + area.right) / 2, (area.top + area.bottom) / 2}; }

using AboutDialogTest = ProgramDialogTest;

TEST_F(AboutDialogTest, OpensCentredOverTheRunningSaver) {
    CWnd saver;
    ASSERT_TRUE(saver.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 100, 40, 500, 300,
                               nullptr, nullptr));
    // RunModal passes the dialog no parent, so the application's main window is how the box learns
    // what to open over.
    AfxGetApp()->m_pMainWnd = &saver;
    RECT about{};
    bool onTop = false;
    ModalScript script;
    script.Then([&](HWND dialog) {
        GetWindowRect(dialog, &about);
        // The last entry is taken as the topmost window. The saver is itself created topmost, so
        // the box has to rise above that.
        onTop = platform::user::TopLevelWindows().back()->handle == dialog;
    });
    script.Then(Click(IDOK));
    EXPECT_EQ(RunModal<AboutDialog>(script), IDOK);
    // The saver is a local of this test, so the application must not keep a pointer to it.
    AfxGetApp()->m_pMainWnd = nullptr;

    RECT saverArea;
    saver.GetWindowRect(&saverArea);
    POINT centre = CentreOf(about), saverCentre = CentreOf(saverArea);
    // The saver covers 100 to 600 across and 40 to 340 down, so the centre should be near (350,
    // 190).
    EXPECT_NEAR(centre.x, saverCentre.x, 1);
    EXPECT_NEAR(centre.y, saverCentre.y, 1);
    EXPECT_TRUE(onTop);
    // A modal dialog disables its owner while it runs; the saver must be usable again afterwards.
    EXPECT_TRUE(IsWindowEnabled(saver.m_hWnd));
    saver.DestroyWindow();
}

TEST_F(AboutDialogTest, WithoutASaverOpensInTheMiddleOfTheScreen) {
    RECT about{};
    ModalScript script;
    script.Then([&](HWND dialog) { GetWindowRect(dialog, &about); });
    script.Then([](HWND) { platform::sim::PressKey(VK_ESCAPE); });
    EXPECT_EQ(RunModal<AboutDialog>(script), IDCANCEL);
    POINT centre = CentreOf(about);
    EXPECT_NEAR(centre.x, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR(centre.y, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
}

// The icon's pixels as the About box shows it: those unlike its corner.
int IconPixels(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The low bits of the style hold the kind of a static control. The first icon found ends
        // the search, and a box without one gives 0.
        if ((GetWindowLong(child, GWL_STYLE) & 0x0F) != SS_ICON) continue;
        const QImage shown = platform::qt::ControlWidgetOf(child)->grab().toImage();
        int pixels = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) pixels += shown.pixel(x, y) != shown.pixel(0, 0);
        return pixels;
    }
    return 0;
}

// Over a saver shown twice as large, the About box doubles, its icon too.
TEST_F(AboutDialogTest, OverAnEnlargedSaverItsIconGrowsWithTheRest) {
    // A null pointer stands for a box without a saver. The dialog is built here rather than by
    // RunModal because it takes the fit as an argument.
    auto iconPixels = [](const ScreenFit* over) {
        int pixels = 0;
        ModalScript script;
        script.Then([&](HWND dialog) { pixels = IconPixels(dialog); });
        script.Then(Click(IDOK));
        script.Run([over] {
            AboutDialog about(over);
            return about.DoModal();
        });
        return pixels;
    };
    ScreenFit doubled(CSize(1024, 768), CSize(2048, 1536), true);
    const int plain = iconPixels(nullptr), grown = iconPixels(&doubled);
    // Guards the comparison below: with no icon found both counts would be 0 and would agree.
    EXPECT_GT(plain, 100);
    // Twice the width and twice the height make four times the pixels. With 400 plain pixels, 1600
    // are expected, give or take 200.
    EXPECT_NEAR(grown, 4 * plain, plain / 2);
}

// On a scaled desktop the About box grows by the desktop's scale, as other
// programs' dialogs do; over the enlarged saver it takes the canvas's
// factor instead, whatever the desktop's. Sizes relative to the plain box
// on an unscaled desktop (fonts do not scale exactly: within 8%).
struct ScaledAboutCase {
    const char* name;
    int desktopScale;
    CSize screen;  // the saver's, or none for a box without a saver
    double factor;
};

class ScaledAboutTest : public ProgramDialogTest, public ::testing::WithParamInterface<ScaledAboutCase> {
protected:
    // Without this, tests that run later would inherit the last case's scale.
    void TearDown() override {
        platform::display::ConfigureDesktopScale(0);
        ProgramDialogTest::TearDown();
    }
};

struct AboutMeasure {
    CSize client;
    int iconPixels = 0;
};

// The scale is set before the dialog is built, and stays set after the return.
AboutMeasure MeasureAbout(int desktopScale, CSize screen) {
    platform::display::ConfigureDesktopScale(desktopScale);
    std::optional<ScreenFit> fit;
    // A width of 0, as in CSize(), means no saver; the box then gets a null fit.
    if (screen.cx) fit.emplace(CSize(1024, 768), screen, true);
    AboutMeasure measure;
    ModalScript script;
    script.Then([&](HWND dialog) {
        RECT client;
        GetClientRect(dialog, &client);
        measure.client = CSize(client.right, client.bottom);
        measure.iconPixels = IconPixels(dialog);
    });
    script.Then(Click(IDOK));
    script.Run([&fit] {
        AboutDialog about(fit ? &*fit : nullptr);
        return about.DoModal();
    });
    return measure;
}

TEST_P(ScaledAboutTest, GrowsByTheDesktopsScaleOrTheCanvassFactor) {
    // The baseline is measured at scale 1 in each case, so the expected sizes depend on no fixed
    // pixel numbers.
    const AboutMeasure plain = MeasureAbout(1, CSize());
    const AboutMeasure scaled = MeasureAbout(GetParam().desktopScale, GetParam().screen);
    const double factor = GetParam().factor;
    EXPECT_NEAR(scaled.client.cx, plain.client.cx * factor, plain.client.cx * factor * 0.08);
    EXPECT_NEAR(scaled.client.cy, plain.client.cy * factor, plain.client.cy * factor * 0.08);
    // The count of pixels grows with the square of the factor: at 1.875 it is about 3.5 times the
    // plain one. The wider margin of 20% allows for smoothed edges.
    EXPECT_NEAR(scaled.iconPixels, plain.iconPixels * factor * factor, plain.iconPixels * factor * factor * 0.2);
}

// The factor is the smaller of the two ratios to the 1024 by 768 canvas. For 2560 by 1440 these
// are 2.5 and 1.875, so 1.875 counts; for 3840 by 2160 they are 3.75 and 2.8125. The last three
// cases also have a desktop scale above 1, which must not multiply in.
INSTANTIATE_TEST_SUITE_P(About, ScaledAboutTest,
                         ::testing::Values(ScaledAboutCase{"desktop_scaled_twice", 2, CSize(), 2.0},
                                           ScaledAboutCase{"desktop_scaled_three_times", 3, CSize(), 3.0},
                                           ScaledAboutCase{"over_a_doubled_saver", 1, CSize(2048, 1536), 2.0},
                                           ScaledAboutCase{"over_a_doubled_saver_on_a_doubled_desktop", 2,
                                                           CSize(2048, 1536), 2.0},
                                           ScaledAboutCase{"over_a_saver_at_1_875_on_a_doubled_desktop", 2,
                                                           CSize(2560, 1440), 1.875},
                                           ScaledAboutCase{"over_a_saver_at_2_8_on_a_tripled_desktop", 3,
                                                           CSize(3840, 2160), 2.8125}),
                         testing_support::ByCaseName());

struct Look {
    const char* name;
    // An instance of RunModal, so one test body can serve dialogs of different classes.
    int (*run)(ModalScript&);
    std::vector<int> grey;
    // Controls that must not take the grey, such as the edit fields.
    std::vector<int> plain;
};

class LightGreyLookTest : public ProgramDialogTest, public ::testing::WithParamInterface<Look> {};

TEST_P(LightGreyLookTest, ButtonsStaticsAndTheBackgroundAreLightGrey) {
    const QColor lightGrey(192, 192, 192);
    ModalScript script;
    script.Then([&](HWND dialog) {
        for (int id : GetParam().grey) {
            QWidget* widget = platform::qt::ControlWidgetOf(GetDlgItem(dialog, id));
            // A failed ASSERT leaves only this step; the Escape step still follows and closes the
            // dialog.
            ASSERT_NE(widget, nullptr) << id;
            EXPECT_EQ(widget->palette().color(QPalette::Window), lightGrey) << id;
        }
        for (int id : GetParam().plain)
            EXPECT_NE(platform::qt::ControlWidgetOf(GetDlgItem(dialog, id))->palette().color(QPalette::Window), lightGrey)
                << id;
        platform::user::Window* window = platform::user::FindWindowRecord(dialog);
        ASSERT_TRUE(window && window->host);
        // Samples one pixel near the bottom left corner, where the dialog's own background shows;
        // 0xC0C0C0 is the same grey as 192, 192, 192.
        EXPECT_EQ(window->host->Surface()->Row(window->Height() - 2)[2], 0xC0C0C0u);
    });
    script.Then([](HWND) { platform::sim::PressKey(VK_ESCAPE); });
    EXPECT_EQ(GetParam().run(script), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, LightGreyLookTest,
                         ::testing::Values(Look{"Settings", RunModal<SettingsDialog>,
                                                {IDOK, IDC_ABOUT, IDC_PASSWORD_PROTECTED, IDC_PASSWORD_LABEL},
                                                {IDC_BROWSER_PATH, IDC_PASSWORD}},
                                           Look{"About", RunModal<AboutDialog>, {IDOK}, {}}),
                         testing_support::ByCaseName());

}  // namespace
}  // namespace program_dialogs
