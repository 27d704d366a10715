// Dialogs from templates run as the program runs them: placement in dialog
// units, the user's typing, ticking and keys, the combo boxes, the colours
// asked with WM_CTLCOLOR, and the modal loop that keeps other windows alive.
#include <cctype>
#include <clocale>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialog_fixture.h"
#include "platform/kernel/clock.h"
#include "platform/rcdefs.h"
#include "platform/qt/control_lookup.h"
#include "platform/qt/font_engine.h"
#include "platform/user/window_table.h"
#include "support/case_names.h"

namespace {

using platform::qt::ControlWidgetOf;
namespace sim = platform::sim;

// Works out the dialog base units from the font itself, so the placement test has figures to
// compare with that do not come from the dialog code.
SIZE BaseUnitsOfTestFont() {
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONT font{};
    // A negative height asks for the character height without the internal leading. At 96 dots per
    // inch, 8 points give MulDiv(8, 96, 72) = 11, so the value is -11.
    font.lfHeight = -MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72);
    std::strcpy(font.lfFaceName, "MS Sans Serif");
    HFONT handle = CreateFontIndirect(&font);
    HGDIOBJ previous = SelectObject(dc, handle);
    // The average width of the 52 letters, rounded, and the font's height.
    SIZE letters;
    GetTextExtentPoint(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    // The font must be out of the device context before it can be deleted.
    SelectObject(dc, previous);
    DeleteObject(handle);
    DeleteDC(dc);
    // Dividing by 26 leaves twice the average, and adding 1 before halving rounds it: 338 pixels
    // for the 52 letters are 6.5 each, and (13 + 1) / 2 gives 7.
    return {(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

// Measures from the corner of the dialog's window. The placement test compares the result with
// client coordinates, so it counts on both having the same origin.
RECT RectInDialog(HWND dialog, int id) {
    RECT dialogArea, area;
    GetWindowRect(dialog, &dialogArea);
    GetWindowRect(GetDlgItem(dialog, id), &area);
    OffsetRect(&area, -dialogArea.left, -dialogArea.top);
    return area;
}

// Gives null when the control is a widget of another kind, so a comparison with null is also a
// test of the kind. Callers that use the result at once rely on the template for it.
template <class Widget>
Widget* WidgetOf(HWND dialog, int id) {
    return qobject_cast<Widget*>(ControlWidgetOf(GetDlgItem(dialog, id)));
}

// Opens the dialog without a modal loop. The test body runs beside the open dialog and has to call
// DeliverPending itself wherever it depends on posted messages.
class ModelessDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(m_dialog.Create());
        m_hwnd = m_dialog.m_hWnd;
        // Takes what opening the dialog has posted out of the queue, so that a test starts from a
        // settled dialog.
        sim::DeliverPending();
    }
    void TearDown() override {
        // The window goes before the base class delivers the last messages, so those no longer
        // find an open dialog.
        m_dialog.DestroyWindow();
        DialogTest::TearDown();
    }
    HWND Item(int id) const { return GetDlgItem(m_hwnd, id); }

    ControlsDialog m_dialog;
    HWND m_hwnd = nullptr;
};

TEST_F(ModelessDialogTest, ControlsSitWhereTheirDialogUnitsSay) {
    SIZE base = BaseUnitsOfTestFont();
    // With a base width of 0 all the horizontal figures would be 0 and agree with each other
    // without proving anything.
    ASSERT_GT(base.cx, 0);
    RECT dialogArea;
    GetWindowRect(m_hwnd, &dialogArea);
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height. With a base of 6 by 13, the 200 by 150 units of this dialog make 300 by 244 pixels.
    EXPECT_EQ(dialogArea.left, MulDiv(10, base.cx, 4));
    EXPECT_EQ(dialogArea.top, MulDiv(20, base.cy, 8));
    EXPECT_EQ(dialogArea.right - dialogArea.left, MulDiv(200, base.cx, 4));
    EXPECT_EQ(dialogArea.bottom - dialogArea.top, MulDiv(150, base.cy, 8));

    struct Placement {
        int id;
        RECT units;
    };
    for (const Placement& control : {Placement{IDOK, {145, 130, 195, 144}}, Placement{IDC_APPLY, {35, 130, 85, 144}},
                                     Placement{IDC_NAME, {55, 15, 155, 29}}, Placement{IDC_MANUAL, {100, 50, 180, 62}}}) {
        SCOPED_TRACE(control.id);
        // Position and size convert each on their own; MapDialogRect maps each edge.
        int left = MulDiv(control.units.left, base.cx, 4), top = MulDiv(control.units.top, base.cy, 8);
        // The two ways can differ by a pixel. With a base width of 7, OK starts at 254 and is 88
        // wide, so it ends at 342, while its right edge of 195 units maps to 341 by itself. That
        // is why the mapped rectangle is not simply compared with this one.
        RECT expected{left, top, left + MulDiv(control.units.right - control.units.left, base.cx, 4),
                      top + MulDiv(control.units.bottom - control.units.top, base.cy, 8)};
        RECT mapped = control.units;
        ASSERT_TRUE(MapDialogRect(m_hwnd, &mapped));
        EXPECT_EQ(mapped.left, left);
        EXPECT_EQ(mapped.bottom, MulDiv(control.units.bottom, base.cy, 8));
        RECT actual = RectInDialog(m_hwnd, control.id);
        EXPECT_TRUE(EqualRect(&actual, &expected)) << actual.left << "," << actual.top << " " << actual.right << "," << actual.bottom;
        QWidget* widget = ControlWidgetOf(Item(control.id));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), QRect(expected.left, expected.top, expected.right - expected.left,
                                            expected.bottom - expected.top));
        // Asks whether the control would show if its parent did, which does not depend on the
        // dialog being on a screen.
        EXPECT_TRUE(widget->isVisibleTo(widget->parentWidget()));
    }
}

