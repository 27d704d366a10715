// The file dialog: what its patterns mean on Linux, the request the program
// makes through CFileDialog, and the real Qt dialog run in our loop.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "button_icons_style.h"
#include "platform/afx/afxdlgs.h"
#include "platform/commdlg/file_patterns.h"
#include "platform/user/hooks.h"
#include "platform/user/simulation.h"
#include "support/case_names.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
namespace sim = platform::sim;
using platform::commdlg::PatternAccepts;

// One row of the pattern table. The file is only a name and the executable flag is handed in
// beside it, so no file has to exist on disk for these cases.
struct PatternCase {
    const char* name;
    const char* patterns;
    const char* file;
    bool executable;
    bool accepted;
};

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, MeansWhatTheUserMeans) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(PatternAccepts(c.patterns, c.file, c.executable), c.accepted) << c.patterns << " " << c.file;
}

// The pairs of rows matter together. "*.exe" takes "firefox" when the flag is true, while "*.EXE"
// refuses "viewer.exe" when it is false: the right to run decides, not the suffix. Other
// extensions compare by name with case ignored, "*.*" needs no dot, patterns are split at a
// semicolon with a space allowed after it, and an empty list accepts nothing.
INSTANTIATE_TEST_SUITE_P(Patterns, PatternTest,
                         ::testing::Values(PatternCase{"AnyNameWithoutADot", "*.*", "firefox", false, true},
                                           PatternCase{"AnyName", "*.*", "notes.txt", false, true},
                                           PatternCase{"ExeMeansRunnable", "*.exe", "firefox", true, true},
                                           PatternCase{"ExeRefusesAText", "*.exe", "notes.txt", false, false},
                                           PatternCase{"ExeRefusesWhatCannotRun", "*.EXE", "viewer.exe", false, false},
                                           PatternCase{"CaseIsIgnored", "*.txt", "NOTES.TXT", false, true},
                                           PatternCase{"OtherExtension", "*.txt", "notes.md", false, false},
                                           PatternCase{"SecondOfTwoPatterns", "*.md; *.txt", "notes.txt", false, true},
                                           PatternCase{"NoPattern", "", "notes.txt", false, false}),
                         testing_support::ByCaseName());

// Kept at file scope because the hook that fills it captures nothing. SetUp empties it, so a call
// left by an earlier test can't pass for this one's.
std::optional<platform::user::FileDialogCall> g_call;

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_call.reset();
        fs::create_directories(m_folder / "sub");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before their permissions change. "tool.EXE" has the suffix but gets no right to
        // run.
        for (const char* name : {"viewer", "notes.txt", "tool.EXE"}) std::ofstream(m_folder / name) << "x";
        // Replaces the whole mode with read, write and execute for the owner, which makes "viewer"
        // the one runnable file in the folder.
        fs::permissions(m_folder / "viewer", fs::perms::owner_all);
    }
    void TearDown() override {
        // The tests that need the real Qt dialog set no file dialog hook, so one left behind here
        // would answer in its place.
        platform::user::SetFileDialogHook(nullptr);
        sim::SetIdleHook(nullptr);
    }
    testing_support::TemporaryFolder m_made{"quorvane-files"};
    // Must stay declared after m_made: members are initialised in order of declaration, and this
    // one reads the path from it.
    const fs::path m_folder = m_made.Path();
};

// Description and patterns alternate between bars, and a double bar ends the list. This one gives
// two filters, "Programs" with "*.exe" and "All Files" with "*.*".
constexpr const char* kBrowserFilter = "Programs|*.exe|All Files|*.*||";

