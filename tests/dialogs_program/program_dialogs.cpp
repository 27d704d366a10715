/*
 * Gives the dialog tests a controlled world: a profile, a default browser that merely records how
 * it was started, and a scripted user. Before the tests run, a global environment points the XDG
 * variables at a temporary folder and writes the recorder's desktop entry there. ModalScript then
 * drives a dialog from two hooks, one noting dialogs as they open, the other taking the next
 * queued step when the modal loop is idle. The fixture resets profile, zone and clock before a
 * test and removes the hooks after it.
 */
#include "program_dialogs.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <thread>

#include "platform/kernel/clock.h"
#include "platform/user/hooks.h"
#include "platform/user/simulation.h"
#include "platform/user/window_table.h"
#include "profile/settings.h"
#include "support/temporary_folder.h"
#include "support/profile_app.h"
#include "support/test_support.h"

namespace program_dialogs {
namespace {

namespace fs = std::filesystem;

// How long a script lets the timers of an open dialog run, in virtual time.
constexpr int64_t kPatienceMs = 5 * 60 * 1000;

testing_support::ProfileApp g_app;

// The script writes its own path and then its arguments, one per line: started with a and "b c" it
// leaves three lines. It writes to a .tmp file and renames it at the end, because Recorded waits
// for the record to exist and must not read half of one.
void WriteRecorderScript(const fs::path& program, const fs::path& record) {
    fs::create_directories(program.parent_path());
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << record.string()
                           << ".tmp\"\nmv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
    fs::permissions(program, fs::perms::owner_all);
}

// Points this process's XDG folders at a desktop of its own before
// anything asks GIO, which reads them once.
class DesktopEnvironmentSetUp : public ::testing::Environment {
public:
    void SetUp() override {
        try {
            for (const std::string& variable : DesktopVariables(Root())) {
                size_t equals = variable.find('=');
                setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
            }
        } catch (const std::exception& error) {
            FAIL() << error.what();  // and no test runs
        }
        // With a desktop name set, GIO would first look for an association list that carries that
        // name as a prefix.
        unsetenv("XDG_CURRENT_DESKTOP");
        WriteDesktop(Root(), DesktopBrowser().Program().string() + " %u");
    }

