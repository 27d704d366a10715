// The settings dialog: what it shows from the profile, what OK writes, the
// password's confirmation, Browse and About.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>

#include "dialogs/password_scrambling.h"
#include "dialogs/settings_dialog.h"
#include "platform/user/hooks.h"
#include "platform/user/simulation.h"
#include "program_dialogs.h"
#include "resources/resource_ids.h"
#include "support/test_support.h"
#include "support/case_names.h"

namespace program_dialogs {
namespace {

// The name of record 20, the zone proposed when the computer runs on UTC.
constexpr const char* kGreenwich = "(GMT+00:00) Greenwich Mean Time; Dublin, Edinburgh, London";
// The controls that follow the password tick box. The box itself is left out because it has to
// stay enabled to be ticked again.
constexpr int kPasswordControls[] = {IDC_PASSWORD_GROUP, IDC_PASSWORD_LABEL, IDC_CONFIRM_LABEL, IDC_PASSWORD,
                                     IDC_CONFIRM};
// "ab" in its stored form.
constexpr const char* kStoredAb = "3B59";

// The dialog is built inside the call, after the hooks are in place, and anew on each run, so a
// second run shows what the first one stored. The result is the button that closed it, or
// kAbandoned when the script ran out with the dialog still open.
int RunSettings(ModalScript& script) {
    return script.Run([] {
        SettingsDialog dialog;
        return dialog.DoModal();
    });
}

// The list shows the zones in offset order; each item keeps the index of its
// record, which is what the profile stores.
int ZoneOfItem(HWND dialog, int item) {
    return static_cast<int>(SendDlgItemMessage(dialog, IDC_TIME_ZONE, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
}

// An item's position is not its record index, since records from 51 on are placed among the others
// by offset. The list is therefore searched by item data; CB_ERR means that no item holds the
// record.
int ItemOfZone(HWND dialog, int zone) {
    const int count = static_cast<int>(SendDlgItemMessage(dialog, IDC_TIME_ZONE, CB_GETCOUNT, 0, 0));
    for (int item = 0; item < count; ++item)
        if (ZoneOfItem(dialog, item) == zone) return item;
    return CB_ERR;
}

// The record of the selected item, or CB_ERR.
int Selection(HWND dialog) {
    // CB_ERR has to be caught before the lookup, or it would be passed on as an item number. As
    // records count from 0, the result cannot be mistaken for one.
    const int item = static_cast<int>(SendDlgItemMessage(dialog, IDC_TIME_ZONE, CB_GETCURSEL, 0, 0));
    return item == CB_ERR ? CB_ERR : ZoneOfItem(dialog, item);
}

// CB_GETLBTEXT is not told the size of the buffer, so the 260 bytes must be enough for the longest
// zone name with its terminating zero.
std::string ItemName(HWND dialog, int item) {
    char name[260] = {};
    SendDlgItemMessage(dialog, IDC_TIME_ZONE, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(name));
    return name;
}

// The record is turned into an item when the step runs, because the list does not exist while the
// script is being written.
ModalScript::Step ChooseZone(int zone) {
    return [zone](HWND dialog) {
        EXPECT_TRUE(platform::sim::ChooseFromList(GetDlgItem(dialog, IDC_TIME_ZONE), ItemOfZone(dialog, zone)));
    };
}

// The tick box is expected to be enabled in both states, whatever the controls below it do.
void ExpectPasswordControlsEnabled(HWND dialog, bool enabled) {
    for (int id : kPasswordControls) EXPECT_EQ(ItemEnabled(dialog, id), enabled) << id;
    EXPECT_TRUE(ItemEnabled(dialog, IDC_PASSWORD_PROTECTED));
}

// Sets the text directly instead of simulating keys; tests put it before Type where the edit
// already holds something.
ModalScript::Step Clear(int id) {
    return [id](HWND dialog) { SetDlgItemText(dialog, id, ""); };
}

using SettingsDialogTest = ProgramDialogTest;

// The profile is empty and the fixture has set the zone to UTC, so everything checked here is a
// proposal and not a stored choice.
TEST_F(SettingsDialogTest, FirstRunProposesGreenwichNoDaylightSavingNoPasswordAndTheDesktopBrowser) {
    ModalScript script;
    script.Then([](HWND dialog) {
        // The 51 original records, 0 to 50, and the eight added ones, 51 to 58.
        EXPECT_EQ(SendDlgItemMessage(dialog, IDC_TIME_ZONE, CB_GETCOUNT, 0, 0), 59);
        EXPECT_EQ(Selection(dialog), 20);
        EXPECT_EQ(ItemName(dialog, ItemOfZone(dialog, 20)), kGreenwich);
        EXPECT_FALSE(ItemChecked(dialog, IDC_DAYLIGHT_SAVING));
        EXPECT_FALSE(ItemChecked(dialog, IDC_PASSWORD_PROTECTED));
        ExpectPasswordControlsEnabled(dialog, false);
        EXPECT_EQ(ItemText(dialog, IDC_BROWSER_PATH), DesktopBrowser().Program().string());

        RECT area;
        GetWindowRect(dialog, &area);
        // Centred on the screen: half of the width left over goes to the left. A dialog 400 wide
        // on a screen of 1024 would start at 312.
        EXPECT_EQ(area.left, (GetSystemMetrics(SM_CXSCREEN) - (area.right - area.left)) / 2);
        EXPECT_EQ(area.top, (GetSystemMetrics(SM_CYSCREEN) - (area.bottom - area.top)) / 2);
    });
    script.Then(Click(IDCANCEL));
    EXPECT_EQ(RunSettings(script), IDCANCEL);
    EXPECT_EQ(script.Opened(), std::vector<std::string>{"The Quorvane Screensaver Settings"});
    // Cancel writes nothing.
    for (LPCSTR key : {"BrowserPath", "TimeZone", "DST", "Password"}) EXPECT_EQ(Stored(key), "<missing>") << key;
}

// "(GMT-03:30) ..." gives -210.
int MinutesInName(const std::string& name) {
    char sign = 0;
    int hours = 0, minutes = 0;
    // A name without a readable offset counts as 9999, beyond any real one, so it breaks the order
    // check as soon as an ordinary zone follows it. The sign is read apart from the hours, so that
    // it applies to the minutes too: -(3 * 60 + 30) is -210.
    if (std::sscanf(name.c_str(), "(GMT%c%d:%d)", &sign, &hours, &minutes) != 3) return 9999;
    return (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
}

// Two rules hold together: offsets never fall from one item to the next, and records 0 to 50 keep
// their sequence while the later ones are slotted in between.
TEST_F(SettingsDialogTest, ListsTheZonesInOffsetOrderWithTheFirstFiftyOneInTheirOwnOrder) {
    ModalScript script;
    script.Then([](HWND dialog) {
        const int count = static_cast<int>(SendDlgItemMessage(dialog, IDC_TIME_ZONE, CB_GETCOUNT, 0, 0));
        int firstZonesSeen = 0;
        for (int item = 0; item < count; ++item) {
            if (item > 0) {
                EXPECT_LE(MinutesInName(ItemName(dialog, item - 1)), MinutesInName(ItemName(dialog, item)));
            }
            if (ZoneOfItem(dialog, item) < 51) {
                // The counter is both the record expected next and the number found so far.
                // Records 51 and up are passed over without moving it.
                EXPECT_EQ(ZoneOfItem(dialog, item), firstZonesSeen++);
            }
        }
        // Without this a list that stopped early, or held none of the original records, would pass
        // the loop.
        EXPECT_EQ(firstZonesSeen, 51);
        EXPECT_EQ(ItemName(dialog, ItemOfZone(dialog, 52)), "(GMT+05:45) Kathmandu");
    });
    script.Then(Click(IDCANCEL));
    EXPECT_EQ(RunSettings(script), IDCANCEL);
}

// The profile starts with values that differ from the proposals, so the first step proves that
// they were read. Each is then changed, so the final checks cannot pass on what was there before.
TEST_F(SettingsDialogTest, OkWritesWhatTheDialogShows) {
    Store("BrowserPath", "/opt/web/viewer");
    Store("TimeZone", "5");
    Store("DST", "1");
    ModalScript script;
    script.Then([](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, IDC_BROWSER_PATH), "/opt/web/viewer");
        EXPECT_EQ(Selection(dialog), 5);
        EXPECT_TRUE(ItemChecked(dialog, IDC_DAYLIGHT_SAVING));
    });
    script.Then(ChooseZone(7));
    // The box starts ticked from the stored "1", so one click unticks it and "0" is expected
    // below.
    script.Then(Click(IDC_DAYLIGHT_SAVING)).Then(Clear(IDC_BROWSER_PATH)).Then(Click(IDOK));
    EXPECT_EQ(RunSettings(script), IDOK);
    EXPECT_EQ(Stored("BrowserPath"), "");
    EXPECT_EQ(Stored("TimeZone"), "7");
    EXPECT_EQ(Stored("DST"), "0");
    // With the password box unticked, OK writes an empty text; the key does not stay absent.
    EXPECT_EQ(Stored("Password"), "");
}

TEST_F(SettingsDialogTest, APasswordTypedTwiceIsStoredScrambledAndShownAgain) {
    ModalScript setting;
    setting.Then(Click(IDC_PASSWORD_PROTECTED));
    setting.Then([](HWND dialog) { ExpectPasswordControlsEnabled(dialog, true); });
    setting.Then(Type(IDC_PASSWORD, "ab")).Then(Type(IDC_CONFIRM, "ab")).Then(Click(IDOK));
    EXPECT_EQ(RunSettings(setting), IDOK);
    EXPECT_EQ(Stored("Password"), kStoredAb);

    // A second dialog has to get the password back from the profile. It fills both edits, so that
    // OK without changes finds them matching.
    ModalScript reopening;
    reopening.Then([](HWND dialog) {
        EXPECT_TRUE(ItemChecked(dialog, IDC_PASSWORD_PROTECTED));
        ExpectPasswordControlsEnabled(dialog, true);
        EXPECT_EQ(ItemText(dialog, IDC_PASSWORD), "ab");
        EXPECT_EQ(ItemText(dialog, IDC_CONFIRM), "ab");
    });
    reopening.Then(Click(IDCANCEL));
    RunSettings(reopening);
}

struct KeptPassword {
    const char* name;
    const char* stored;  // null: no key
};

// A ticked box with two empty edits means that no new password was given, and OK leaves the key
// alone. Removing a password takes unticking the box.
class TickedWithoutPasswordTest : public SettingsDialogTest, public ::testing::WithParamInterface<KeptPassword> {};

TEST_P(TickedWithoutPasswordTest, KeepsThePasswordThereWas) {
    if (GetParam().stored) Store("Password", GetParam().stored);
    ModalScript script;
    script.Then([](HWND dialog) {
        // The box is already ticked when a password is stored, and a click would then untick it.
        // Only the case without a key needs the click.
        if (!ItemChecked(dialog, IDC_PASSWORD_PROTECTED)) platform::sim::ClickControl(GetDlgItem(dialog, IDC_PASSWORD_PROTECTED));
    });
    script.Then(Clear(IDC_PASSWORD)).Then(Clear(IDC_CONFIRM)).Then(Click(IDOK));
    EXPECT_EQ(RunSettings(script), IDOK);
    // For the case without a key, "<missing>" shows that OK did not even write an empty text.
    EXPECT_EQ(Stored("Password"), GetParam().stored ? GetParam().stored : "<missing>");
}

INSTANTIATE_TEST_SUITE_P(Passwords, TickedWithoutPasswordTest,
                         ::testing::Values(KeptPassword{"SetStaysSet", kStoredAb}, KeptPassword{"NoneStaysNone", nullptr}),
                         testing_support::ByCaseName());

// The saver reads "NONE" as no password; the dialog must not show it as a
// password of two odd bytes, nor store one on OK.
class NoPasswordTest : public SettingsDialogTest, public ::testing::WithParamInterface<const char*> {};

// The word is accepted in any mixture of case, and OK replaces it with the empty text that stands
// for no password.
TEST_P(NoPasswordTest, ShowsNoPasswordAndOkStoresNone) {
    Store("Password", GetParam());
    ModalScript script;
    script.Then([](HWND dialog) {
        EXPECT_FALSE(ItemChecked(dialog, IDC_PASSWORD_PROTECTED));
        ExpectPasswordControlsEnabled(dialog, false);
        EXPECT_EQ(ItemText(dialog, IDC_PASSWORD), "");
    });
    script.Then(Click(IDOK));
    EXPECT_EQ(RunSettings(script), IDOK);
    EXPECT_EQ(Stored("Password"), "");
}

INSTANTIATE_TEST_SUITE_P(Spellings, NoPasswordTest, ::testing::Values("NONE", "none", "None"),
                         testing_support::ByCaseName());

// What the profile holds is stored again only when the user typed a new
// password: a text that is no password's stored form stays as it was.
TEST_F(SettingsDialogTest, OkWithTheShownPasswordUntouchedKeepsWhatWasStored) {
    // "XYZ" has three characters, while a scrambled password has two digits per byte. Scrambling
    // the shown text again could not give it back, so it survives only if OK leaves the key
    // untouched.
    for (const char* stored : {kStoredAb, "XYZ"}) {
        Store("Password", stored);
        ModalScript script;
        script.Then(Click(IDOK));
        EXPECT_EQ(RunSettings(script), IDOK);
        EXPECT_EQ(Stored("Password"), stored);
    }
}

// Unticking disables the edits but does not empty them, so ticking again would bring the password
// back. OK goes by the box: the "ab" still standing in the edit is not stored.
TEST_F(SettingsDialogTest, ClearingTheBoxRemovesThePasswordAndKeepsTheEditsFilled) {
    Store("Password", kStoredAb);
    ModalScript script;
    script.Then(Click(IDC_PASSWORD_PROTECTED));
    script.Then([](HWND dialog) {
        ExpectPasswordControlsEnabled(dialog, false);
        EXPECT_EQ(ItemText(dialog, IDC_PASSWORD), "ab");
    });
    script.Then(Click(IDOK));
    EXPECT_EQ(RunSettings(script), IDOK);
    EXPECT_EQ(Stored("Password"), "");
}

// "пароль", which the code page cannot hold: stored whole, shown whole.
TEST_F(SettingsDialogTest, APasswordOfAnotherScriptIsStoredAndShownAsTyped) {
    const std::u16string password = u"\u043F\u0430\u0440\u043E\u043B\u044C";
    ModalScript set;
    set.Then(Click(IDC_PASSWORD_PROTECTED)).Then(Type(IDC_PASSWORD, password)).Then(Type(IDC_CONFIRM, password));
    set.Then(Click(IDOK));
    EXPECT_EQ(RunSettings(set), IDOK);
    // Searching backwards from position 0 tests whether the text starts with the marker. The
    // digits after it are not compared here; the next check covers them by reading the password
    // back, as the twelve UTF-8 bytes of its six letters.
    EXPECT_EQ(Stored("Password").rfind("U8:", 0), 0u) << Stored("Password");
    EXPECT_EQ(std::string(UnscrambledPassword(Stored("Password").c_str())),
              "\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C");

    // The edits are read as UTF-16, because the narrow ItemText goes through the code page, which
    // has no place for these letters.
    ModalScript shown;
    shown.Then([&](HWND dialog) {
        EXPECT_EQ(ItemTextW(dialog, IDC_PASSWORD), password);
        EXPECT_EQ(ItemTextW(dialog, IDC_CONFIRM), password);
    });
    shown.Then(Click(IDCANCEL));
    RunSettings(shown);
}

// The first OK saves the other settings, reports the mismatch and keeps the dialog open; the
// second completes the password. The steps after the first OK show the state between the two.
TEST_F(SettingsDialogTest, AMismatchedConfirmationAsksAgainAfterSavingTheRest) {
    Store("TimeZone", "3");
    HWND settings = nullptr;
    ModalScript script;
    // The window is remembered so that later steps can tell the same dialog staying open from a
    // new one of the same kind.
    script.Then([&](HWND dialog) { settings = dialog; });
    // The two entries differ in case alone, so this also requires the comparison to be
    // case-sensitive.
    script.Then(Click(IDC_PASSWORD_PROTECTED)).Then(Type(IDC_PASSWORD, "ab")).Then(Type(IDC_CONFIRM, "aB"));
    script.Then(Click(IDOK));
    script.Then([&](HWND dialog) {
        EXPECT_EQ(dialog, settings);
        EXPECT_EQ(ItemText(dialog, IDC_PASSWORD), "");
        EXPECT_EQ(ItemText(dialog, IDC_CONFIRM), "");
        // The key was absent before, so its presence proves that the rest was written before the
        // password was turned down.
        EXPECT_EQ(Stored("BrowserPath"), DesktopBrowser().Program().string());
        EXPECT_EQ(Stored("TimeZone"), "3");
        // The box showed the computer's state, unchanged: no choice to store.
        EXPECT_EQ(Stored("DST"), "<missing>");
        EXPECT_EQ(Stored("Password"), "<missing>");
    });
    script.Then(Type(IDC_PASSWORD, "ab")).Then(Type(IDC_CONFIRM, "ab")).Then(Click(IDOK));
    EXPECT_EQ(RunSettings(script), IDOK);

    const auto& boxes = testing_support::MessageBoxes();
    // One box after the whole run means that the second OK raised no complaint. The assertion also
    // guards the indexing below.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Your confirm entry did not match your password.\r\nPlease re-enter them");
    EXPECT_EQ(boxes[0].caption, "Password");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK));
    EXPECT_EQ(boxes[0].owner, settings);
    EXPECT_EQ(Stored("Password"), kStoredAb);
}

// The profile cannot take the settings: OK says so, naming the file and
// why, and the dialog stays open for the user to put it right and try again.
struct UnsavableCase {
    const char* name;
    // One makes the profile impossible to save, the other undoes exactly that, so that the second
    // OK can succeed and the folder is usable afterwards.
    std::function<void(const std::filesystem::path& file)> spoil, mend;
    const char* reason;
};

class UnsavableProfileTest : public SettingsDialogTest, public ::testing::WithParamInterface<UnsavableCase> {};

TEST_P(UnsavableProfileTest, OkReportsTheFileAndWhyAndStaysOpen) {
    // Creates the file, so that there is something whose permissions can be changed. The dialog
    // does not show this key, and its value at the end proves that a failed save and its
    // repetition lose nothing else.
    Store("clockname0", "Rome");
    const std::filesystem::path file = std::filesystem::path(GetWindowsDirectoryPath()) / "quor.ini";
    GetParam().spoil(file);
    HWND settings = nullptr;
    ModalScript script;
    script.Then([&](HWND dialog) { settings = dialog; });
    script.Then(Click(IDC_PASSWORD_PROTECTED)).Then(Type(IDC_PASSWORD, "ab")).Then(Type(IDC_CONFIRM, "ab"));
    script.Then(Click(IDOK));
    script.Then([&](HWND dialog) {
        EXPECT_EQ(dialog, settings);
        const auto& boxes = testing_support::MessageBoxes();
        // A failed assertion leaves this step alone, not the test. The profile is then not mended,
        // and the second OK cannot succeed either.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(file.string()), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(GetParam().reason), std::string::npos) << boxes[0].text;
        EXPECT_EQ(boxes[0].owner, settings);
        GetParam().mend(file);
    });
    script.Then(Click(IDOK));
    EXPECT_EQ(RunSettings(script), IDOK);
    EXPECT_EQ(Stored("Password"), kStoredAb);
    EXPECT_EQ(Stored("clockname0"), "Rome");
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, UnsavableProfileTest,
    ::testing::Values(
        UnsavableCase{"ReadOnly",
                      [](const std::filesystem::path& file) {
                          // The owner may still read the file, so the dialog can load its
                          // settings; it is the writing that fails.
                          std::filesystem::permissions(file, std::filesystem::perms::owner_read);
                      },
                      [](const std::filesystem::path& file) {
                          std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::owner_write);
                      },
                      "read-only"},
        UnsavableCase{"FolderOpenToOthers",
                      [](const std::filesystem::path& file) {
                          // The file itself stays writable. What OK refuses is a folder that other
                          // users may write to.
                          std::filesystem::permissions(file.parent_path(), std::filesystem::perms::all);
                      },
                      [](const std::filesystem::path& file) {
                          std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all);
                      },
                      "other users"}),
    testing_support::ByCaseName());