TEST_F(FileDialogTest, TheProgramsRequestArrivesWhole) {
    platform::user::SetFileDialogHook([](const platform::user::FileDialogCall& call) {
        g_call = call;
        return std::optional<std::string>("/usr/bin/viewer");
    });
    CFileDialog dialog(TRUE, ".exe", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kBrowserFilter);
    dialog.m_ofn.lpstrTitle = "Locate Default Web Browser";
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(dialog.GetPathName(), "/usr/bin/viewer");
    // The offset of the file name within the path: "/usr/bin/" is nine characters, so "viewer"
    // starts at 9.
    EXPECT_EQ(dialog.m_ofn.nFileOffset, 9);
    // Stops the test if the hook never ran, since the lines below dereference the optional.
    ASSERT_TRUE(g_call);
    EXPECT_TRUE(g_call->open);
    EXPECT_EQ(g_call->title, "Locate Default Web Browser");
    // The program passed ".exe"; the request carries the extension without its dot.
    EXPECT_EQ(g_call->defaultExtension, "exe");
    EXPECT_EQ(g_call->flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    using Filters = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(g_call->filters, (Filters{{"Programs", "*.exe"}, {"All Files", "*.*"}}));
    // Counted from one, as in the Windows structure, so 1 is "Programs". Qt's own filter list,
    // used further down, counts from zero.
    EXPECT_EQ(g_call->filterIndex, 1);
}

TEST_F(FileDialogTest, CancelAndAnAnswerThatDoesNotFitAreTold) {
    platform::user::SetFileDialogHook([](const platform::user::FileDialogCall&) { return std::nullopt; });
    CFileDialog cancelled(TRUE, ".exe", nullptr, OFN_HIDEREADONLY, kBrowserFilter);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);

    platform::user::SetFileDialogHook([](const platform::user::FileDialogCall&) {
        // A path of 5001 characters, more than the dialog's buffer takes.
        return std::optional<std::string>("/" + std::string(5000, 'x'));
    });
    CFileDialog tooLong(TRUE, ".exe", nullptr, OFN_HIDEREADONLY, kBrowserFilter);
    // A failure gives 0, which differs from IDCANCEL, and the reason is then read from
    // CommDlgExtendedError.
    EXPECT_EQ(tooLong.DoModal(), 0);
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
}

// Gives null while no file dialog is visible. The idle hooks below return false in that case and
// act once there is one.
QFileDialog* OpenFileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

// The names the dialog lists in its folder once it lists `count` of them,
// or what it lists after 20 s. The file system model reads the folder on a
// thread of its own; its rows arrive as events, so the wait sleeps until one
// comes (or the tick, to look again and to see the time run out).
QStringList Listed(QFileDialog* dialog, const fs::path& folder, int count) {
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(dialog->proxyModel());
    auto* files = proxy ? qobject_cast<QFileSystemModel*>(proxy->sourceModel()) : nullptr;
    // An empty list makes the caller's comparison fail in plain sight instead of following a null
    // model.
    if (!files) return {};
    const QString path = QString::fromStdString(folder.string());
    dialog->setDirectory(path);
    auto listed = [&] {
        // Looked up afresh on each pass, because a plain QModelIndex isn't kept valid while the
        // model gains rows. Going through the proxy gives the names left after filtering, not all
        // the folder holds.
        QModelIndex shown = proxy->mapFromSource(files->index(path));
        QStringList names;
        for (int row = 0; row < proxy->rowCount(shown); ++row) names << proxy->index(row, 0, shown).data().toString();
        names.sort();
        return names;
    };
    QTimer tick;
    tick.start(10);
    QDeadlineTimer deadline(20000);
    QStringList names = listed();
    // Waits for exactly `count` names, so one too many also runs to the deadline. The caller then
    // gets the names really listed and its failure message shows them.
    while (names.size() != count && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        names = listed();
    }
    return names;
}

