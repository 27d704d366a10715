// Window classes and the window table: creation, destruction and the window
// properties that the messages and the backend read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <map>

#include "platform/kernel/ansi.h"
#include "platform/kernel/session_state.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/dialog.h"
#include "platform/user/window_table.h"
#include "platform/kernel/ansi.h"

namespace platform::user {
namespace {

// Keeps the table of live windows and carries out the calls that create, destroy, show, move,
// enable, focus and retitle them. A handle is an index into that table, and nearly every call
// starts by turning it into a record and gives up if there is none. State changes are written to
// the record first and then announced by messages to the window's procedure, while top-level
// windows also pass their state on to a host that displays them. The table, focus and active
// window belong to the session, whereas classes live as long as the process. A window system must
// be installed before the first top-level window is made.
struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return kernel::CompareAnsiNoCase(a, b) < 0;
    }
};

// Focus and active window are kept as handles and not pointers, so a lookup can tell when the
// window is gone.
struct WindowTable {
    // Slot 0 is never used, so that no window handle is null.
    std::vector<std::unique_ptr<Window>> slots = std::vector<std::unique_ptr<Window>>(1);
    // Needed beside the slots because slots are reused. With windows 1, 2 and 3, destroying 1 and
    // creating another gives handle 1 again, yet the order becomes 2, 3, 1 and the new window
    // counts as topmost.
    std::vector<HWND> creationOrder;
    HWND focus = nullptr;
    HWND active = nullptr;
};

// Window classes belong to the process, as a module's do: a program may
// keep a class's name from one session to the next.
std::map<std::string, WindowClass, CaseInsensitiveLess>& ClassMap() {
    // Windows keep pointers to these entries. A map never moves its elements when others are
    // added, which a vector would do.
    static std::map<std::string, WindowClass, CaseInsensitiveLess> classes;
    return classes;
}

WindowTable& State() { return kernel::SessionPart<WindowTable>(); }

std::vector<std::unique_ptr<Window>>& Table() { return State().slots; }
std::vector<HWND>& CreationOrder() { return State().creationOrder; }

// Not owned here: whoever installs it must keep it alive until it is replaced.
WindowSystem* g_windowSystem = nullptr;

// Returns the lowest free slot, or a new one at the end. The slot stays empty until the caller
// stores a record, so a second call before that would return the same handle. Growing the vector
// moves only the owning pointers, so existing Window pointers stay valid.
HWND NewHandle() {
    auto& table = Table();
    for (size_t i = 1; i < table.size(); ++i)
        if (!table[i]) return reinterpret_cast<HWND>(i);
    table.emplace_back();
    return reinterpret_cast<HWND>(table.size() - 1);
}

// The built-in classes are registered before the search, so a program can create a standard
// control without registering anything itself.
const WindowClass* LookUpClass(LPCSTR name) {
    if (!name) return nullptr;
    RegisterBuiltinClasses();
    auto found = ClassMap().find(name);
    return found == ClassMap().end() ? nullptr : &found->second;
}

// Deletes the record, and with it the host, then removes every mention of the handle. Focus and
// activation are cleared without messages, since there is no longer a window to receive them. The
// handle must be a live one: it is not checked here.
void ReleaseHandle(HWND handle) {
    Table()[reinterpret_cast<uintptr_t>(handle)].reset();
    auto& order = CreationOrder();
    order.erase(std::remove(order.begin(), order.end(), handle), order.end());
    if (State().focus == handle) State().focus = nullptr;
    if (State().active == handle) State().active = nullptr;
}

// The null test comes first so that having no focus or no capture never counts as being inside a
// window.
bool IsOrContains(HWND window, HWND other) { return other && (other == window || IsChild(window, other)); }

// A hidden child gives the keyboard to its parent; a hidden top-level
// window gives it up.
void MoveFocusOutOf(const Window& window) {
    if (!IsOrContains(window.handle, State().focus)) return;
    // Goes through SetFocus, not the field, so that the losing and gaining windows both get their
    // messages.
    SetFocus(window.IsTopLevel() ? nullptr : window.parent);
}

void SyncHost(Window& window) {
    if (window.host) window.host->Sync(StateOf(window));
}

}  // namespace

// Returns the system it replaces, so that a caller can put the earlier one back. Null uninstalls.
WindowSystem* UseWindowSystem(WindowSystem* system) { return std::exchange(g_windowSystem, system); }

WindowSystem& Windows() {
    // A program error, not a user's: every entry point starts a session first.
    if (!g_windowSystem) {
        std::fputs("platform: a window is made before a session has started\n", stderr);
        std::abort();
    }
    return *g_windowSystem;
}