TEST_F(ModelessDialogTest, EachControlIsTheWidgetOfItsKind) {
    // Checked for null first because the next line already calls through the same pointer.
    ASSERT_NE(WidgetOf<QPushButton>(m_hwnd, IDOK), nullptr);
    EXPECT_TRUE(WidgetOf<QPushButton>(m_hwnd, IDOK)->isDefault());
    EXPECT_FALSE(WidgetOf<QPushButton>(m_hwnd, IDCANCEL)->isDefault());
    EXPECT_EQ(WidgetOf<QPushButton>(m_hwnd, IDC_APPLY)->text(), "Apply");
    EXPECT_NE(WidgetOf<QCheckBox>(m_hwnd, IDC_REMEMBER), nullptr);
    EXPECT_EQ(WidgetOf<QLabel>(m_hwnd, IDC_LABEL)->text(), "Name:");
    EXPECT_EQ(WidgetOf<QLineEdit>(m_hwnd, IDC_NAME)->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(WidgetOf<QLineEdit>(m_hwnd, IDC_SECRET)->echoMode(), QLineEdit::Password);
    EXPECT_NE(WidgetOf<QComboBox>(m_hwnd, IDC_SORTED), nullptr);
    // The dialog font: 8 points at the screen's resolution, in the sans-serif
    // face the font engine found for "MS Sans Serif".
    HDC screen = CreateCompatibleDC(nullptr);
    int pixels = MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    DeleteDC(screen);
    LOGFONT dialogFont{};
    dialogFont.lfHeight = -pixels;
    std::strcpy(dialogFont.lfFaceName, "MS Sans Serif");
    QFont font = WidgetOf<QLabel>(m_hwnd, IDC_LABEL)->font();
    EXPECT_EQ(font.pixelSize(), pixels);
    EXPECT_EQ(font.family().toStdString(), platform::qt::FamilyOf(platform::qt::RealiseFont(dialogFont)));
    EXPECT_EQ(WidgetOf<QPushButton>(m_hwnd, IDOK)->font(), font);
    int groups = 0, icons = 0;
    // The group box and the icon share the id IDC_STATIC, so GetDlgItem cannot tell them apart;
    // walking the children reaches both.
    for (platform::user::Window* control : platform::user::ChildrenOf(m_hwnd)) {
        QWidget* widget = ControlWidgetOf(control->handle);
        groups += qobject_cast<QGroupBox*>(widget) != nullptr;
        // The \"Name:\" static is a QLabel too, but has no pixmap, which keeps it out of the icon
        // count.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->pixmap().isNull()) {
            ++icons;
            // An icon static takes its icon's size.
            EXPECT_EQ(control->Width(), label->pixmap().width());
            EXPECT_EQ(control->Height(), label->pixmap().height());
        }
    }
    EXPECT_EQ(groups, 1);
    EXPECT_EQ(icons, 1);
}

