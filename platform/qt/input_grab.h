// The keyboard and pointer grab of a full-screen window: it moves to each
// window shown above it (a dialog, a message box, the file dialog, a dropped
// list) and back when that window goes, so that only the program's own
// windows ever see the user's input while the full-screen window is up.
//
// The grab is the window system's, taken on the widget's window: Qt still
// delivers the input to the widget under the pointer and to the focused
// control, so the controls of a dialog shown over the full-screen window work.
// A Wayland compositor grants no grab, and may keep the keyboard on the
// full-screen window while a dialog opens over it (sway does): there the
// program hands the keys its other windows get on to the one with the grab.
#pragma once

#include <vector>

class QWidget;

namespace platform::qt {

class InputGrab {
public:
    static void Push(QWidget* widget);
    // Moves the grab to the widget only while there is one (a full-screen window is up).
    static void PassTo(QWidget* widget);
    static void Remove(QWidget* widget);
    static bool Active();
    static bool Holds(QWidget* widget);
    // Whether the keys of the program's windows go to the one with the grab
    // by the program's own doing: then no window shown over it is to be
    // modal to Qt, which would drop the keys of the windows below (the
    // program keeps them from input itself).
    static bool HandsKeysOn();
    // The window that has the grab, and those below it, the lowest first.
    static QWidget* Top();
    static std::vector<QWidget*> Stack();
};

}  // namespace platform::qt
