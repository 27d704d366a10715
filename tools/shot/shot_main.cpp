// quorvane-shot: runs the saver on a virtual screen and a virtual clock,
// plays a short script of steps and writes what the screen shows to a PNG.
//
//   quorvane-shot [--screen 800x600] [--bits 24|8] [--time "1999-02-01 14:00:00"]
//                 [--script FILE] [--steps "wait 500; move 300 200"] [--profile-dir DIR]
//                 [--set KEY=VALUE]... [--limit SECONDS] --out shot.png
//   quorvane-shot --help
//
// --profile-dir stands for XDG_CONFIG_HOME: the saver reads DIR/quorvane/quor.ini.
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/program_identity.h"
#include "platform/display.h"
#include "platform/qt/png_writer.h"
#include "platform/session/session.h"
#include "platform/user/simulation.h"
#include "saver/full_screen_saver_window.h"
#include "shot/shot_script.h"

namespace {

class ShotApp : public CWinApp {};
// main names this object's profile file, writes the --set values through it and makes the saver
// its main window.
ShotApp theApp;

// The defaults are what a run gets for each option it leaves out. An empty profileDir means that
// no folder was named, and an empty out is refused.
struct Options {
    int width = 800;
    int height = 600;
    int bits = 24;
    int year = 1999, month = 2, day = 1, hour = 14, minute = 0, second = 0;
    std::string script;
    std::string profileDir;
    // Keys of the profile's "Settings" written before the saver starts.
    std::vector<std::pair<std::string, std::string>> settings;
    std::string out;
    int limitSeconds = 60;
    bool help = false;
};

constexpr const char* kUsage =
    "usage: quorvane-shot [--screen WxH] [--bits 8|24] [--time \"YYYY-MM-DD HH:MM:SS\"]\n"
    "                     [--script FILE] [--steps \"step; step\"] [--profile-dir DIR]\n"
    "                     [--set KEY=VALUE]... [--limit SECONDS] --out FILE.png\n"
    "--time is the computer's local time; --profile-dir DIR acts as XDG_CONFIG_HOME (the\n"
    "profile is DIR/quorvane/quor.ini; a relative DIR is taken from the current folder).\n";

// Status 2 marks a bad command line or script, apart from 1 for a run that failed and 124 for one
// that was stopped.
int Usage(const char* problem) {
    std::fprintf(stderr, "quorvane-shot: %s\n%s", problem, kUsage);
    return 2;
}


// When the file cannot be opened, text keeps what it held.
bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream file(path);
    if (!file) return false;
    std::stringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return true;
}

// Returns an error text, or "" when the options are good.
std::string ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            return "";
        }
        // Past --help each option takes a value, so this check comes before the name is looked at:
        // a last argument that is no known option is reported as lacking its value.
        if (i + 1 >= argc) return "missing value for " + option;
        std::string value = argv[++i];
        if (option == "--screen") {
            if (std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0 || options.width > 16384 || options.height > 16384)
                return "--screen wants WxH";
        } else if (option == "--bits") {
            options.bits = std::atoi(value.c_str());
            // A value that is no number reads as 0 and is refused here too.
            if (options.bits != 8 && options.bits != 24) return "--bits wants 8 or 24";
        } else if (option == "--time") {
            // The date is enough, and fields left out keep their defaults: "1999-02-01" means
            // 14:00:00 that day, "1999-02-01 09" means 09:00:00.
            if (std::sscanf(value.c_str(), "%d-%d-%d %d:%d:%d", &options.year, &options.month, &options.day,
                            &options.hour, &options.minute, &options.second) < 3)
                return "--time wants \"YYYY-MM-DD HH:MM:SS\"";
        } else if (option == "--script") {
            std::string text;
            if (!ReadFile(value, text)) return "cannot read " + value;
            // Scripts and steps add up in the order given. The newline keeps the last step of one
            // from running into the first of the next.
            options.script += text + "\n";
        } else if (option == "--steps") {
            // "wait 500; move 300 200" becomes two lines, the form a script file has.
            for (char& c : value)
                if (c == ';') c = '\n';
            options.script += value + "\n";
        } else if (option == "--profile-dir") {
            std::error_code error;
            // Made absolute from the current folder, because XDG_CONFIG_HOME does not count
            // otherwise. An empty value is refused below, since ChooseProfileFolder would take it
            // for no folder named.
            options.profileDir = std::filesystem::absolute(value, error).string();
            if (error || value.empty()) return "--profile-dir wants a folder";
        } else if (option == "--set") {
            // The first equals sign divides: "A=b=c" sets A to "b=c", "A=" sets A to nothing, and
            // "=b" is refused for want of a key.
            size_t equals = value.find('=');
            if (equals == 0 || equals == std::string::npos) return "--set wants KEY=VALUE";
            options.settings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        } else if (option == "--limit") {
            options.limitSeconds = std::atoi(value.c_str());
            if (options.limitSeconds <= 0) return "--limit wants a number of seconds";
        } else if (option == "--out" || option == "-o") {
            options.out = value;
        } else {
            return "unknown option " + option;
        }
    }
    if (options.out.empty()) return "--out is required";
    return "";
}