WindowState StateOf(const Window& window) {
    // For a top-level window `parent` means its owner. The owner may itself be a child, so HostOf
    // climbs to the window that really has a host.
    WindowHost* owner = window.IsTopLevel() && window.parent ? HostOf(window.parent) : nullptr;
    return WindowState{window.rect, window.style, window.exStyle, window.text, window.visible, window.modal, owner};
}

// Only top-level windows have hosts, so a control resolves to the host of the window it sits in.
// Null when the handle or a link in the parent chain names nothing.
WindowHost* HostOf(HWND handle) {
    Window* window = FindWindowRecord(handle);
    while (window && !window->IsTopLevel()) window = FindWindowRecord(window->parent);
    return window ? window->host.get() : nullptr;
}

// Accepts any value, including null and HWND_TOPMOST. A handle names a slot and not a particular
// window: once a window is destroyed its number may be given to a newer one, so do not keep
// handles past WM_NCDESTROY.
Window* FindWindowRecord(HWND handle) {
    auto index = reinterpret_cast<uintptr_t>(handle);
    auto& table = Table();
    if (index == 0 || index >= table.size()) return nullptr;
    return table[index].get();
}

bool AnyPaintPending() {
    const auto& table = Table();
    return std::any_of(table.begin(), table.end(), [](const auto& window) { return window && window->updatePending; });
}

// Ordered from bottom to top. If 1, 2 and 3 were created in that order and only 2 has
// WS_EX_TOPMOST, the result is 1, 3, 2; the partition must be stable to keep 1 below 3.
std::vector<Window*> TopLevelWindows() {
    std::vector<Window*> windows;
    for (HWND handle : CreationOrder())
        if (Window* window = FindWindowRecord(handle); window && window->IsTopLevel())
            windows.push_back(window);
    // Topmost windows stay above the others.
    std::stable_partition(windows.begin(), windows.end(),
                          [](Window* w) { return (w->exStyle & WS_EX_TOPMOST) == 0; });
    return windows;
}

// Direct children only, oldest first. Top-level windows that merely have this window as owner are
// left out.
std::vector<Window*> ChildrenOf(HWND parent) {
    std::vector<Window*> children;
    for (HWND handle : CreationOrder())
        if (Window* window = FindWindowRecord(handle); window && window->parent == parent &&
                                                       !window->IsTopLevel())
            children.push_back(window);
    return children;
}

// Adds up offsets to the nearest top-level window. A control at (5,5) in a panel at (10,20) in a
// window at (100,50) gives (115,75). An owner's position is not added, as a top-level rectangle is
// already in screen coordinates.
POINT ClientOrigin(const Window& window) {
    POINT origin{window.rect.left, window.rect.top};
    if (!window.IsTopLevel())
        if (Window* parent = FindWindowRecord(window.parent)) {
            POINT parentOrigin = ClientOrigin(*parent);
            origin.x += parentOrigin.x;
            origin.y += parentOrigin.y;
        }
    return origin;
}

// Overwrites a class of the same name without asking, so the duplicate check is left to
// RegisterClass. The name must not be null.
void RegisterClassRecord(const WNDCLASS& info) {
    WindowClass record{info.lpszClassName, info};
    record.info.lpszClassName = nullptr;  // the name lives in the record
    ClassMap()[record.name] = record;
}

}  // namespace platform::user

using namespace platform::user;

