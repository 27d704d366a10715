// The program's own resource script, as compiled and embedded.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/ansi.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/res_file.h"
#include "platform/kernel/resource_module.h"
#include "platform/kernel/resource_data.h"
#include "platform/rcdefs.h"
#include "resources/resource_ids.h"
#include "support/case_names.h"

// These two symbols mark a half-open range: the bytes run from begin up to, but not including,
// end. They have C linkage so that their names match the symbols exactly.
extern "C" const BYTE program_resources_begin[];
extern "C" const BYTE program_resources_end[];

namespace {

using platform::kernel::ReadWord;

// The string is built from the length LoadString returns, not by looking for a terminator, so a
// length of 0 gives an empty string. The buffer has room for 259 characters and the terminator; a
// longer text would be compared cut short.
std::string LoadText(UINT id) {
    char buffer[260];
    int length = LoadString(GetProgramInstance(), id, buffer, sizeof buffer);
    return std::string(buffer, static_cast<size_t>(length));
}

struct StringEntry {
    const char* name;
    UINT id;
    const char* text;
};

class ScriptString : public testing::TestWithParam<StringEntry> {};

TEST_P(ScriptString, HoldsTheProgramsText) { EXPECT_EQ(LoadText(GetParam().id), GetParam().text); }

// The doubled backslashes are C++ escapes, so the shell entry is \shell\open\command in the
// resource itself.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptString,
    testing::Values(StringEntry{"Description", IDS_DESCRIPTION, "Screen Saver.The Quorvane"},
                    StringEntry{"LocateBrowser", IDS_LOCATE_BROWSER, "Locate Default Web Browser"},
                    StringEntry{"Today", IDS_TODAY, "Today..."},
                    StringEntry{"ShellOpenCommand", IDS_SHELL_OPEN_COMMAND, "\\shell\\open\\command"},
                    StringEntry{"Htm", IDS_HTM, ".htm"}, StringEntry{"Exe", IDS_EXE, ".exe"},
                    StringEntry{"Needs256Colours", IDS_NEEDS_256_COLOURS, "Requires 256 colours or more."},
                    StringEntry{"SaverTitle", IDS_SAVER_TITLE, "The Quorvane Screen Saver"},
                    StringEntry{"Am", IDS_AM, "am"}, StringEntry{"Pm", IDS_PM, "pm"},
                    StringEntry{"AppTitle", AFX_IDS_APP_TITLE, "QUORVANE"}),
    testing_support::ByCaseName());

// The path is relative to the program's folder: from /usr/bin it leads to
// /usr/share/quorvane/home/index.html. Only the text is checked here, not that the page exists.
TEST(ScriptString, SiteAddressIsTheInstalledHomePageFromTheProgramsFolder) {
    EXPECT_EQ(LoadText(IDS_SITE_ADDRESS), "../share/quorvane/home/index.html");
}

// A freed resource is discarded from memory; loaded again, it holds what it
// held, whether it lies in the program's file or in memory put in place of
// the file's (which has nothing to read it back from).
struct Placing {
    const char* name;
    // When true, the test puts a copy of the embedded bytes in place of the file's before loading
    // anything.
    bool inMemory;
};

class FreedResource : public testing::TestWithParam<Placing> {
protected:
    // Runs even when an assertion has ended the test early, so a replacement does not stay in
    // force for later tests. The placing that replaced nothing goes through it too.
    void TearDown() override { platform::kernel::ReplaceProgramResources({}); }

    // The calendar of the widest layout: a megabyte, many whole pages.
    static std::string Calendar() {
        HINSTANCE module = GetProgramInstance();
        // The name comes before the type: "TDATA1024" is the name and 301 the type.
        HRSRC found = FindResource(module, "TDATA1024", MAKEINTRESOURCE(301));
        HGLOBAL loaded = LoadResource(module, found);
        const auto* data = static_cast<const char*>(LockResource(loaded));
        // The bytes are copied out while the resource is still locked, because the pointer must
        // not be used once it is freed. The size is passed explicitly, as resource data need not
        // end in a zero. A failed load gives an empty string, which the caller's size check
        // catches.
        std::string text = data ? std::string(data, SizeofResource(module, found)) : std::string();
        UnlockResource(loaded);
        // FreeResource reports success with FALSE, the reverse of most calls.
        EXPECT_EQ(FreeResource(loaded), FALSE);
        return text;
    }
};

TEST_P(FreedResource, HoldsTheSameWhenLoadedAgain) {
    // The copy is a local of the test, so it lasts through both loads below.
    const std::vector<BYTE> copy(program_resources_begin, program_resources_end);
    if (GetParam().inMemory) platform::kernel::ReplaceProgramResources(copy);
    const std::string first = Calendar();
    // Two failed loads would both give empty strings and compare equal, so the first must exceed
    // 16384 bytes before the comparison means anything.
    ASSERT_GT(first.size(), size_t(16) << 10);
    // Compared inside EXPECT_TRUE so that a failure does not print both texts in full.
    EXPECT_TRUE(Calendar() == first);
}