// The profile folder the tool made for a run that named none: fresh and
// empty, and removed with what the run wrote into it.
class MadeProfileFolder {
public:
    MadeProfileFolder() = default;
    // Not copyable: a second owner of the path would remove the folder while the first still used
    // it.
    MadeProfileFolder(const MadeProfileFolder&) = delete;
    MadeProfileFolder& operator=(const MadeProfileFolder&) = delete;
    ~MadeProfileFolder() { Remove(); }

    // Says why when it cannot.
    bool Make() {
        std::error_code error;
        std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
        std::string pattern = (temporary / "quorvane-shot-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the X's in pattern, which is
        // why the path is taken from there afterwards. It reports failure through errno, so that
        // is read at once.
        if (!error && !mkdtemp(pattern.data())) error.assign(errno, std::generic_category());
        if (error) {
            std::fprintf(stderr, "quorvane-shot: cannot make a profile folder under %s: %s\n", temporary.c_str(),
                         error.message().c_str());
            return false;
        }
        m_path = pattern;
        return true;
    }
    const std::string& Path() const { return m_path; }
    // May be called again, as the cleared path makes the next call do nothing. A failure to remove
    // is passed over, since the run's result does not depend on it.
    void Remove() {
        if (m_path.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
        m_path.clear();
    }

private:
    std::string m_path;
};

// The caller's folder or one made for the run. It becomes XDG_CONFIG_HOME,
// which must be absolute to count.
bool ChooseProfileFolder(const Options& options, MadeProfileFolder& made) {
    // Make runs just when the caller named no folder, so made stays empty otherwise and its
    // destructor leaves the caller's folder alone.
    if (options.profileDir.empty() && !made.Make()) return false;
    setenv("XDG_CONFIG_HOME", (options.profileDir.empty() ? made.Path() : options.profileDir).c_str(), 1);
    return true;
}

constexpr int kTimedOut = 124;  // as timeout(1) ends

// The time the whole run may take, in real time. Past it, the tool writes
// the screen as the last finished step left it and ends at once: a step
// may be anywhere then, even in a loop that never returns.
class TimeLimit {
public:
    TimeLimit(int seconds, std::string out, MadeProfileFolder& profile)
        : m_seconds(seconds), m_out(std::move(out)), m_profile(profile) {
        // Started in the constructor's body, once the members that Watch reads are in place.
        m_watch = std::thread([this] { Watch(); });
    }
    // The flag changes under the lock, so the watcher cannot miss it between its check and its
    // sleep. If the time has run out first, the watcher holds the mutex, and this waits until the
    // process ends.
    ~TimeLimit() {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_wake.notify_one();
        m_watch.join();
    }
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;

    // Screen and count change under one lock, so the watcher's picture and its message tell of the
    // same step.
    void Keep(platform::gdi::Surface screen, size_t stepsDone) {
        std::lock_guard lock(m_mutex);
        m_screen = std::move(screen);
        m_stepsDone = stepsDone;
    }

private:
    void Watch() {
        std::unique_lock lock(m_mutex);
        // The wait gives up the mutex, so Keep can go on meanwhile. It returns true as soon as the
        // run has finished, and false when the seconds have passed without that; the lock is then
        // held to the end.
        if (m_wake.wait_for(lock, std::chrono::seconds(m_seconds), [this] { return m_finished; })) return;
        bool saved = platform::qt::SavePng(m_screen, m_out);
        std::fprintf(stderr, "quorvane-shot: stopped at the time limit of %d s after %zu steps; %s\n", m_seconds,
                     m_stepsDone, saved ? ("wrote " + m_out).c_str() : ("cannot write " + m_out).c_str());
        // _Exit runs no destructors, so the made folder has to be removed here.
        m_profile.Remove();
        // An ordinary exit would run static destructors while the main thread may still be inside
        // a step.
        std::_Exit(kTimedOut);
    }

    int m_seconds;
    std::string m_out;
    // Only a reference: the folder object must outlive this one, so main declares it first.
    MadeProfileFolder& m_profile;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_finished = false;
    platform::gdi::Surface m_screen;
    size_t m_stepsDone = 0;
    std::thread m_watch;
};

}  // namespace

int main(int argc, char** argv) {
    IntroduceProgram();
    Options options;
    if (std::string problem = ParseOptions(argc, argv, options); !problem.empty()) return Usage(problem.c_str());
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::vector<ShotStep> steps;
    std::string error;
    // The script is parsed before anything is set up, so a mistake in it leaves no folder behind.
    if (!ParseShotScript(options.script, steps, error)) return Usage(error.c_str());

    // The last 0 keeps a platform the caller has set. This comes before the session because Qt
    // reads the variable when its application starts.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Declared before the session and the time limit, so it is destroyed after both, and the
    // folder goes once neither is left.
    MadeProfileFolder madeProfile;
    if (!ChooseProfileFolder(options, madeProfile)) return 1;
    platform::Session session(platform::Session::Windows::Headless, argc, argv);
    // Screen and clock are set before the saver's window exists, so it meets both from its start.
    platform::display::Configure(options.width, options.height, options.bits);
    platform::sim::UseVirtualTime(options.year, options.month, options.day, options.hour, options.minute,
                                  options.second);
    // The name comes before the writes below, which go to that profile, and the writes come before
    // the saver is constructed.
    theApp.m_pszProfileName = "quor.ini";
    for (const auto& [key, value] : options.settings)
        theApp.WriteProfileString("Settings", key.c_str(), value.c_str());

    auto* saver = new FullScreenSaverWindow;
    RECT screen{0, 0, options.width, options.height};
    if (!saver->CreateSaver(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, screen, nullptr)) {
        // main deletes the saver only here, where it got no window. Later it ends the window
        // through its handle.
        delete saver;
        std::fprintf(stderr, "quorvane-shot: the saver window could not be created\n");
        return 1;
    }
    // As in the program: the dialogs the saver opens are owned by it.
    theApp.m_pMainWnd = saver;
    HWND window = saver->GetSafeHwnd();
    platform::sim::DeliverPending();
    TimeLimit limit(options.limitSeconds, options.out, madeProfile);
    // A first picture with 0 steps done, so that a limit reached within the first step still has a
    // screen to write.
    limit.Keep(platform::sim::CaptureScreen(), 0);
    bool saved = false;
    // The first callback renews the picture the time limit would write; the second writes the file
    // of a run that ends in time. saved stays false until the second has succeeded.
    ShotProgress progress{
        [&limit](size_t stepsDone) { limit.Keep(platform::sim::CaptureScreen(), stepsDone); },
        [&saved, &options] { saved = platform::qt::SavePng(platform::sim::CaptureScreen(), options.out); },
    };
    bool ran = RunShotScript(steps, error, progress);
    // The script may have closed the saver already, so the handle is asked before it is used.
    if (IsWindow(window)) DestroyWindow(window);
    if (!ran) {
        std::fprintf(stderr, "quorvane-shot: %s\n", error.c_str());
        return 1;
    }
    if (!saved) {
        std::fprintf(stderr, "quorvane-shot: cannot write %s\n", options.out.c_str());
        return 1;
    }
    return 0;
}