    // Removed with what it holds when the run ends.
    static const fs::path& Root() {
        static const testing_support::TemporaryFolder root("quorvane-desktop");
        return root.Path();
    }
};

// The call must happen before the tests start, so it hangs on the initialisation of a variable.
// GoogleTest owns and deletes the environment.
const auto* const g_desktop = ::testing::AddGlobalTestEnvironment(new DesktopEnvironmentSetUp);

}  // namespace

Recorder::Recorder(fs::path program) : m_program(std::move(program)) { WriteRecorderScript(m_program, Record()); }

fs::path Recorder::Record() const { return m_program.parent_path() / (m_program.filename().string() + ".record"); }

// Waits at most 300 times 10 ms, so a test that expects no start pays the full three seconds.
// Without a record the stream does not open and the list stays empty.
std::vector<std::string> Recorder::Recorded() const {
    // The program runs detached: give it a moment to write.
    for (int i = 0; i < 300 && !fs::exists(Record()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(Record());
    std::vector<std::string> words;
    for (std::string line; std::getline(in, line);) words.push_back(line);
    return words;
}

// Recorded waits for existence alone, so a record left from an earlier start would be returned at
// once as the new one. A missing record is no error here.
void Recorder::Forget() const {
    std::error_code ignored;
    fs::remove(Record(), ignored);
}

const Recorder& DesktopBrowser() {
    static const Recorder browser(DesktopEnvironmentSetUp::Root() / "bin" / "webview");
    return browser;
}

void WriteDesktop(const fs::path& root, const std::string& exec, bool terminal) {
    fs::create_directories(root / "data" / "applications");
    fs::create_directories(root / "config-system");
    std::ofstream(root / "data" / "applications" / "webview.desktop")
        << "[Desktop Entry]\nType=Application\nName=Web View\nExec=" << exec << "\nTerminal=" << (terminal ? "true" : "false")
        << "\nMimeType=text/html;x-scheme-handler/http;\n";
    std::ofstream(root / "config-system" / "mimeapps.list")
        << "[Default Applications]\ntext/html=webview.desktop\nx-scheme-handler/http=webview.desktop\n";
}

// WriteDesktop does not create the "system" folder; naming it as XDG_DATA_DIRS hides the
// applications installed on the machine.
std::vector<std::string> DesktopVariables(const fs::path& root) {
    return {"XDG_DATA_HOME=" + (root / "data").string(), "XDG_DATA_DIRS=" + (root / "system").string(),
            "XDG_CONFIG_DIRS=" + (root / "config-system").string()};
}

std::string Upper(std::string text) {
    AnsiUpper(text.data());
    return text;
}

std::string Stored(LPCSTR key) {
    return static_cast<LPCSTR>(AfxGetApp()->GetProfileString(settings::kSection, key, "<missing>"));
}

void Store(LPCSTR key, LPCSTR text) { AfxGetApp()->WriteProfileString(settings::kSection, key, text); }

std::string ItemText(HWND dialog, int id) {
    char text[260] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

bool ItemEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }
bool ItemChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// The mark set by ThenInTheNextDialog applies to one step and is cleared as that step is queued.
ModalScript& ModalScript::Then(Step step) {
    m_steps.push_back({std::move(step), m_nextInNextDialog});
    m_nextInNextDialog = false;
    return *this;
}

ModalScript& ModalScript::ThenInTheNextDialog() {
    m_nextInNextDialog = true;
    return *this;
}

// Both hooks hold this object's address, so the script must stay alive and in place until
// Uninstall.
void ModalScript::Install() {
    m_start = platform::clock::NowMs();
    platform::user::SetDialogHook([this](HWND dialog) {
        m_dialogs.push_back(dialog);
        char caption[260] = {};
        GetWindowText(dialog, caption, sizeof caption);
        m_opened.push_back(caption);
    });
    platform::sim::SetIdleHook([this] { return OnIdle(); });
}

void ModalScript::Uninstall() {
    platform::user::SetDialogHook(nullptr);
    platform::sim::SetIdleHook(nullptr);
    EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " steps were never taken";
}

// Returns true after acting on a dialog, and false when there is none or when a timer should be
// given the chance to move things on.
bool ModalScript::OnIdle() {
    HWND dialog = LastOpenDialog();
    if (!dialog) return false;
    if (!m_steps.empty() && (!m_steps.front().inNextDialog || m_opened.size() > m_openedAtLastStep)) {
        // The step leaves the queue, and the count of opened dialogs is taken, before the step
        // runs. It may open a modal dialog whose own loop comes back here, and that dialog must
        // meet the following step and count as new.
        Step step = std::move(m_steps.front().step);
        m_steps.pop_front();
        m_openedAtLastStep = m_opened.size();
        step(dialog);
        return true;
    }
    // A step still waiting for its dialog lets timers run without limit; the five virtual minutes
    // on the next line apply once the steps have run out.
    if (!m_steps.empty() && platform::user::NextTimerDue() >= 0) return false;
    if (platform::user::NextTimerDue() >= 0 && platform::clock::NowMs() - m_start < kPatienceMs) return false;
    ADD_FAILURE() << "the script ended with a dialog still open";
    EndDialog(dialog, kAbandoned);
    return true;
}

// Searches from the newest and skips closed windows, so when a nested dialog ends the one beneath
// it is acted on again.
HWND ModalScript::LastOpenDialog() const {
    for (auto dialog = m_dialogs.rbegin(); dialog != m_dialogs.rend(); ++dialog)
        if (IsWindow(*dialog)) return *dialog;
    return nullptr;
}

ModalScript::Step Type(int id, std::string text) {
    return [id, text](HWND dialog) { EXPECT_TRUE(platform::sim::TypeText(GetDlgItem(dialog, id), text)) << id; };
}

ModalScript::Step Type(int id, std::u16string text) {
    return [id, text](HWND dialog) { EXPECT_TRUE(platform::sim::TypeText(GetDlgItem(dialog, id), text)) << id; };
}

std::u16string ItemTextW(HWND dialog, int id) {
    WCHAR text[260] = {};
    GetDlgItemTextW(dialog, id, text, 260);
    return text;
}

ModalScript::Step Click(int id) {
    return [id](HWND dialog) { EXPECT_TRUE(platform::sim::ClickControl(GetDlgItem(dialog, id))) << id; };
}

void ProgramDialogTest::SetUp() {
    testing_support::ClearConfigHome();
    testing_support::ClearMessageBoxes();
    // The settings dialog proposes the computer's zone: put it in Greenwich.
    setenv("TZ", "UTC", 1);
    tzset();
    platform::sim::UseVirtualTime(1999, 2, 1, 12, 0, 0);
}

// The hooks go before the pending messages are delivered, so that none reaches a script that no
// longer exists. The quit flag is cleared last, to catch one raised by that delivery.
void ProgramDialogTest::TearDown() {
    platform::user::SetDialogHook(nullptr);
    platform::user::SetFileDialogHook(nullptr);
    platform::sim::SetIdleHook(nullptr);
    platform::sim::DeliverPending();
    platform::sim::ClearQuit();
}

}  // namespace program_dialogs