INSTANTIATE_TEST_SUITE_P(Placings, FreedResource,
                         testing::Values(Placing{"InTheProgramsFile", false}, Placing{"InMemory", true}),
                         testing_support::ByCaseName());

TEST(Script, ModuleDescriptionMarksAScreenSaver) {
    EXPECT_EQ(platform::kernel::ModuleDescription(), "SCRNSAVE:The Quorvane");
}

// ---- Dialog templates ----------------------------------------------------------

struct Control {
    DWORD style;  // besides WS_CHILD | WS_VISIBLE
    int x, y, cx, cy;
    WORD id;
    WORD classAtom;
    std::optional<std::string> text;  // "#n" for an ordinal; none where it is the artwork's
};

// Holds both what ReadDialog decodes and what a test expects. Controls stay in template order,
// since ExpectDialog pairs them by index.
struct Dialog {
    DWORD style;
    int x, y, cx, cy;
    std::string caption;
    int pointSize;
    std::string face;
    std::vector<Control> controls;
};

// Reads the fields of a template in order: words and double words, texts
// that may be ordinals, and the alignment of each control to a DWORD.
class TemplateReader {
public:
    explicit TemplateReader(std::span<const BYTE> bytes) : m_bytes(bytes) {}

    bool Fits(size_t size) const { return m_offset + size <= m_bytes.size(); }
    // Past the end this gives 0 but still advances, so a template cut short yields zero fields
    // instead of a read outside the span.
    WORD Word() {
        WORD value = Fits(2) ? ReadWord(m_bytes, m_offset) : 0;
        m_offset += 2;
        return value;
    }
    DWORD Dword() { return Word() | (static_cast<DWORD>(Word()) << 16); }
    // Coordinates are signed 16-bit values, so the word 0xFFFF becomes -1, not 65535.
    int Short() { return static_cast<int16_t>(Word()); }
    // The loop consumes the terminating zero, leaving the offset on the next field. For "OK" it
    // moves 6 bytes, and the count passed on is 3, terminator included. It also stops when the
    // bytes run out.
    std::string Text() {
        size_t start = m_offset;
        while (Fits(2) && Word() != 0) {
        }
        return platform::kernel::AnsiFromUtf16(m_bytes.subspan(start), (m_offset - start) / 2);
    }
    // A first word of 0xFFFF means that a number follows instead of a text: 0xFFFF, 0x0080 gives
    // "#128". The marker is looked at without advancing, so that an ordinary text is still read
    // from its first character. An absent field is a lone zero word and gives an empty string.
    std::string TextOrOrdinal() {
        if (Fits(2) && ReadWord(m_bytes, m_offset) == 0xFFFF) {
            Word();
            return "#" + std::to_string(Word());
        }
        return Text();
    }
    // Offsets count from the start of the template: 18 becomes 20, and 20 stays 20.
    void AlignToDword() { m_offset = (m_offset + 3) & ~size_t{3}; }

private:
    std::span<const BYTE> m_bytes;
    size_t m_offset = 0;
};

// Gives nothing when the template is missing. Fields have no offsets of their own, so even those
// not kept must be read, in this order, to reach the ones after them.
std::optional<Dialog> ReadDialog(WORD id) {
    auto bytes = platform::kernel::FindDialogTemplate(GetProgramInstance(), MAKEINTRESOURCE(id));
    if (!bytes) return std::nullopt;
    TemplateReader reader(*bytes);
    Dialog dialog;
    dialog.style = reader.Dword();
    reader.Dword();  // extended style
    int count = reader.Word();
    dialog.x = reader.Short();
    dialog.y = reader.Short();
    dialog.cx = reader.Short();
    dialog.cy = reader.Short();
    reader.TextOrOrdinal();  // menu
    reader.TextOrOrdinal();  // class
    dialog.caption = reader.Text();
    // The point size and face are present only in a template with the DS_SETFONT style, which
    // kDialogStyle includes.
    dialog.pointSize = reader.Word();
    dialog.face = reader.Text();
    for (int i = 0; i < count; ++i) {
        // The texts before a control vary in length, so each control starts at the next multiple
        // of four.
        reader.AlignToDword();
        Control control{};
        // These two bits are taken off here, so the expected tables must leave them out as well.
        control.style = reader.Dword() & ~DWORD(WS_CHILD | WS_VISIBLE);
        reader.Dword();  // extended style
        control.x = reader.Short();
        control.y = reader.Short();
        control.cx = reader.Short();
        control.cy = reader.Short();
        control.id = reader.Word();
        std::string atom = reader.TextOrOrdinal();
        // The class has to be an ordinal: "#128" loses its first character and converts to 128.
        control.classAtom = static_cast<WORD>(std::stoi(atom.substr(1)));
        control.text = reader.TextOrOrdinal();
        // Only the size word is read, which is enough for controls that have no creation data
        // after it.
        reader.Word();  // creation data
        dialog.controls.push_back(control);
    }
    return dialog;
}