struct ComputerZone {
    const char* name;
    const char* tz;
    int year, month, day;
    // The record expected to be selected, not the position in the list.
    int selected;
    bool daylightSaving;
};

class ComputerZoneTest : public SettingsDialogTest, public ::testing::WithParamInterface<ComputerZone> {
protected:
    // The base class sets UTC and a date in 1999, so it has to run first or it would undo the zone
    // and day of the case. The date matters because it decides whether daylight saving is in
    // force.
    void SetUp() override {
        SettingsDialogTest::SetUp();
        setenv("TZ", GetParam().tz, 1);
        tzset();
        platform::sim::UseVirtualTime(GetParam().year, GetParam().month, GetParam().day, 12, 0, 0);
    }
    // The zone belongs to the whole process, so UTC is put back once the base class has delivered
    // what was still pending.
    void TearDown() override {
        SettingsDialogTest::TearDown();
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

// The computer's zone and daylight saving are shown, but an OK without changes must not turn them
// into stored choices: both keys stay absent.
TEST_P(ComputerZoneTest, WithoutAChoiceShowsTheComputersZoneAndOkStoresNone) {
    ModalScript script;
    script.Then([](HWND dialog) {
        EXPECT_EQ(Selection(dialog), GetParam().selected);
        EXPECT_EQ(ItemChecked(dialog, IDC_DAYLIGHT_SAVING), GetParam().daylightSaving);
    });
    script.Then(Click(IDOK));
    EXPECT_EQ(RunSettings(script), IDOK);
    EXPECT_EQ(Stored("TimeZone"), "<missing>");
    EXPECT_EQ(Stored("DST"), "<missing>");
}

// New York selects record 11 in both seasons and differs in the tick alone; the southern zones
// have their summer in January. Sydney and Brisbane share record 45, again told apart by the tick.
// In "JST-9" the sign counts westward, so it lies nine hours ahead of Greenwich. The last eight
// cases reach records 51 to 58 once each.
INSTANTIATE_TEST_SUITE_P(
    Zones, ComputerZoneTest,
    ::testing::Values(ComputerZone{"NewYorkInSummer", "America/New_York", 2026, 7, 1, 11, true},
                      ComputerZone{"NewYorkInWinter", "America/New_York", 2026, 1, 15, 11, false},
                      ComputerZone{"SydneyInItsSummer", "Australia/Sydney", 2026, 1, 15, 45, true},
                      ComputerZone{"BrisbaneNamedBesideSydney", "Australia/Brisbane", 2026, 1, 15, 45, false},
                      // Lisbon left the list's "(GMT+01:00) Lisbon, Warsaw" long ago.
                      ComputerZone{"LisbonByItsOffset", "Europe/Lisbon", 2026, 7, 1, 20, true},
                      ComputerZone{"ARuleWithoutAZoneByItsOffset", "JST-9", 2026, 7, 1, 42, false},
                      // Offsets the first 51 entries lack have entries after them.
                      ComputerZone{"Kathmandu", "Asia/Kathmandu", 2026, 7, 1, 52, false},
                      ComputerZone{"Yangon", "Asia/Yangon", 2026, 7, 1, 53, false},
                      ComputerZone{"Eucla", "Australia/Eucla", 2026, 7, 1, 54, false},
                      ComputerZone{"LordHoweInItsSummer", "Australia/Lord_Howe", 2026, 1, 15, 55, true},
                      ComputerZone{"ChathamInItsSummer", "Pacific/Chatham", 2026, 1, 15, 56, true},
                      ComputerZone{"Tonga", "Pacific/Tongatapu", 2026, 7, 1, 57, false},
                      ComputerZone{"Kiritimati", "Pacific/Kiritimati", 2026, 7, 1, 58, false},
                      ComputerZone{"Marquesas", "Pacific/Marquesas", 2026, 7, 1, 51, false}),
    testing_support::ByCaseName());

// The counterpart of an OK without changes: the proposals are UTC and an unticked box, both are
// altered, and now both keys appear.
TEST_F(SettingsDialogTest, WhatTheUserChangesFromTheComputersZoneIsStored) {
    ModalScript script;
    script.Then(ChooseZone(7));
    script.Then(Click(IDC_DAYLIGHT_SAVING)).Then(Click(IDOK));
    EXPECT_EQ(RunSettings(script), IDOK);
    EXPECT_EQ(Stored("TimeZone"), "7");
    EXPECT_EQ(Stored("DST"), "1");
}

struct StoredZone {
    const char* stored;
    int selected;
};

// The struct has no name field, so the label is made from the stored text, as in "stored 59".
std::string NameOfCase(const StoredZone& c) { return std::string("stored ") + c.stored; }

class StoredZoneTest : public SettingsDialogTest, public ::testing::WithParamInterface<StoredZone> {};

// An unlisted number selects nothing, which leaves OK without a zone to write, and it must not
// replace the stored text with CB_ERR.
TEST_P(StoredZoneTest, SelectsOnlyAZoneOfTheListAndOkKeepsAnUnlistedOne) {
    Store("TimeZone", GetParam().stored);
    ModalScript script;
    script.Then([](HWND dialog) { EXPECT_EQ(Selection(dialog), GetParam().selected); });
    script.Then(Click(IDOK));
    EXPECT_EQ(RunSettings(script), IDOK);
    EXPECT_EQ(Stored("TimeZone"), GetParam().stored);
}

// The edges of the list: its first record, the last of the original ones and the last of all, then
// the first number past the end and one below zero.
INSTANTIATE_TEST_SUITE_P(Zones, StoredZoneTest,
                         ::testing::Values(StoredZone{"0", 0}, StoredZone{"50", 50}, StoredZone{"58", 58},
                                           StoredZone{"59", CB_ERR}, StoredZone{"-1", CB_ERR}),
                         testing_support::ByCaseName());

class BrowseTest : public SettingsDialogTest {
protected:
    // A known path lets a test tell a box left alone from one that was filled.
    void SetUp() override {
        SettingsDialogTest::SetUp();
        Store("BrowserPath", "/opt/web/viewer");
    }

    // Presses Browse, answers the file dialog with `answer`, and returns
    // the path box afterwards; nothing is saved.
    std::string Browse(std::optional<std::string> answer) {
        // The hook stands in for the file dialog: it keeps the request for the test to examine and
        // answers at once. An empty optional is the user's Cancel.
        platform::user::SetFileDialogHook([&](const platform::user::FileDialogCall& call) {
            m_calls.push_back(call);
            return answer;
        });
        std::string shown;
        ModalScript script;
        script.Then([&](HWND dialog) { m_dialog = dialog; });
        script.Then(Click(IDC_BROWSE));
        // Runs on a later idle turn than the click, when the answer has already reached the box.
        script.Then([&](HWND dialog) { shown = ItemText(dialog, IDC_BROWSER_PATH); });
        script.Then(Click(IDCANCEL));
        RunSettings(script);
        return shown;
    }

    // One entry for each file dialog asked for; the window beside it is the settings dialog that
    // should own them.
    std::vector<platform::user::FileDialogCall> m_calls;
    HWND m_dialog = nullptr;
};

// A path is a file name in the file system's UTF-8, shown as the characters
// it spells ("Navegação", not "NavegaÃ§Ã£o") and stored as UTF-8 again, whether
// it was stored before, picked with Browse or typed.
constexpr const char* kUtf8Path = "/opt/Navega\xC3\xA7\xC3\xA3o/viewer";
// The same path in UTF-16: the bytes C3 A7 become U+00E7, and C3 A3 become U+00E3.
constexpr const char16_t* kShownPath = u"/opt/Navega\u00E7\u00E3o/viewer";

// OK writes the path even when it was not edited, so reading and writing have to be exact
// opposites, or the bytes would change with every visit to the dialog.
TEST_F(BrowseTest, APathInUtf8IsShownAsItsCharactersAndStoredAsItWas) {
    Store("BrowserPath", kUtf8Path);
    std::u16string shown;
    ModalScript script;
    script.Then([&](HWND dialog) { shown = ItemTextW(dialog, IDC_BROWSER_PATH); });
    script.Then(Click(IDOK));
    RunSettings(script);
    EXPECT_EQ(shown, kShownPath);
    EXPECT_EQ(Stored("BrowserPath"), kUtf8Path);
}

TEST_F(BrowseTest, APathPickedOrTypedIsStoredInUtf8) {
    platform::user::SetFileDialogHook([](const platform::user::FileDialogCall&) { return std::optional<std::string>(kUtf8Path); });
    std::u16string shown;
    ModalScript picking;
    picking.Then(Click(IDC_BROWSE));
    picking.Then([&](HWND dialog) { shown = ItemTextW(dialog, IDC_BROWSER_PATH); });
    picking.Then(Click(IDOK));
    RunSettings(picking);
    EXPECT_EQ(shown, kShownPath);
    EXPECT_EQ(Stored("BrowserPath"), kUtf8Path);

    // Another path is stored in between, so that the last check cannot pass on what the first half
    // left behind.
    Store("BrowserPath", "/opt/web/viewer");
    ModalScript typing;
    typing.Then(Clear(IDC_BROWSER_PATH)).Then(Type(IDC_BROWSER_PATH, std::u16string(kShownPath))).Then(Click(IDOK));
    RunSettings(typing);
    EXPECT_EQ(Stored("BrowserPath"), kUtf8Path);
}

// The single recorded call shows that the file dialog did open, and that the path stayed because
// it was cancelled.
TEST_F(BrowseTest, CancelLeavesThePath) {
    EXPECT_EQ(Browse(std::nullopt), "/opt/web/viewer");
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(Stored("BrowserPath"), "/opt/web/viewer");
}

TEST_F(BrowseTest, AChosenProgramFillsThePathFromAnExecutablesDialog) {
    // The path contains a space and has to arrive whole and without added quotes.
    EXPECT_EQ(Browse("/usr/local/bin/other viewer"), "/usr/local/bin/other viewer");
    ASSERT_EQ(m_calls.size(), 1u);
    const platform::user::FileDialogCall& call = m_calls[0];
    EXPECT_TRUE(call.open);
    EXPECT_EQ(call.owner, m_dialog);
    EXPECT_EQ(call.title, "Locate Default Web Browser");
    using Filter = std::pair<std::string, std::string>;
    EXPECT_EQ(call.filters, (std::vector<Filter>{{"Programs", "*.exe"}, {"All Files", "*.*"}}));
    EXPECT_EQ(call.defaultExtension, "exe");
    EXPECT_EQ(call.initialFile, "");
    // Just these two bits are compared, so other flags may be set without failing the test.
    EXPECT_EQ(call.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    // Browse fills the box alone; the helper ends with Cancel, so the profile keeps the earlier
    // path.
    EXPECT_EQ(Stored("BrowserPath"), "/opt/web/viewer");
}

// Steps go to the newest open dialog. The click on OK therefore closes the About box, and the
// click on Cancel reaches the settings dialog beneath it.
TEST_F(SettingsDialogTest, AboutOpensTheAboutBoxAndComesBack) {
    ModalScript script;
    script.Then(Click(IDC_ABOUT));
    script.Then(Click(IDOK));  // the About box's
    script.Then(Click(IDCANCEL));
    EXPECT_EQ(RunSettings(script), IDCANCEL);
    EXPECT_EQ(script.Opened(), (std::vector<std::string>{"The Quorvane Screensaver Settings", "The Quorvane Screen Saver"}));
}

TEST_F(SettingsDialogTest, TheIdleStartShowsItsDefaultsAndOkStoresTheChoice) {
    ModalScript script;
    script.Then([](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, IDC_IDLE_MINUTES), "5");
        EXPECT_EQ(SendDlgItemMessage(dialog, IDC_IDLE_START, CB_GETCOUNT, 0, 0), 2);
        // Position and stored value run opposite ways: item 0 is stored as "1" and item 1, the
        // default, as "0".
        EXPECT_EQ(SendDlgItemMessage(dialog, IDC_IDLE_START, CB_GETCURSEL, 0, 0), 1);
        EXPECT_TRUE(platform::sim::ChooseFromList(GetDlgItem(dialog, IDC_IDLE_START), 0));
    });
    script.Then(Clear(IDC_IDLE_MINUTES)).Then(Type(IDC_IDLE_MINUTES, "12")).Then(Click(IDOK));
    EXPECT_EQ(RunSettings(script), IDOK);
    EXPECT_EQ(Stored("IdleStart"), "1");
    EXPECT_EQ(Stored("IdleMinutes"), "12");

    // Reads the choice back through a new dialog, which shows that the reversed mapping is undone
    // on loading.
    ModalScript reopening;
    reopening.Then([](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, IDC_IDLE_MINUTES), "12");
        EXPECT_EQ(SendDlgItemMessage(dialog, IDC_IDLE_START, CB_GETCURSEL, 0, 0), 0);
    });
    reopening.Then(Click(IDCANCEL));
    RunSettings(reopening);
}