TEST_F(ModelessDialogTest, TextAndStateGoBothWays) {
    SetDlgItemText(m_hwnd, IDC_NAME, "Grace");
    EXPECT_EQ(WidgetOf<QLineEdit>(m_hwnd, IDC_NAME)->text(), "Grace");
    // Typing adds to what is there: 5 characters and 7 more make the 12 that the next call
    // returns.
    ASSERT_TRUE(sim::TypeText(Item(IDC_NAME), " Hopper"));
    char text[64];
    EXPECT_EQ(GetDlgItemText(m_hwnd, IDC_NAME, text, sizeof text), 12);
    EXPECT_STREQ(text, "Grace Hopper");
    // The size limits what is copied: at most size - 1 characters.
    EXPECT_EQ(GetDlgItemText(m_hwnd, IDC_NAME, text, 6), 5);
    EXPECT_STREQ(text, "Grace");

    ASSERT_TRUE(sim::TypeText(Item(IDC_SECRET), "s3cret"));
    EXPECT_EQ(GetDlgItemText(m_hwnd, IDC_SECRET, text, sizeof text), 6);
    EXPECT_STREQ(text, "s3cret");
    // The program reads the real password while the widget displays something else.
    EXPECT_NE(WidgetOf<QLineEdit>(m_hwnd, IDC_SECRET)->displayText(), "s3cret");

    EnableWindow(Item(IDC_NAME), FALSE);
    EXPECT_FALSE(WidgetOf<QLineEdit>(m_hwnd, IDC_NAME)->isEnabled());
    // Simulated typing is refused by a disabled control, as a user's would be, and the false
    // result is the sign of it.
    EXPECT_FALSE(sim::TypeText(Item(IDC_NAME), "x"));
    ShowWindow(Item(IDC_LABEL), SW_HIDE);
    EXPECT_FALSE(WidgetOf<QLabel>(m_hwnd, IDC_LABEL)->isVisibleTo(ControlWidgetOf(Item(IDC_LABEL))->parentWidget()));
    // MoveWindow takes pixels in the dialog, not dialog units, so the widget's geometry must have
    // the same four numbers.
    MoveWindow(Item(IDC_APPLY), 3, 4, 50, 20, TRUE);
    EXPECT_EQ(WidgetOf<QPushButton>(m_hwnd, IDC_APPLY)->geometry(), QRect(3, 4, 50, 20));
    SetFocus(Item(IDC_SECRET));
    EXPECT_EQ(GetFocus(), Item(IDC_SECRET));
}

TEST_F(ModelessDialogTest, AutomaticCheckBoxesTickThemselvesAndEveryClickIsReported) {
    ASSERT_TRUE(sim::ClickControl(Item(IDC_REMEMBER)));
    ASSERT_TRUE(sim::ClickControl(Item(IDC_MANUAL)));
    // The notifications are counted below, so whatever the two clicks have queued must have
    // arrived by then.
    sim::DeliverPending();
    EXPECT_EQ(IsDlgButtonChecked(m_hwnd, IDC_REMEMBER), BST_CHECKED);
    EXPECT_EQ(m_dialog.m_rememberBox.GetCheck(), BST_CHECKED);
    EXPECT_TRUE(WidgetOf<QCheckBox>(m_hwnd, IDC_REMEMBER)->isChecked());
    // A plain check box waits for the program.
    EXPECT_EQ(IsDlgButtonChecked(m_hwnd, IDC_MANUAL), BST_UNCHECKED);
    EXPECT_FALSE(WidgetOf<QCheckBox>(m_hwnd, IDC_MANUAL)->isChecked());
    // One entry per click, in click order, and fatal because the entries are indexed next. The box
    // that did not tick itself is reported as well, since that is how a program learns that it
    // should tick it.
    ASSERT_EQ(m_dialog.m_notifications.size(), 2u);
    EXPECT_EQ(m_dialog.m_notifications[0].id, static_cast<UINT>(IDC_REMEMBER));
    EXPECT_EQ(m_dialog.m_notifications[0].code, static_cast<UINT>(BN_CLICKED));
    EXPECT_EQ(m_dialog.m_notifications[0].control, Item(IDC_REMEMBER));
    EXPECT_EQ(m_dialog.m_notifications[1].id, static_cast<UINT>(IDC_MANUAL));

    CheckDlgButton(m_hwnd, IDC_MANUAL, BST_CHECKED);
    EXPECT_TRUE(WidgetOf<QCheckBox>(m_hwnd, IDC_MANUAL)->isChecked());
    m_dialog.m_rememberBox.SetCheck(BST_UNCHECKED);
    EXPECT_FALSE(WidgetOf<QCheckBox>(m_hwnd, IDC_REMEMBER)->isChecked());
    EXPECT_EQ(m_dialog.m_notifications.size(), 2u);  // setting by program is no click

    EnableWindow(Item(IDC_REMEMBER), FALSE);
    EXPECT_FALSE(sim::ClickControl(Item(IDC_REMEMBER)));
}

