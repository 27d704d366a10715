// The full-screen window's hold on the X display: the keyboard and the
// pointer, and the top of the screen.
//
// Both grabs are taken on the root window, with the program's own windows
// getting their events as usual: no client can unmap the root window, so no
// unmapping, iconifying or destroying of one of the program's windows ever
// lets the input go to another program. Keys the server reports to the root
// (the input focus was moved to another program's window) are handed to the
// window on top of the program's own, as are keys that reach a window of the
// program below it. The toolkit lets the grabs go when one of its popups
// closes: they are taken back at once, and checked every half second (the
// answer read at the next check).
//
// While the hold lasts, the program's windows stay mapped and above every
// other window: another client's window that is mapped or raised puts them
// back on top; one unmapped by another client is mapped again; and when one
// of them is destroyed by another client, the program ends with status 1.
//
// While the program shows no pointer shape, the server is asked to hide the
// pointer on the display: a server that draws the pointer into the screen
// itself (Xvfb, VNC servers, many virtual machines) saves and restores the
// pixels under even an empty shape at every put that covers it.
#pragma once

class QWidget;

namespace platform::qt {

class ScreenHold {
public:
    // Takes the keyboard and the pointer, trying again for a few seconds
    // while another client holds either. Without them the program ends with
    // status 1 and a line saying so: a window that covers the screen while
    // the user's input goes elsewhere would type the user's password into
    // another program. Nothing happens off X11.
    static void Take();
    static void Release();
    static bool Held();

    // The program's windows to keep mapped and on top, the lowest first.
    static void Keep(QWidget* widget);
    static void Forget(QWidget* widget);
    // Takes the grabs back after the toolkit let them go, gives the keyboard
    // focus to the topmost of the program's windows and puts them on top.
    static void Reassert();
    // The program's pointer shape is none (`hidden`) or one it shows; the
    // hold hides the server's pointer while it is none.
    static void HidePointer(bool hidden);
};

}  // namespace platform::qt
