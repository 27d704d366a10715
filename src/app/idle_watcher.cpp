/*
 * Polls the session once a second from an unshown window and starts the saver as a separate
 * process when the user has been idle long enough. Each timer tick passes the session's senses to
 * IdleDecision, whose answer OnTimer carries out. Start must succeed first, as it creates the
 * window and its timer; destroying that window ends the message loop.
 */
#include "app/idle_watcher.h"

#include <cstdio>

#include "profile/settings.h"

namespace {

constexpr UINT kLookTimer = 1;
constexpr UINT kLookPeriodMs = 1000;
// Must equal the name SaverApp::InitInstance claims for the full-screen saver, or ScreenTaken
// would not notice one already running.
constexpr const char* kSaverInstance = "quorvane-saver";

class SessionSenses final : public IdleSenses {
public:
    bool StartWhenIdle() override { return settings::ReadInt(settings::kIdleStart, settings::kDefaultIdleStart) != 0; }
    DWORD WaitMs() override {
        // A positive number of seconds overrides the minutes: 90 gives 90000 ms, while 0 with 5
        // minutes gives 300000 ms.
        const int seconds = settings::ReadInt(settings::kIdleSeconds, 0);
        if (seconds > 0) return DWORD(seconds) * 1000;
        return DWORD(settings::IdleMinutes()) * 60 * 1000;
    }
    DWORD IdleMs() override {
        LASTINPUTINFO input{sizeof input, 0};
        // A failed reading counts as input at this very moment, so it does not pass for a long
        // idle time.
        return GetLastInputInfo(&input) ? GetTickCount() - input.dwTime : 0;
    }
    bool Inhibited() override { return IsScreenSaverInhibited(); }
    bool ScreenTaken() override {
        BOOL running = FALSE;
        SystemParametersInfo(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
        return running || IsInstanceClaimed(kSaverInstance);
    }
};

SessionSenses& Session() {
    static SessionSenses senses;
    return senses;
}

}  // namespace

void StartThisProgram(LPCSTR arguments) {
    char program[1024];
    if (GetModuleFileName(nullptr, program, sizeof program))
        WinExec(CString("\"") + program + "\" " + arguments, SW_SHOWNORMAL);
}

IdleAction IdleDecision::Look(IdleSenses& senses) {
    if (!senses.StartWhenIdle()) return IdleAction::End;
    // With a wait of 300000 ms, a look at 299000 arms the watcher, and one at 300000 starts the
    // saver and disarms it. Later looks do nothing until input brings the idle time below the wait
    // again.
    if (senses.IdleMs() < senses.WaitMs()) {
        m_armed = true;
        return IdleAction::Nothing;
    }
    // A film holds the saver off; once it lets go, the saver comes at once.
    if (!m_armed || senses.Inhibited()) return IdleAction::Nothing;
    // Cleared before the screen is checked, so a taken screen uses up this idle spell too. The
    // inhibited case returns earlier and stays armed.
    m_armed = false;
    return senses.ScreenTaken() ? IdleAction::Nothing : IdleAction::StartSaver;
}

BOOL IdleWatcher::Start(int& exitStatus) {
    exitStatus = 0;
    if (!Session().StartWhenIdle()) {
        std::fputs("quorvane: the idle start is off; turn it on in the settings (quorvane c)\n", stderr);
        return FALSE;
    }
    exitStatus = 1;
    // Tried once here because IdleMs hides a failure as fresh input: the watcher would otherwise
    // run on without ever starting a saver.
    LASTINPUTINFO input{sizeof input, 0};
    if (!GetLastInputInfo(&input)) {
        std::fputs("quorvane: the idle start needs an X11 display with the screen-saver extension, or GNOME's "
                   "idle monitor in a Wayland session\n",
                   stderr);
        return FALSE;
    }
    if (!CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr), "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr))
        return FALSE;
    // Programs ask to hold the saver off when a film starts, long before the
    // user is idle: the list of them is kept from now on.
    IsScreenSaverInhibited();
    SetTimer(kLookTimer, kLookPeriodMs, nullptr);
    exitStatus = 0;
    return TRUE;
}

void IdleWatcher::OnTimer(UINT) {
    switch (m_decision.Look(Session())) {
    case IdleAction::Nothing: break;
    case IdleAction::StartSaver: StartSaver(); break;
    case IdleAction::End: DestroyWindow(); break;
    }
}

// The saver runs as a process of its own: whatever ends it, the watcher
// goes on.
void IdleWatcher::StartSaver() { StartThisProgram("s"); }

void IdleWatcher::OnDestroy() {
    KillTimer(kLookTimer);
    PostQuitMessage(0);
    CWnd::OnDestroy();
}

const MessageMap* IdleWatcher::GetThisMessageMap() {
    static const MessageMap map{CWnd::GetThisMessageMap(),
                                {
                                    msg::Timer(&IdleWatcher::OnTimer),
                                    msg::Destroy(&IdleWatcher::OnDestroy),
                                }};
    return &map;
}
