// The saver window that ends the saver: on a key, or a right or middle
// button, once the password check passes. It deletes itself when its window
// is gone.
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
    void OnDestroy();
    // The default handling of the input, then the end of the saver if allowed.
    void EndOnInput();
};