TEST_F(ModelessDialogTest, SortedComboKeepsOrderItemDataAndPrefixSearch) {
    HWND sorted = Item(IDC_SORTED), unsorted = Item(IDC_UNSORTED);
    const char* names[] = {"Oslo", "athens", "Berlin", "Lima", "Bern"};
    std::vector<LRESULT> positions;
    for (const char* name : names) positions.push_back(SendMessage(sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name)));
    // Each number is the place at the moment of adding, not the final one. Oslo goes in at 0,
    // athens before it at 0, Berlin between them at 1, Lima at 2, and Bern at 2 after Berlin,
    // which moves Lima to 3.
    EXPECT_EQ(positions, (std::vector<LRESULT>{0, 0, 1, 2, 2}));
    for (const char* name : names) SendMessage(unsorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));

    auto* box = WidgetOf<QComboBox>(m_hwnd, IDC_SORTED);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
    EXPECT_EQ(shown, (QStringList{"athens", "Berlin", "Bern", "Lima", "Oslo"}));
    // Without the sort style, entries stay in the order they were added, so athens is second.
    EXPECT_EQ(WidgetOf<QComboBox>(m_hwnd, IDC_UNSORTED)->itemText(1), "athens");

    CString text;
    m_dialog.m_sorted.GetLBText(2, text);
    EXPECT_STREQ(text, "Bern");
    EXPECT_EQ(m_dialog.m_sorted.SetItemData(2, 0x01E00003), 0);
    EXPECT_EQ(m_dialog.m_sorted.GetItemData(2), 0x01E00003u);
    // The error comes back in the same DWORD as the data, so an item storing the value of CB_ERR
    // could not be told from a missing one.
    EXPECT_EQ(m_dialog.m_sorted.GetItemData(9), static_cast<DWORD>(CB_ERR));

    // Prefix search ignores case, starts after the index given and wraps.
    EXPECT_EQ(m_dialog.m_sorted.SelectString(0, "BER"), 1);
    EXPECT_EQ(m_dialog.m_sorted.SelectString(1, "ber"), 2);
    EXPECT_EQ(m_dialog.m_sorted.SelectString(2, "Ber"), 1);
    // An index of -1 starts at the very first entry; 0 would look at that one last.
    EXPECT_EQ(m_dialog.m_sorted.SelectString(-1, "a"), 0);
    EXPECT_EQ(m_dialog.m_sorted.SelectString(0, "Zurich"), CB_ERR);
    // The failed search for Zurich has left the selection on athens.
    EXPECT_EQ(m_dialog.m_sorted.GetCurSel(), 0);
    EXPECT_EQ(box->currentIndex(), 0);
    // The selection follows an entry added before it.
    m_dialog.m_sorted.AddString("Aachen");
    // Aachen sorts before athens and pushes it from 0 to 1; the same city stays chosen under its
    // new index.
    EXPECT_EQ(m_dialog.m_sorted.GetCurSel(), 1);
    EXPECT_EQ(box->currentIndex(), 1);

    m_dialog.m_sorted.ResetContent();
    EXPECT_EQ(m_dialog.m_sorted.GetCount(), 0);
    EXPECT_EQ(m_dialog.m_sorted.GetCurSel(), CB_ERR);
    EXPECT_EQ(box->count(), 0);
}

// A sorted list sorts as people read, whatever the process locale: Qt sets
// it from the environment, and the C library's case rules follow it.
class SortedComboInLocaleTest : public ModelessDialogTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ModelessDialogTest::SetUp();
        // Set after the dialog is open, so the locale is in force when entries are added. A
        // machine without it skips the case rather than running it under the locale it already
        // had.
        if (!std::setlocale(LC_ALL, GetParam())) GTEST_SKIP() << GetParam() << " is not installed";
    }
    void TearDown() override {
        // The locale belongs to the whole process and would otherwise carry over into later tests.
        std::setlocale(LC_ALL, "C");
        ModelessDialogTest::TearDown();
    }
};