// The dialog remembers the folders it visited in Qt's own settings file in
// the user's configuration folder: that file is the user's alone, whether
// the dialog makes it or finds it there open to all.
TEST_F(FileDialogTest, TheToolkitsSettingsFileIsPrivate) {
    sim::UseVirtualTime(1999, 2, 1, 12, 0, 0);
    const fs::path settings = fs::path(std::getenv("XDG_CONFIG_HOME")) / "QtProject.conf";
    // The first pass starts with no settings file, the second with one of mode 0644. Both must end
    // at 0600.
    for (bool existing : {false, true}) {
        fs::remove(settings);
        if (existing) {
            std::ofstream(settings) << "[FileDialog]\n";
            fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::others_read);
        }
        // Set before DoModal, which doesn't return until the dialog is closed; the hook closes it
        // from inside.
        sim::SetIdleHook([] {
            QFileDialog* dialog = OpenFileDialog();
            if (!dialog) return false;
            dialog->setDirectory(QString::fromStdString(fs::temp_directory_path().string()));
            static_cast<QDialog*>(dialog)->reject();
            return true;
        });
        CFileDialog dialog(TRUE, ".txt", nullptr, OFN_HIDEREADONLY, kBrowserFilter);
        dialog.DoModal();
        ASSERT_TRUE(fs::exists(settings)) << existing;
        EXPECT_EQ(fs::status(settings).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write)
            << existing;
    }
}

TEST_F(FileDialogTest, TheRealDialogListsExecutablesAndTakesTheDefaultExtension) {
    const ButtonIconsStyle iconsOnButtons;
    sim::UseVirtualTime(1999, 2, 1, 12, 0, 0);
    QStringList executables, everything;
    QString title;
    // Both start false, so a dialog without the button box or the tree view fails the checks
    // instead of skipping them.
    bool columnsFitTheirContents = false, buttonsWithoutIcons = false;
    sim::SetIdleHook([&] {
        QFileDialog* dialog = OpenFileDialog();
        if (!dialog) return false;
        title = dialog->windowTitle();
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
            // Starting from "not empty" keeps a box without buttons from passing, as the loop
            // after it would then change nothing.
            buttonsWithoutIcons = !buttons->buttons().isEmpty();
            for (QAbstractButton* button : buttons->buttons()) buttonsWithoutIcons &= button->icon().isNull();
        }
        if (auto* details = dialog->findChild<QTreeView*>()) {
            QHeaderView* header = details->header();
            columnsFitTheirContents = header->count() > 1;
            for (int column = 0; column < header->count(); ++column)
                columnsFitTheirContents &= header->sectionResizeMode(column) == QHeaderView::ResizeToContents;
        }
        // Under "*.exe" two entries remain: "viewer", which may run, and the folder "sub".
        // "tool.EXE" may not run and is left out.
        executables = Listed(dialog, m_folder, 2);
        dialog->selectNameFilter(dialog->nameFilters().value(1));
        // selectNameFilter doesn't emit this signal, which Qt sends when the user picks a filter,
        // so it is sent by hand to complete the choice.
        emit dialog->filterSelected(dialog->nameFilters().value(1));
        everything = Listed(dialog, m_folder, 4);
        // Typed without its extension: the file that exists with it is taken.
        auto* name = dialog->findChild<QLineEdit*>();
        if (!name) return false;
        name->setFocus();
        name->setText(QString::fromStdString((m_folder / "notes").string()));
        // QFileDialog declares accept() protected while QDialog has it public, hence the cast. The
        // call is virtual, so the file dialog's own version still runs and checks the typed name.
        static_cast<QDialog*>(dialog)->accept();
        return true;
    });
    // The default extension is ".txt" although the first filter is for programs: it is what turns
    // the typed "notes" into "notes.txt".
    CFileDialog dialog(TRUE, ".txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kBrowserFilter);
    dialog.m_ofn.lpstrTitle = "Locate Default Web Browser";
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(title, "Locate Default Web Browser");
    EXPECT_TRUE(columnsFitTheirContents);
    EXPECT_TRUE(buttonsWithoutIcons) << "the style's icons on Open and Cancel";
    EXPECT_EQ(executables, (QStringList{"sub", "viewer"}));
    EXPECT_EQ(everything, (QStringList{"notes.txt", "sub", "tool.EXE", "viewer"}));
    EXPECT_EQ(std::string(dialog.GetPathName()), (m_folder / "notes.txt").string());
}

}  // namespace