constexpr WORD kButton = CLASS_ATOM_BUTTON;
constexpr WORD kEdit = CLASS_ATOM_EDIT;
constexpr WORD kStatic = CLASS_ATOM_STATIC;
constexpr WORD kComboBox = CLASS_ATOM_COMBOBOX;
// This is -1 as a 16-bit word, the usual id of controls the program never looks up.
constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kDialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// BS_PUSHBUTTON is zero, as are SS_LEFT and ES_LEFT below. They state the kind of control but add
// no bits to the comparison.
constexpr DWORD kPushButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kDefaultButton = BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD kLabel = SS_LEFT | WS_GROUP;
constexpr DWORD kTextBox = ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kPasswordBox = kTextBox | ES_PASSWORD;
constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;
// Written in the form TextOrOrdinal returns, because an icon control names its icon by number in
// its text field.
const std::string kIcon = "#" + std::to_string(IDI_QUORVANE);

// A failed ASSERT returns from this helper only, not from the calling test. Here it keeps a
// missing template from being dereferenced.
void ExpectDialog(WORD id, const Dialog& expected) {
    auto dialog = ReadDialog(id);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->style, expected.style);
    // Compared as one list so that a failure shows all four numbers together.
    EXPECT_EQ(std::vector({dialog->x, dialog->y, dialog->cx, dialog->cy}),
              std::vector({expected.x, expected.y, expected.cx, expected.cy}));
    EXPECT_EQ(dialog->caption, expected.caption);
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->face, "MS Sans Serif");
    // Has to hold before the loop, which indexes the decoded controls by the expected count.
    ASSERT_EQ(dialog->controls.size(), expected.controls.size());
    for (size_t i = 0; i < expected.controls.size(); ++i) {
        const Control& got = dialog->controls[i];
        const Control& want = expected.controls[i];
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(got.style, want.style);
        EXPECT_EQ(std::vector({got.x, got.y, got.cx, got.cy}),
                  std::vector({want.x, want.y, want.cx, want.cy}));
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.classAtom, want.classAtom);
        // An expected "" is still compared; only nullopt leaves the text unchecked.
        if (want.text) {
            EXPECT_EQ(got.text, want.text);
        }
    }
}

// The rows follow the template's order, which is also the order in which Tab moves between
// controls. Positions are in dialog units, not pixels. A combo box's height includes its dropped
// list, hence 104 for the time zones where a text box has 14.
TEST(ScriptDialog, SettingsDialog) {
    ExpectDialog(IDD_SETTINGS,
                 {kDialogStyle | WS_VISIBLE, 0, 0, 199, 236, "The Quorvane Screensaver Settings", 8,
                  "MS Sans Serif",
                  {{kDefaultButton, 145, 214, 45, 15, IDOK, kButton, "OK"},
                   {kPushButton, 95, 214, 45, 15, IDCANCEL, kButton, "Cancel"},
                   {BS_GROUPBOX, 5, 60, 190, 40, kNoId, kButton, "Default Web Browser"},
                   {kTextBox, 10, 81, 130, 14, IDC_BROWSER_PATH, kEdit, ""},
                   {kLabel, 10, 70, 45, 10, kNoId, kStatic, "Path Name"},
                   {kPushButton, 145, 80, 45, 15, IDC_BROWSE, kButton, "Browse..."},
                   {kPushButton, 30, 214, 46, 14, IDC_ABOUT, kButton, "About"},
                   {SS_ICON, 5, 210, 18, 20, kNoId, kStatic, kIcon},
                   {BS_GROUPBOX, 5, 10, 190, 40, kNoId, kButton, "Current Time Zone"},
                   {CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 10, 20, 180, 104, IDC_TIME_ZONE,
                    kComboBox, ""},
                   {kCheckBox, 10, 35, 110, 13, IDC_DAYLIGHT_SAVING, kButton,
                    "Daylight Saving Time in Effect"},
                   {BS_GROUPBOX, 5, 120, 190, 50, IDC_PASSWORD_GROUP, kButton, "Password"},
                   {kPasswordBox, 65, 130, 125, 14, IDC_PASSWORD, kEdit, ""},
                   {kLabel, 10, 132, 51, 10, IDC_PASSWORD_LABEL, kStatic, "Password:"},
                   {kPasswordBox, 65, 150, 125, 14, IDC_CONFIRM, kEdit, ""},
                   {kLabel, 10, 153, 51, 10, IDC_CONFIRM_LABEL, kStatic, "Confirm:"},
                   {kCheckBox, 5, 105, 185, 14, IDC_PASSWORD_PROTECTED, kButton,
                    "Password Protected"},
                   // The idle start (quorvane --idle): its minutes and whether it is on.
                   {BS_GROUPBOX, 5, 175, 190, 32, kNoId, kButton, "Start When Idle"},
                   {kLabel, 10, 190, 38, 10, kNoId, kStatic, "Start after"},
                   {kTextBox, 50, 188, 25, 14, IDC_IDLE_MINUTES, kEdit, ""},
                   {kLabel, 80, 190, 35, 10, kNoId, kStatic, "minutes"},
                   {CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 145, 188, 45, 40, IDC_IDLE_START,
                    kComboBox, ""}}});
}