// Minutes the idle start cannot take keep the dialog open with a word of
// what it wants, and nothing is stored until they are mended.
TEST_F(SettingsDialogTest, MinutesOutsideOneTo999AreRefused) {
    Store("IdleMinutes", "7");
    // Both sides of the range, an empty box, a word, a number with something after it and a
    // negative one. "5x" would pass if reading stopped at the first character that is no digit.
    for (const char* minutes : {"0", "1000", "", "five", "5x", "-3"}) {
        // The boxes are cleared in each round, since the check for exactly one must not count
        // those of earlier rounds.
        testing_support::ClearMessageBoxes();
        // In the first round the minutes are "7" and the browser key is absent; later rounds find
        // what the OK before them saved, with the minutes at "999".
        const std::string minutesBefore = Stored("IdleMinutes"), browserBefore = Stored("BrowserPath");
        HWND settings = nullptr;
        ModalScript script;
        script.Then([&](HWND dialog) { settings = dialog; });
        script.Then(Clear(IDC_IDLE_MINUTES)).Then(Type(IDC_IDLE_MINUTES, minutes)).Then(Click(IDOK));
        script.Then([&](HWND dialog) {
            EXPECT_EQ(dialog, settings) << minutes;
            EXPECT_EQ(Stored("IdleMinutes"), minutesBefore) << minutes;
            // Unlike a mismatched password, refused minutes stop the saving before anything is
            // written, the browser's path included.
            EXPECT_EQ(Stored("BrowserPath"), browserBefore) << minutes;
        });
        // The highest accepted value, so the mending step also tests the upper limit from inside.
        script.Then(Clear(IDC_IDLE_MINUTES)).Then(Type(IDC_IDLE_MINUTES, "999")).Then(Click(IDOK));
        EXPECT_EQ(RunSettings(script), IDOK) << minutes;
        const auto& boxes = testing_support::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << minutes;
        EXPECT_EQ(boxes[0].text, "Please enter the minutes as a whole number from 1 to 999.");
        EXPECT_EQ(boxes[0].caption, "Start When Idle");
        EXPECT_EQ(boxes[0].owner, settings);
        EXPECT_EQ(Stored("IdleMinutes"), "999");
        EXPECT_EQ(Stored("IdleStart"), "0");
    }
}

// A stored count the dialog would refuse shows as the default.
TEST_F(SettingsDialogTest, AStoredCountOutOfRangeShowsTheDefault) {
    // Loading applies the same limits as OK. Falling back to 5 spares the user a dialog whose OK
    // would be refused over a value never typed there.
    for (const char* stored : {"0", "1000", "-1", "many"}) {
        Store("IdleMinutes", stored);
        ModalScript script;
        script.Then([&](HWND dialog) { EXPECT_EQ(ItemText(dialog, IDC_IDLE_MINUTES), "5") << stored; });
        script.Then(Click(IDCANCEL));
        RunSettings(script);
    }
}

}  // namespace
}  // namespace program_dialogs
