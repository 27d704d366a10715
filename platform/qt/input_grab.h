// The keyboard and pointer grab of the saver: it moves to each window shown
// above the saver (a dialog, a message box, the file dialog, a dropped list)
// and back when that window goes, so that only our own windows ever see the
// user's input while the saver runs.
//
// The grab is the window system's, taken on the widget's window: Qt still
// delivers the input to the widget under the pointer and to the focused
// control, so the controls of a dialog shown over the saver work.
#pragma once

class QWidget;

namespace platform::qt {

class InputGrab {
public:
    static void Push(QWidget* widget);
    // Moves the grab to the widget only while there is one (the saver runs).
    static void PassTo(QWidget* widget);
    static void Remove(QWidget* widget);
    static bool Active();
    static bool Holds(QWidget* widget);
};

}  // namespace platform::qt
