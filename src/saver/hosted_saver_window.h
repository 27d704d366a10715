// The saver drawn into a desktop screen saver's window (the display mode):
// the whole display at the window's size, with no input of its own, built
// again when the window changes size, ended when the window goes or the
// screen saver stops the program.
#pragma once

#include "saver/saver_window.h"

class HostedSaverWindow : public SaverWindow {
public:
    HostedSaverWindow();
    // A new saver window over the whole host, made the program's main
    // window; null when it could not be made.
    static HostedSaverWindow* Open();

protected:
    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

private:
    void OnClose();
    void OnDestroy();
    LRESULT OnDisplayChange(WPARAM bitsPerPixel, LPARAM size);

    // Set when a window of the new size takes over: the program goes on.
    bool m_replaced = false;
};