// IDC_PASSWORD also appears in the settings dialog; a control id needs to be unique only within
// its own dialog.
TEST(ScriptDialog, PasswordPrompt) {
    ExpectDialog(IDD_PASSWORD,
                 {kDialogStyle | WS_VISIBLE, 0, 0, 194, 55, "The Quorvane Screensaver", 8,
                  "MS Sans Serif",
                  {{kDefaultButton, 140, 5, 50, 14, IDOK, kButton, "OK"},
                   {kPushButton, 140, 20, 50, 14, IDCANCEL, kButton, "Cancel"},
                   {kLabel, 5, 10, 130, 10, kNoId, kStatic, "This screensaver is password protected"},
                   {kLabel, 5, 25, 93, 10, kNoId, kStatic, "Please enter your password:"},
                   {kPasswordBox, 5, 40, 185, 13, IDC_PASSWORD, kEdit, ""}}});
}

// Shown by the modal loop, so created hidden; the credit lines are the
// artwork's.
TEST(ScriptDialog, AboutBox) {
    // For the four lines whose text is nullopt, the style, place, id and class are still checked.
    ExpectDialog(IDD_ABOUT, {kDialogStyle, 34, 22, 210, 79, "The Quorvane Screen Saver", 8,
                             "MS Sans Serif",
                             {{SS_ICON, 5, 5, 18, 20, kNoId, kStatic, kIcon},
                              {kLabel, 30, 10, 60, 8, kNoId, kStatic, "Version 4.0"},
                              {kDefaultButton | WS_GROUP, 174, 61, 32, 14, IDOK, kButton, "OK"},
                              {kLabel, 5, 55, 165, 8, kNoId, kStatic, std::nullopt},
                              {kLabel, 5, 35, 205, 8, kNoId, kStatic, std::nullopt},
                              {kLabel, 5, 45, 1205, 8, kNoId, kStatic, std::nullopt},
                              {kLabel, 5, 65, 165, 8, kNoId, kStatic, std::nullopt}}});
}

// ---- Cursors and icon: generated with the artwork ----------------------------------

struct CursorCase {
    const char* name;
    WORD id;
    int hotX;
    int hotY;
};

class ScriptCursor : public testing::TestWithParam<CursorCase> {};

TEST_P(ScriptCursor, IsA32PixelArrowWithItsHotSpotAtTheTip) {
    auto cursor = platform::kernel::LoadCursorResource(GetProgramInstance(),
                                                       MAKEINTRESOURCE(GetParam().id));
    // The skip returns from the test, so the lines below can rely on having a cursor.
    if (!cursor) GTEST_SKIP() << "the cursor files are not generated yet";
    EXPECT_EQ(cursor->width, 32);
    EXPECT_EQ(cursor->height, 32);
    EXPECT_EQ(cursor->hotX, GetParam().hotX);
    EXPECT_EQ(cursor->hotY, GetParam().hotY);
}

// The two hot spots mirror each other across columns 0 to 31: 31 - 1 = 30, on the same row 15.
INSTANTIATE_TEST_SUITE_P(Spin, ScriptCursor,
                         testing::Values(CursorCase{"Forward", IDC_SPIN_FORWARD, 1, 15},
                                         CursorCase{"Backward", IDC_SPIN_BACKWARD, 30, 15}),
                         testing_support::ByCaseName());

TEST(Script, ProgramIconDecodes) {
    auto icon = platform::kernel::LoadIconResource(GetProgramInstance(), MAKEINTRESOURCE(IDI_QUORVANE));
    if (!icon) GTEST_SKIP() << "the icon file is not generated yet";
    EXPECT_GT(icon->width, 0);
    // One value is held per pixel, so a 32 by 32 icon has 1024. The size itself is left open here,
    // unlike that of the cursors.
    EXPECT_EQ(icon->argb.size(), static_cast<size_t>(icon->width * icon->height));
}

}  // namespace
