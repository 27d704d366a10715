// The saver window that ends the saver: on a key, or a right or middle
// button, once the password check passes; at once, with no password, when
// the session is to lock or the computer to sleep, so that the locker can
// take the screen. While it shows, the display's own blanking waits. It
// deletes itself when its window is gone.
#pragma once

#include "saver/saver_window.h"

class FullScreenSaverWindow : public SaverWindow {
public:
    FullScreenSaverWindow();

protected:
    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

private:
    void OnKey(UINT key, UINT repeat, UINT flags);
    void OnButton(UINT keys, CPoint point);
    void OnSysCommand(UINT command, LPARAM lParam);
    int OnCreate(LPCREATESTRUCT create);
    void OnDestroy();
    LRESULT OnSessionChange(WPARAM event, LPARAM session);
    LRESULT OnPowerBroadcast(WPARAM event, LPARAM data);
    // The default handling of the input, then the end of the saver if allowed.
    void EndOnInput();
};
