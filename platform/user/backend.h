// The window system behind USER: what USER asks of it, and the entry points
// by which it hands the user's input back. USER owns these interfaces and
// calls them; a backend (platform/qt) implements them and the session
// installs it. Everything passed is plain data: a backend never sees USER's
// window record.
//
// A top-level window has one WindowHost for its whole life. The host owns
// the window's pixels (a surface of its client size, made anew when the
// size changes, in whatever memory its way of presenting wants) and is told
// "this rectangle of the surface changed" by Present; how it gets those
// pixels to the screen (a widget's backing store, X11 shared memory, nothing
// at all when headless) is its own affair.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/kernel/resource_data.h"
#include "platform/types.h"
#include "platform/user/desktop_backend.h"
#include "platform/user/hooks.h"

namespace platform::user {

class WindowHost;

// What a host is told of its top-level window.
struct WindowState {
    RECT rect{};  // the program's screen coordinates; the client area is the whole window
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string title;
    bool visible = false;
    bool modal = false;  // a dialog run by DialogBox: the other windows take no input meanwhile
    // The host of the window's owner, if it has one: an owned window stays
    // above its owner. Good only until the call it came with returns.
    WindowHost* owner = nullptr;
};

// A pointer shape, from the system or from a cursor resource.
struct PointerShape {
    enum class Kind { Arrow, IBeam, Wait, Image } kind = Kind::Arrow;
    int width = 0;
    int height = 0;
    POINT hotSpot{};
    std::vector<uint32_t> argb;  // width × height, top row first
};

// ---- Controls ----------------------------------------------------------------

// What WM_CTLCOLOR answered: the brush's colour fills the control, the text
// background and text colours come from the DC the parent prepared.
struct ControlColours {
    COLORREF brush = 0;
    COLORREF textBackground = 0;
    COLORREF text = 0;
    COLORREF disabledText = 0;
};

// What a control shows: its rectangle in its top-level window's client
// coordinates, its state and its text (as typed, in any script).
struct ControlView {
    RECT rect{};
    bool visible = false;
    bool enabled = true;
    std::u16string text;
};

// How a control is made: its handle (to report the user's actions with),
// its top-level window's, its style, and for an SS_ICON static its icon.
struct ControlSpec {
    HWND control = nullptr;
    HWND topLevel = nullptr;
    DWORD style = 0;
    const kernel::IconImage* icon = nullptr;
};

class ControlWidget {
public:
    virtual ~ControlWidget() = default;
    virtual void Sync(const ControlView& view) = 0;
    virtual void Focus() = 0;
    virtual void SetColours(const ControlColours& colours) = 0;
    virtual void SetFont(const LOGFONT& font) = 0;

    // The user's hands, for the simulation: they act through the widget as
    // a user would. False when the widget is of another kind or disabled.
    virtual bool Click() { return false; }
    virtual bool Type(const std::u16string& text) { return false; }
    virtual bool Choose(int index) { return false; }
};

class ButtonWidget : public ControlWidget {
public:
    virtual void SetChecked(bool checked) = 0;
};

class ComboWidget : public ControlWidget {
public:
    virtual void Insert(int index, const std::string& text) = 0;
    virtual void Clear() = 0;
    virtual void Select(int index) = 0;  // -1: none
    // The height of the closed box; the control's rectangle is as high,
    // and the list drops below it to the height the program gave.
    virtual int ClosedHeight() = 0;
    virtual void SetDroppedHeight(int height) = 0;
};

// ---- Windows -----------------------------------------------------------------

class WindowHost {
public:
    virtual ~WindowHost() = default;

    // Takes over the window's position, size, style, title and visibility.
    // A new size makes a new surface, cleared.
    virtual void Sync(const WindowState& state) = 0;
    virtual void Activate() = 0;

    // The window's pixels. A DC drawing on them keeps them alive.
    virtual std::shared_ptr<gdi::Surface> Surface() = 0;
    // That rectangle of the surface (client coordinates) changed: show it.
    virtual void Present(const RECT& area) = 0;
    // The shape shown over the window; null for none.
    virtual void SetPointer(const PointerShape* shape) = 0;
    // What the window shows now: its surface with its controls drawn over it.
    virtual gdi::Surface Snapshot() = 0;

    // The controls inside the window.
    virtual std::unique_ptr<ButtonWidget> CreateButton(const ControlSpec& spec) = 0;
    virtual std::unique_ptr<ControlWidget> CreateEdit(const ControlSpec& spec) = 0;
    virtual std::unique_ptr<ControlWidget> CreateStatic(const ControlSpec& spec) = 0;
    virtual std::unique_ptr<ComboWidget> CreateCombo(const ControlSpec& spec) = 0;
};

// The backend's events as the message loop sees them.
class EventPump {
public:
    virtual ~EventPump() = default;
    // Handles the events already waiting (input, repaints), without blocking.
    virtual void ProcessPending() = 0;
    // Blocks until an event arrives or the platform clock (clock.h) reaches
    // `dueMs` (-1: no limit), and handles the events waiting by then.
    virtual void WaitForWork(int64_t dueMs) = 0;
    // With nothing pending, a chance for the simulation to act (sim's idle
    // hook); true when something was done.
    virtual bool Idle() { return false; }
};

// Runs USER's modal loop until `closed` holds: a backend's own modal window
// (a message box, the file dialog) is run by it, so that every other
// window's messages and timers go on meanwhile.
using ModalLoop = std::function<void(const std::function<bool()>& closed)>;

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual std::unique_ptr<WindowHost> CreateHost(HWND window, const WindowState& state) = 0;
    virtual EventPump& Events() = 0;
    // A modal message box over `owner` (may be null); IDOK, IDCANCEL, IDYES or IDNO.
    virtual int ShowMessageBox(const MessageBoxCall& call, WindowHost* owner, const ModalLoop& loop) = 0;
    // The user's session (desktop_backend.h); by default, none to ask.
    virtual DesktopSession& Session();
};

// Installed by the session for its lifetime; returns the one it replaces.
WindowSystem* UseWindowSystem(WindowSystem* system);
WindowSystem& Windows();
// The host of a top-level window (or of a child's top-level window).
WindowHost* HostOf(HWND window);

// ---- What the backend hands back -----------------------------------------------

// Input in the program's screen coordinates, posted to the window that takes
// it (the mouse target, or for keys the focus, else the active window), and
// dropped when that window takes none.
void PostMouseInput(UINT message, POINT screen, WPARAM keys);
void PostKeyInput(UINT message, UINT virtualKey, LPARAM flags);

// The monitors changed (a size, one added or removed): maximized top-level
// windows take the new screen size, and every top-level window is told with
// WM_DISPLAYCHANGE.
void DisplayChanged();

// A control's widget reports the user's actions: a click on a button, an
// edited text, an entry chosen in a dropped list, the focus moved into it,
// a dialog key pressed in it. Notifications are posted to the parent, so
// that program code runs from the message loop, never from inside the
// backend's event handling.
void ButtonClickedByUser(HWND button);
void TextEditedByUser(HWND control, const std::u16string& text);
void ComboChosenByUser(HWND combo, int index);
void FocusMovedByUser(HWND control);
void DialogKeyPressedByUser(HWND control, UINT virtualKey);

}  // namespace platform::user