TEST_P(SortedComboInLocaleTest, SortsAccentsAndCaseAsPeopleRead) {
    HWND sorted = Item(IDC_SORTED);
    // The accented letters are single bytes, \\xE3 for a with tilde and \\xE9 for e with acute.
    // They stay so under the UTF-8 locales, where such a byte is not a valid character by itself.
    const char* added[] = {"Zibo", "S\xE3o Paulo", "Sydney", "Izmir", "Bel\xE9m", "Xi'an", "Abidjan",
                           "ibadan", "Belo Horizonte", "Santiago", "Porto Alegre", "Xiamen", "2nd City",
                           "Port-au-Prince", "Sao Paulo", "Istanbul", "\xC9vora"};
    for (const char* name : added) SendMessage(sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    std::vector<std::string> shown;
    for (int i = 0; i < m_dialog.m_sorted.GetCount(); ++i) {
        CString text;
        m_dialog.m_sorted.GetLBText(i, text);
        shown.emplace_back(text);
    }
    const std::vector<std::string> expected = {
        "2nd City", "Abidjan", "Bel\xE9m", "Belo Horizonte", "\xC9vora", "ibadan", "Istanbul", "Izmir",
        "Port-au-Prince", "Porto Alegre", "Santiago", "Sao Paulo", "S\xE3o Paulo", "Sydney", "Xiamen", "Xi'an", "Zibo"};
    EXPECT_EQ(shown, expected);
    // Both spellings match \"sao\", and the plain one at 11 is met first. In the same way \"I\"
    // finds ibadan at 5, although it is written in lower case.
    EXPECT_EQ(m_dialog.m_sorted.SelectString(-1, "sao"), 11);
    EXPECT_EQ(m_dialog.m_sorted.SelectString(-1, "I"), 5);
}

INSTANTIATE_TEST_SUITE_P(Locales, SortedComboInLocaleTest,
                         testing::Values("C", "en_US.UTF-8", "de_DE.UTF-8", "tr_TR.UTF-8", "tr_TR"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names may hold just letters, digits and underscores, so
                             // en_US.UTF-8 becomes en_US_UTF_8. The two Turkish entries still get
                             // different names, as they must.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Typing in a sorted list finds the entry the prefix search finds, accents
// and case aside, and the program hears of the choice.
TEST_F(ModelessDialogTest, TypingInTheListFindsAnEntryAsTheListIsSorted) {
    HWND sorted = Item(IDC_SORTED);
    for (const char* name : {"Belo Horizonte", "Bel\xE9m", "Bern", "\xC9vora", "Saidu", "S\xE3o Paulo", "Sapporo"})
        SendMessage(sorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    auto* box = WidgetOf<QComboBox>(m_hwnd, IDC_SORTED);
    struct Typed {
        QString keys;
        const char* found;
    };
    for (const Typed& typed : {Typed{"sao", "S\xE3o Paulo"}, Typed{"BELE", "Bel\xE9m"}, Typed{"evo", "\xC9vora"},
                               Typed{"S\u00C3O", "S\xE3o Paulo"}, Typed{"sap", "Sapporo"}}) {
        box->view()->keyboardSearch(QString());  // a new search, however soon after the last
        for (QChar key : typed.keys) {
            // The key code is counted from A and the character itself travels as the event's text.
            // For an A with tilde, 0xE3 - 0x61 + 0x41 gives 0xC3, which is Qt's code for that very
            // key.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (key.toLower().unicode() - 'a'), Qt::NoModifier, key);
            QApplication::sendEvent(box, &press);
        }
        sim::DeliverPending();
        CString chosen;
        // Asked through the program's combo box rather than the Qt widget, so the choice must have
        // reached both.
        m_dialog.m_sorted.GetLBText(m_dialog.m_sorted.GetCurSel(), chosen);
        EXPECT_STREQ(chosen, typed.found) << typed.keys.toStdString();
    }
}

TEST_F(ModelessDialogTest, ChoosingInTheDroppedListNotifiesSelEndOk) {
    HWND unsorted = Item(IDC_UNSORTED);
    for (const char* name : {"Zulu", "Alpha", "Mike"}) SendMessage(unsorted, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // This list is unsorted, so index 2 is Mike, the third one added.
    ASSERT_TRUE(sim::ChooseFromList(unsorted, 2));
    sim::DeliverPending();
    EXPECT_EQ(SendMessage(unsorted, CB_GETCURSEL, 0, 0), 2);
    // Exactly one: an additional notification for the same choice would fail here.
    ASSERT_EQ(m_dialog.m_notifications.size(), 1u);
    EXPECT_EQ(m_dialog.m_notifications[0].id, static_cast<UINT>(IDC_UNSORTED));
    EXPECT_EQ(m_dialog.m_notifications[0].code, static_cast<UINT>(CBN_SELENDOK));
    EXPECT_EQ(m_dialog.m_notifications[0].control, unsorted);
}

TEST_F(ModelessDialogTest, WmCtlColorGivesButtonsStaticsAndTheBackgroundTheirColours) {
    const QColor grey(192, 192, 192);
    // These are kinds for which ControlsDialog::OnCtlColor answers with the light-grey brush and
    // sets the background colour. It sets no text colour, so black is expected for the text.
    for (int id : {IDOK, IDC_REMEMBER, IDC_LABEL}) {
        SCOPED_TRACE(id);
        QWidget* widget = ControlWidgetOf(Item(id));
        EXPECT_EQ(widget->palette().color(QPalette::Window), grey);
        EXPECT_EQ(widget->palette().color(QPalette::Button), grey);
        EXPECT_EQ(widget->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    }
    // An edit is not asked: it keeps the default look.
    EXPECT_NE(ControlWidgetOf(Item(IDC_NAME))->palette().color(QPalette::Window), grey);
    // The dialog's own background, painted with the brush it returned.
    platform::user::Window* window = platform::user::FindWindowRecord(m_hwnd);
    ASSERT_TRUE(window->host);
    // A pixel near the lower left corner, in the last row but one, where no button lies. 0xC0C0C0
    // is 192 in each channel, the same grey as above.
    EXPECT_EQ(window->host->Surface()->Row(window->Height() - 2)[2], 0xC0C0C0u);
}

TEST_F(DialogTest, TypingTickingAndEnterReachTheProgram) {
    ControlsDialog dialog;
    // The action runs inside DoModal, once the dialog is open. Its last key press must lead to the
    // dialog's end, or RunModal would not return.
    int result = RunModal(dialog, [](HWND hwnd) {
        // The first tab stop has the focus.
        EXPECT_EQ(GetFocus(), GetDlgItem(hwnd, IDOK));
        sim::TypeText(GetDlgItem(hwnd, IDC_NAME), "Ada");
        sim::TypeText(GetDlgItem(hwnd, IDC_SECRET), "pw");
        sim::ClickControl(GetDlgItem(hwnd, IDC_REMEMBER));
        // Enter has to come from the edit: a focused push button would take it for itself, while
        // from here it goes to the default button, OK.
        SetFocus(GetDlgItem(hwnd, IDC_NAME));
        sim::PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_name, "Ada");
    EXPECT_EQ(dialog.m_secret, "pw");
    EXPECT_EQ(dialog.m_remember, BST_CHECKED);
    // The window is gone by now, which is why OnOK had to copy the texts and the tick into
    // members.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

struct Ending {
    const char* name;
    std::function<void(HWND)> act;
    // What DoModal must return, usually the id of the button that was pressed or stood in for.
    int result;
};

class DialogEndingTest : public DialogTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(DialogEndingTest, EndsWithTheResultOfTheWayItWasClosed) {
    ControlsDialog dialog;
    EXPECT_EQ(RunModal(dialog, GetParam().act), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DialogEndingTest,
    ::testing::Values(
        Ending{"Escape", [](HWND) { sim::PressKey(VK_ESCAPE); }, IDCANCEL},
        Ending{"CloseBox", [](HWND d) { PostMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
        Ending{"CancelButton", [](HWND d) { sim::ClickControl(GetDlgItem(d, IDCANCEL)); }, IDCANCEL},
        Ending{"EnterOnAFocusedPushButton",
               [](HWND d) {
                   // With the focus on Apply, Enter presses Apply and not the default button; IDOK
                   // as the result would show the wrong one.
                   SetFocus(GetDlgItem(d, IDC_APPLY));
                   sim::PressKey(VK_RETURN);
               },
               IDC_APPLY},
        Ending{"EnterWithTheDefaultButtonDisabledDoesNothing",
               [](HWND d) {
                   // The Enter must have no effect, and the Escape after it is what ends the
                   // dialog. Had Enter got through to the disabled button, the result would be
                   // IDOK instead of IDCANCEL.
                   SetFocus(GetDlgItem(d, IDC_NAME));
                   EnableWindow(GetDlgItem(d, IDOK), FALSE);
                   sim::PressKey(VK_RETURN);
                   sim::PressKey(VK_ESCAPE);
               },
               IDCANCEL},
        Ending{"TabMovesToTheNextTabStop",
               [](HWND d) {
                   // Apply follows Cancel in the template. The Enter after the Tab turns the place
                   // of the focus into a result that can be compared.
                   SetFocus(GetDlgItem(d, IDCANCEL));
                   sim::PressKey(VK_TAB);
                   sim::PressKey(VK_RETURN);
               },
               IDC_APPLY},
        Ending{"EndDialogFromTheProgram", [](HWND d) { EndDialog(d, 42); }, 42}),
    testing_support::ByCaseName());

TEST_F(DialogTest, TheQuitMessageEndsTheModalLoopAndStaysForTheProgramsLoop) {
    ControlsDialog dialog;
    // The modal loop returns 0 without a button press and leaves the quit message posted, with its
    // code of 3, for the loop outside. The fixture's TearDown clears it.
    EXPECT_EQ(RunModal(dialog, [](HWND) { PostQuitMessage(3); }), 0);
    int exitCode = -1;
    EXPECT_TRUE(sim::QuitPosted(&exitCode));
    EXPECT_EQ(exitCode, 3);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(DialogTest, AMissingTemplateFails) {
    CDialog missing(999);
    // The failure value is -1, which differs from the 0 that a quit gives.
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(DialogBox(GetProgramInstance(), MAKEINTRESOURCE(999), nullptr, nullptr), -1);
}

// Globals, because a window procedure is a plain function and has no fixture to write to; SetUp
// puts both back to 0.
int g_backgroundTicks = 0;
int g_backgroundInput = 0;

LRESULT BackgroundProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) ++g_backgroundTicks;
    // The two ranges take in key presses, characters and releases, and pointer moves with the
    // three buttons. Wheel messages lie beyond WM_MBUTTONUP and do not count.
    bool input = (message >= WM_KEYDOWN && message <= WM_SYSKEYUP) || (message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP);
    // Commands count as input too, so a choice made in a child control of the owner would also be
    // noticed.
    if (input || message == WM_COMMAND) ++g_backgroundInput;
    return DefWindowProc(window, message, wParam, lParam);
}

class OwnedDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // A window class stays registered from one test to the next and its name can be taken
        // once, so the static initialiser registers it for the first test and later ones reuse the
        // result.
        static bool registered = [] {
            WNDCLASS windowClass{};
            windowClass.lpfnWndProc = BackgroundProc;
            windowClass.lpszClassName = "DialogTestBackground";
            return RegisterClass(&windowClass) != 0;
        }();
        ASSERT_TRUE(registered);
        m_owner = CreateWindowEx(WS_EX_TOPMOST, "DialogTestBackground", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                 nullptr, nullptr, nullptr, nullptr);
        m_ownerObject.Attach(m_owner);
        g_backgroundTicks = 0;
        g_backgroundInput = 0;
    }
    void TearDown() override {
        // The CWnd gives up the handle before the window behind it is destroyed.
        m_ownerObject.Detach();
        DestroyWindow(m_owner);
        DialogTest::TearDown();
    }
    HWND m_owner = nullptr;
    CWnd m_ownerObject;
};

TEST_F(OwnedDialogTest, TimersOfEveryWindowKeepFiringInTheModalLoop) {
    // Set before the dialog's own timer, so that when both fall due at 3000 ms the owner's
    // thirtieth tick is not lost to the dialog's end.
    SetTimer(m_owner, 7, 100, nullptr);
    ControlsDialog dialog(&m_ownerObject);
    dialog.m_ticksToEnd = 3;
    int64_t start = platform::clock::NowMs();
    EXPECT_EQ(RunModal(dialog, nullptr), IDRETRY);
    EXPECT_EQ(dialog.m_ticks, 3);
    // Time is virtual and therefore exact: three ticks of 1000 ms make 3000, in which a timer of
    // 100 ms fires 30 times.
    EXPECT_EQ(platform::clock::NowMs() - start, 3000);
    EXPECT_EQ(g_backgroundTicks, 30);
}

TEST_F(OwnedDialogTest, TheOwnerIsDisabledWhileTheDialogRunsAboveIt) {
    ControlsDialog dialog(&m_ownerObject);
    bool ownerEnabled = true;
    bool above = false;
    HWND active = nullptr;
    // The state is copied out while the dialog is open, since the owner is enabled and active
    // again once it has ended.
    RunModal(dialog, [&](HWND hwnd) {
        ownerEnabled = IsWindowEnabled(m_owner);
        auto windows = platform::user::TopLevelWindows();
        // The list runs from the bottom window to the top one, so the dialog must be at the back
        // of it, even above an owner that is itself topmost.
        above = !windows.empty() && windows.back()->handle == hwnd;
        active = GetActiveWindow();
        EXPECT_EQ(active, hwnd);
        sim::PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(above);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    EXPECT_EQ(GetActiveWindow(), m_owner);
}

// The dialog holds the pointer grab, so clicks beside it come addressed by
// their screen position; none of them, nor anything else, reaches the owner.
TEST_F(OwnedDialogTest, NoInputReachesTheOwnerWhileTheDialogRunsAboveIt) {
    CComboBox cities;
    ASSERT_TRUE(cities.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(500, 300, 600, 400), &m_ownerObject, 1026));
    cities.AddString("Lima");
    // The owner holds the capture when the dialog opens, and the dialog has to take it away for
    // the first check below to pass.
    SetCapture(m_owner);
    sim::MovePointer(630, 470);  // waiting in the queue when the dialog opens
    sim::PressButton(WM_RBUTTONDOWN);
    ControlsDialog dialog(&m_ownerObject);
    // Both start at the value that fails, so a hook that did not run could not pass for a success.
    HWND capture = m_owner;
    bool chosen = true;
    RunModal(dialog, [&](HWND) {
        capture = GetCapture();
        sim::MovePointer(620, 460);
        sim::PressButton(WM_MBUTTONDOWN);
        // Even a capture handed back to the owner while the dialog is open must not let the click
        // through.
        SetCapture(m_owner);
        sim::PressButton(WM_LBUTTONDOWN);
        ReleaseCapture();
        chosen = sim::ChooseFromList(cities.m_hWnd, 0);
        sim::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(capture, nullptr);
    EXPECT_FALSE(chosen);
    // Input that was merely held back would arrive now and be counted, so a late delivery fails as
    // well.
    sim::DeliverPending();
    EXPECT_EQ(g_backgroundInput, 0);
    cities.DestroyWindow();
}

TEST_F(OwnedDialogTest, AComboBoxOfAnOrdinaryWindowDropsItsListAndNotifiesIt) {
    CComboBox cities;
    CRect hidden(-10, -10, 10, 10);
    ASSERT_TRUE(cities.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS, hidden,
                              &m_ownerObject, 1026));
    for (const char* city : {"Tokyo", "Cairo", "Lima"}) cities.AddString(city);
    auto* box = qobject_cast<QComboBox*>(ControlWidgetOf(cities.m_hWnd));
    ASSERT_NE(box, nullptr);
    // Created without WS_VISIBLE, so the box starts hidden in its parent until ShowWindow is
    // called.
    EXPECT_FALSE(box->isVisibleTo(box->parentWidget()));

    // The window is as high as the closed box, whatever height it is given.
    RECT area;
    cities.GetWindowRect(&area);
    int closed = area.bottom - area.top;
    EXPECT_EQ(closed, box->sizeHint().height());
    // The additional 120 pixels do not make the window higher; they are room for the dropped list,
    // which can then show more than one row.
    cities.MoveWindow(100, 200, 150, closed + 120);
    cities.GetWindowRect(&area);
    EXPECT_EQ(area.bottom - area.top, closed);
    EXPECT_EQ(area.left, 100);
    EXPECT_GT(box->maxVisibleItems(), 1);
    cities.ShowWindow(SW_SHOW);
    EXPECT_TRUE(box->isVisibleTo(box->parentWidget()));
    EXPECT_EQ(box->geometry(), QRect(100, 200, 150, closed));

    // Static, because a lambda used as a window procedure cannot capture; cleared, because the
    // vector outlives a single run of the test.
    static std::vector<std::pair<WPARAM, LPARAM>> commands;
    commands.clear();
    auto previous = SetWindowProc(m_owner, [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_COMMAND) commands.emplace_back(wp, lp);
        return BackgroundProc(w, m, wp, lp);
    });
    // The list is sorted into Cairo, Lima and Tokyo, so index 1 is Lima, though it was added last.
    ASSERT_TRUE(sim::ChooseFromList(cities.m_hWnd, 1));
    sim::DeliverPending();
    SetWindowProc(m_owner, previous);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, 1026u);
    // Packed as ControlsDialog::OnCommand unpacks it: the id alone in the first value, then the
    // code in the high word and the handle in the low word of the second.
    EXPECT_EQ(HIWORD(commands[0].second), CBN_SELENDOK);
    EXPECT_EQ(LOWORD(commands[0].second), static_cast<WORD>(reinterpret_cast<uintptr_t>(cities.m_hWnd)));
    CString chosen;
    cities.GetLBText(cities.GetCurSel(), chosen);
    EXPECT_STREQ(chosen, "Lima");
    cities.DestroyWindow();
}

// A plain dialog procedure gets its parameter and may keep the focus it set.
LRESULT FocusKeepingProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        *reinterpret_cast<HWND*>(lParam) = dialog;
        SetFocus(GetDlgItem(dialog, IDC_SECRET));
        // FALSE tells the dialog code that the focus has been set already; TRUE would let it move
        // to the first tab stop.
        return FALSE;
    // The result is 1 if the focus is still on the password edit when the command comes, and 0 if
    // it has been moved.
    case WM_COMMAND: EndDialog(dialog, static_cast<int>(GetFocus() == GetDlgItem(dialog, IDC_SECRET))); return TRUE;
    default: return FALSE;
    }
}

TEST_F(DialogTest, DialogProcedureGetsItsParameterAndKeepsTheFocusItSet) {
    HWND seen = nullptr;
    // Set directly, since RunModal takes a ControlsDialog and this one is a bare procedure. Escape
    // sends the command that the procedure answers by ending, and TearDown removes the hook.
    platform::user::SetDialogHook([](HWND) { sim::PressKey(VK_ESCAPE); });
    int result = DialogBoxParam(GetProgramInstance(), MAKEINTRESOURCE(IDD_CONTROLS), nullptr, FocusKeepingProc,
                                reinterpret_cast<LPARAM>(&seen));
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(result, 1);
}

}  // namespace
