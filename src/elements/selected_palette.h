// A logical palette selected into a device context and realised, for as long
// as the object lives: the previous palette goes back when it goes. Only a
// device that has a palette gets one; elsewhere the object does nothing.
#pragma once

#include "platform/afx/afxgdi.h"

class SelectedPalette {
public:
    // `background`: realise as a background palette, leaving the system
    // palette to the foreground window.
    SelectedPalette(HDC dc, const CPalette& palette, BOOL background);
    ~SelectedPalette();
    SelectedPalette(const SelectedPalette&) = delete;
    SelectedPalette& operator=(const SelectedPalette&) = delete;

    bool IsSelected() const { return m_previous != nullptr; }
    // How many entries of the system palette the realisation changed.
    int ChangedEntries() const { return m_changed; }

private:
    HDC m_dc;
    BOOL m_background;
    HPALETTE m_previous = nullptr;
    int m_changed = 0;
};
