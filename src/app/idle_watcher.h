// quorvane --idle: stays in the background and starts the saver once the
// user has left keyboard and pointer alone for the profile's idle minutes,
// and again after each time the user comes back. It holds off while a
// program asks the desktop to (a film playing), never starts a saver over a
// running one or over a locker or desktop screen saver, and ends when the
// idle start is turned off in the settings.
#pragma once

#include "platform/afx/afxwin.h"

// What the watcher looks at; the real session, or a test's.
class IdleSenses {
public:
    virtual ~IdleSenses() = default;
    virtual bool StartWhenIdle() = 0;
    virtual DWORD WaitMs() = 0;
    // Milliseconds since the last input.
    virtual DWORD IdleMs() = 0;
    virtual bool Inhibited() = 0;
    // A saver of ours, another screen saver or a locker holds the screen.
    virtual bool ScreenTaken() = 0;
};

enum class IdleAction { Nothing, StartSaver, End };

// One look a second. After a start, or after finding the screen taken, the
// watcher waits for the user's next input before it starts a saver again: a
// saver that ended without input (a locker took over) is not started anew.
class IdleDecision {
public:
    IdleAction Look(IdleSenses& senses);

private:
    bool m_armed = true;
};

// Starts this program again, on its own, with those arguments.
void StartThisProgram(LPCSTR arguments);

class IdleWatcher : public CWnd {
public:
    // FALSE, with a line on standard error and the exit status, when the
    // idle start is off (0) or the idle time cannot be read (1: no X11).
    BOOL Start(int& exitStatus);

protected:
    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    void PostNcDestroy() override { delete this; }

private:
    void OnTimer(UINT id);
    void OnDestroy();
    void StartSaver();

    IdleDecision m_decision;
};