ATOM RegisterClass(const WNDCLASS* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
    // Done before the duplicate check, so that a program cannot take the name of a built-in class,
    // in any letter case.
    RegisterBuiltinClasses();
    if (ClassMap().count(windowClass->lpszClassName)) return 0;
    RegisterClassRecord(*windowClass);
    // The class count serves as a non-zero sign of success. Classes are looked up by name, so this
    // number cannot stand in for one.
    return static_cast<ATOM>(ClassMap().size());
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* windowClass) {
    const WindowClass* record = LookUpClass(className);
    if (!record || !windowClass) return FALSE;
    *windowClass = record->info;
    // The stored copy holds a null name, so it is filled in from the record, whose string lasts as
    // long as the class.
    windowClass->lpszClassName = record->name.c_str();
    return TRUE;
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    LPVOID createParams) {
    const WindowClass* windowClass = LookUpClass(className);
    if (!windowClass) return nullptr;
    // A child's coordinates are relative to its parent, so it cannot exist without a live one.
    if ((style & WS_CHILD) && !FindWindowRecord(parent)) return nullptr;

    HWND handle = NewHandle();
    auto record = std::make_unique<Window>();
    Window& window = *record;
    window.handle = handle;
    window.windowClass = windowClass;
    window.proc = windowClass->info.lpfnWndProc;
    // The style bit must agree with `visible`, which is false until ShowWindow runs at the end.
    // Handlers of WM_CREATE therefore see a hidden window.
    window.style = style & ~WS_VISIBLE;
    window.exStyle = exStyle;
    // Negative sizes become empty: x = 10 with width -5 gives left and right both 10, so Width()
    // never starts out negative.
    window.rect = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    window.parent = parent;
    // One argument has two meanings: the control's number for a child, a menu for a top-level
    // window, whose id stays 0.
    window.id = (style & WS_CHILD) ? static_cast<int>(reinterpret_cast<intptr_t>(menuOrId)) : 0;
    window.text = windowName ? windowName : "";
    window.unicodeText = platform::kernel::Utf16FromAnsi(window.text);
    window.enabled = (style & WS_DISABLED) == 0;
    // Made before any message is sent, so that WM_CREATE handlers already have a surface to draw
    // on.
    if (window.IsTopLevel()) window.host = Windows().CreateHost(handle, StateOf(window));
    // Only ownership moves into the table. The record stays where it is on the heap, so the
    // `window` reference remains good.
    Table()[reinterpret_cast<uintptr_t>(handle)] = std::move(record);
    CreationOrder().push_back(handle);

    CREATESTRUCT create{createParams, instance,           menuOrId,  parent,    height,   width, y, x,
                        static_cast<LONG>(style), windowName, className, exStyle};
    auto lp = reinterpret_cast<LPARAM>(&create);
    // A zero from WM_NCCREATE means that WM_CREATE is never sent. In either refusal DestroyWindow
    // still sends WM_DESTROY and WM_NCDESTROY, so a procedure must cope with those when its own
    // set-up is incomplete.
    if (!SendMessage(handle, WM_NCCREATE, 0, lp) || SendMessage(handle, WM_CREATE, 0, lp) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return handle;
}

BOOL DestroyWindow(HWND handle) {
    Window* window = FindWindowRecord(handle);
    if (!window || window->destroying) return FALSE;
    // Set before any message goes out: a handler below that calls DestroyWindow on the same window
    // gets FALSE instead of starting a second destruction.
    window->destroying = true;
    // Hiding comes first so that focus moves out through the normal messages while the window
    // still works.
    if (window->visible) ShowWindow(handle, SW_HIDE);
    if (GetCapture() == handle) ReleaseCapture();
    SendMessage(handle, WM_DESTROY, 0, 0);
    // Runs over a separate list, because each nested call removes its child from the creation
    // order.
    for (Window* child : ChildrenOf(handle)) DestroyWindow(child->handle);
    KillTimersOf(handle);
    SendMessage(handle, WM_NCDESTROY, 0, 0);
    // Must stay last: the messages above need the record, and `window` dangles after this.
    ReleaseHandle(handle);
    return TRUE;
}

BOOL IsWindow(HWND handle) { return FindWindowRecord(handle) != nullptr; }

// True only if the window and each ancestor up to its top-level window are visible. The owner of a
// top-level window is not asked.
BOOL IsWindowVisible(HWND handle) {
    for (Window* window = FindWindowRecord(handle); window; window = FindWindowRecord(window->parent)) {
        if (!window->visible) return FALSE;
        if (window->IsTopLevel()) return TRUE;
    }
    return FALSE;
}

BOOL ShowWindow(HWND handle, int command) {
    Window* window = FindWindowRecord(handle);
    if (!window) return FALSE;
    BOOL wasVisible = window->visible;
    bool show = command != SW_HIDE;
    // Returns the earlier state, not success. A repeated show sends nothing and does not activate
    // the window again.
    if (show == window->visible) return wasVisible;
    window->visible = show;
    if (show) window->style |= WS_VISIBLE; else window->style &= ~WS_VISIBLE;
    SendMessage(handle, WM_SHOWWINDOW, show, 0);
    if (!show) MoveFocusOutOf(*window);
    if (window->IsTopLevel()) {
        // The host is told before activation, so that it is already showing the window when it is
        // asked to activate it.
        SyncHost(*window);
        if (show && command != SW_SHOWNA) {
            SetActiveWindow(handle);
        }
    } else if (Window* parent = FindWindowRecord(window->parent)) {
        RECT area{window->rect.left, window->rect.top, window->rect.right, window->rect.bottom};
        // The parent repaints the area the child covers or uncovers. No conversion is needed, as a
        // child's rectangle is already in its parent's client coordinates.
        AddToUpdateRegion(*parent, area, true);
    }
    if (show) AddToUpdateRegion(*window, {0, 0, window->Width(), window->Height()}, true);
    SyncHost(*window);
    return wasVisible;
}

BOOL SetWindowPos(HWND handle, HWND, int x, int y, int cx, int cy, UINT flags) {
    Window* window = FindWindowRecord(handle);
    if (!window) return FALSE;
    RECT old = window->rect;
    if (!(flags & SWP_NOMOVE)) {
        // Right and bottom must be set before left and top, because Width() reads the old left.
        // Moving 10..110 to x = 30 gives right = 130 and then left = 30; setting left first would
        // shrink the width to 80.
        window->rect.right = x + window->Width();
        window->rect.bottom = y + window->Height();
        window->rect.left = x;
        window->rect.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        window->rect.right = window->rect.left + std::max(cx, 0);
        window->rect.bottom = window->rect.top + std::max(cy, 0);
    }
    // Compares real edges and not flags, so a call that changes nothing sends neither WM_MOVE nor
    // WM_SIZE.
    bool resized = old.right - old.left != window->Width() || old.bottom - old.top != window->Height();
    bool moved = old.left != window->rect.left || old.top != window->rect.top;
    // The handlers of WM_SIZE draw on the surface of the new size.
    if (resized || moved) SyncHost(*window);
    if (moved) SendMessage(handle, WM_MOVE, 0, MAKELPARAM(window->rect.left, window->rect.top));
    // 640 by 480 arrives as 0x01E00280, with the height in the upper 16 bits.
    if (resized) SendMessage(handle, WM_SIZE, 0, MAKELPARAM(window->Width(), window->Height()));
    if (!(flags & SWP_NOREDRAW)) {
        if (!window->IsTopLevel())
            if (Window* parent = FindWindowRecord(window->parent)) AddToUpdateRegion(*parent, old, true);
        AddToUpdateRegion(*window, {0, 0, window->Width(), window->Height()}, true);
    }
    // Shown only after the new rectangle is in place, so the window does not appear at its old
    // position.
    if (flags & SWP_SHOWWINDOW) ShowWindow(handle, SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(handle, SW_HIDE);
    SyncHost(*window);
    return TRUE;
}

// A false `repaint` only holds back the update regions; WM_MOVE and WM_SIZE are still sent.
BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(handle, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
    Window* window = FindWindowRecord(handle);
    if (!window || !rect) return FALSE;
    POINT origin = ClientOrigin(*window);
    *rect = {origin.x, origin.y, origin.x + window->Width(), origin.y + window->Height()};
    return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
    Window* window = FindWindowRecord(handle);
    if (!window || !rect) return FALSE;
    *rect = {0, 0, window->Width(), window->Height()};
    return TRUE;
}

BOOL EnableWindow(HWND handle, BOOL enable) {
    Window* window = FindWindowRecord(handle);
    if (!window) return FALSE;
    // The result reports whether the window was disabled before, so FALSE can mean either an
    // enabled window or a bad handle.
    BOOL wasDisabled = !window->enabled;
    // The conversion to bool matters: BOOL is an integer, and a caller's 2 would otherwise differ
    // from true.
    if (window->enabled != bool(enable)) {
        window->enabled = enable;
        if (enable) window->style &= ~WS_DISABLED; else window->style |= WS_DISABLED;
        // A disabled window can have neither the keyboard nor the mouse.
        if (!enable && IsOrContains(handle, State().focus)) SetFocus(nullptr);
        if (!enable && IsOrContains(handle, GetCapture())) ReleaseCapture();
        SendMessage(handle, WM_ENABLE, enable, 0);
    }
    return wasDisabled;
}

// Reads the window's own flag only. A control in a disabled parent still reports enabled;
// TakesInput is the test that includes the parents.
BOOL IsWindowEnabled(HWND handle) {
    Window* window = FindWindowRecord(handle);
    return window && window->enabled;
}

HWND GetParent(HWND handle) {
    Window* window = FindWindowRecord(handle);
    return window ? window->parent : nullptr;
}

HWND GetWindow(HWND handle, UINT relation) {
    Window* window = FindWindowRecord(handle);
    if (!window) return nullptr;
    if (relation == GW_CHILD) {
        auto children = ChildrenOf(handle);
        return children.empty() ? nullptr : children.front()->handle;
    }
    if (relation != GW_HWNDNEXT || !window->parent) return nullptr;
    auto siblings = ChildrenOf(window->parent);
    // A top-level window with an owner is absent from ChildrenOf, so the search fails and the
    // answer is null.
    auto self = std::find(siblings.begin(), siblings.end(), window);
    return self == siblings.end() || self + 1 == siblings.end() ? nullptr : (*(self + 1))->handle;
}

HWND GetDlgItem(HWND dialog, int id) {
    for (Window* child : ChildrenOf(dialog))
        if (child->id == id) return child->handle;
    return nullptr;
}

int GetDlgCtrlID(HWND handle) {
    Window* window = FindWindowRecord(handle);
    return window ? window->id : 0;
}

HWND SetFocus(HWND handle) {
    HWND previous = State().focus;
    if (handle && !FindWindowRecord(handle)) return nullptr;
    if (handle == State().focus) return previous;
    // Updated before either message, so a handler that calls GetFocus already sees the new holder.
    State().focus = handle;
    if (previous && FindWindowRecord(previous)) SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    if (handle) SendMessage(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus() { return State().focus; }

HWND GetActiveWindow() { return State().active; }

HWND SetActiveWindow(HWND handle) {
    Window* window = FindWindowRecord(handle);
    if (!window || !window->IsTopLevel()) return nullptr;
    HWND previous = State().active;
    if (previous == handle) return previous;
    // Recorded before the messages, so a handler that activates the same window again returns at
    // the check above and does not recurse.
    State().active = handle;
    if (previous && FindWindowRecord(previous)) {
        SendMessage(previous, WM_NCACTIVATE, FALSE, 0);
        SendMessage(previous, WM_ACTIVATE, 0, reinterpret_cast<LPARAM>(handle));
    }
    SendMessage(handle, WM_NCACTIVATE, TRUE, 0);
    SendMessage(handle, WM_ACTIVATE, 1, reinterpret_cast<LPARAM>(previous));
    window->host->Activate();
    return previous;
}

// Sent as a message and not written directly, so that controls and replaced procedures can react.
// Null text is taken as empty.
BOOL SetWindowText(HWND handle, LPCSTR text) {
    if (!FindWindowRecord(handle)) return FALSE;
    return static_cast<BOOL>(SendMessage(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")));
}

int GetWindowText(HWND handle, LPSTR buffer, int size) {
    if (!FindWindowRecord(handle) || !buffer || size <= 0) return 0;
    return static_cast<int>(SendMessage(handle, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer)));
}

BOOL SetWindowTextW(HWND handle, LPCWSTR text) {
    if (!FindWindowRecord(handle)) return FALSE;
    return static_cast<BOOL>(SendMessage(handle, WM_SETTEXT, kUnicodeText, reinterpret_cast<LPARAM>(text ? text : u"")));
}

int GetWindowTextW(HWND handle, LPWSTR buffer, int size) {
    Window* window = FindWindowRecord(handle);
    if (!window || !buffer || size <= 0) return 0;
    // One place is kept for the terminator. Size is at least 1 here, so the subtraction cannot
    // wrap.
    size_t count = std::min(window->unicodeText.size(), static_cast<size_t>(size) - 1);
    // Drops a leading surrogate whose partner would not fit. One letter plus one pair is 3 units;
    // with size 3 the count is 2, the last unit kept is the first half of the pair, and the count
    // falls to 1.
    if (count > 0 && count < window->unicodeText.size() && window->unicodeText[count - 1] >= 0xD800 &&
        window->unicodeText[count - 1] <= 0xDBFF)
        --count;
    std::copy_n(window->unicodeText.begin(), count, buffer);
    buffer[count] = u'\0';
    return static_cast<int>(count);
}

int GetWindowTextLength(HWND handle) {
    if (!FindWindowRecord(handle)) return 0;
    return static_cast<int>(SendMessage(handle, WM_GETTEXTLENGTH, 0, 0));
}

LONG GetWindowLong(HWND handle, int index) {
    Window* window = FindWindowRecord(handle);
    if (!window) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle);
    default: return 0;
    }
}

// Takes effect from the next message and sends none itself. The new procedure should keep the
// returned one and hand it what it does not handle through CallWindowProc.
WNDPROC SetWindowProc(HWND handle, WNDPROC proc) {
    Window* window = FindWindowRecord(handle);
    if (!window || !proc) return nullptr;
    WNDPROC previous = window->proc;
    window->proc = proc;
    return previous;
}
