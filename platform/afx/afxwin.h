// The class library's windows: CWnd with message maps, the window device
// contexts, CComboBox, and CWinApp with the program's start.
//
// A message map is a static table per class, built from typed entries and
// chained to the base class's table:
//
//     class ClockWindow : public CWnd {
//     public:
//         static const MessageMap* GetThisMessageMap();
//         const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
//     private:
//         int OnCreate(LPCREATESTRUCT create);
//         void OnTimer(UINT id);
//     };
//
//     const MessageMap* ClockWindow::GetThisMessageMap() {
//         static const MessageMap map{CWnd::GetThisMessageMap(), {
//             msg::Create(&ClockWindow::OnCreate),
//             msg::Timer(&ClockWindow::OnTimer),
//         }};
//         return &map;
//     }
//
// Each entry's template checks the handler's signature against its message.
// A message no table of the class chain lists gets the default handling.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/afx/afxcore.h"
#include "platform/afx/afxgdi.h"
#include "platform/windows.h"

class CWnd;

struct MessageEntry {
    UINT message;
    UINT code;  // WM_COMMAND: the notification code (HIWORD of lParam)
    UINT id;    // WM_COMMAND: the control id (wParam)
    std::function<LRESULT(CWnd&, WPARAM, LPARAM)> invoke;
};

struct MessageMap {
    const MessageMap* base;
    std::vector<MessageEntry> entries;

    const MessageEntry* Find(UINT message, UINT code, UINT id) const;
};

class CWnd : public CObject {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    // The permanent object of a window, or a temporary one for windows the
    // class library did not create (valid until the window goes away).
    static CWnd* FromHandle(HWND window);
    static CWnd* FromHandlePermanent(HWND window);

    HWND GetSafeHwnd() const { return m_hWnd; }
    BOOL Attach(HWND window);
    HWND Detach();
    // Attaches a window made elsewhere (a dialog's control) and routes its
    // messages through this object first.
    BOOL SubclassWindow(HWND window);

    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menuOrId, LPVOID param = nullptr);
    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id);
    virtual BOOL DestroyWindow();

    // Window operations, forwarded to USER with m_hWnd.
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    UINT SetTimer(UINT id, UINT elapseMs, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapseMs, proc); }
    BOOL KillTimer(UINT id) { return ::KillTimer(m_hWnd, id); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::PostMessage(m_hWnd, message, wParam, lParam);
    }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::SendMessage(m_hWnd, message, wParam, lParam);
    }
    void SetFont(CFont* font, BOOL redraw = TRUE) {
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), redraw);
    }
    CDC* GetDC();
    int ReleaseDC(CDC* dc);
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    void SetWindowText(LPCSTR text) { ::SetWindowText(m_hWnd, text); }
    int GetWindowText(LPSTR buffer, int size) const { return ::GetWindowText(m_hWnd, buffer, size); }
    void GetWindowText(CString& text) const;
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    void ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
    void ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
    // Centres the window over another window, or over the screen when there is none.
    void CenterWindow(CWnd* alternateOwner = nullptr);

    // Message handling.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PostNcDestroy() {}
    // The default handling of the message being handled now.
    LRESULT Default();

    // Default handlers that derived handlers call for the default handling.
    int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
    void OnDestroy() { Default(); }
    void OnTimer(UINT) { Default(); }
    void OnPaint() { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    void OnClose() { Default(); }
    BOOL OnQueryNewPalette() { return static_cast<BOOL>(Default()); }
    void OnPaletteChanged(CWnd*) { Default(); }
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

    static const MessageMap* GetThisMessageMap();

protected:
    virtual const MessageMap* GetMessageMap() const { return GetThisMessageMap(); }

    WNDPROC m_superProc = nullptr;  // the procedure a subclassed control came with

private:
    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    // Runs PostNcDestroy once the window is gone and no handler of this
    // object is still running: a window destroyed from inside one of its own
    // handlers is deleted only after that handler's dispatch has returned.
    void EndOfWindowWhenIdle();

    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } m_current{};
    int m_dispatchDepth = 0;  // handlers of this object on the stack
    bool m_windowEnded = false;  // WM_NCDESTROY seen, PostNcDestroy not yet run
};

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Registers (once) a window class with the library's window procedure and
// returns its generated name.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                           HICON icon = nullptr);

// Typed message-map entries: the handler's signature is checked at compile time.
namespace msg {

template <class T>
MessageEntry Create(int (T::*handler)(LPCREATESTRUCT)) {
    return {WM_CREATE, 0, 0, [handler](CWnd& w, WPARAM, LPARAM l) -> LRESULT {
                return (static_cast<T&>(w).*handler)(reinterpret_cast<LPCREATESTRUCT>(l));
            }};
}

template <class T>
MessageEntry Plain(UINT message, void (T::*handler)()) {
    return {message, 0, 0, [handler](CWnd& w, WPARAM, LPARAM) -> LRESULT {
                (static_cast<T&>(w).*handler)();
                return 0;
            }};
}

template <class T> MessageEntry Destroy(void (T::*handler)()) { return Plain(WM_DESTROY, handler); }
template <class T> MessageEntry Paint(void (T::*handler)()) { return Plain(WM_PAINT, handler); }
template <class T> MessageEntry Close(void (T::*handler)()) { return Plain(WM_CLOSE, handler); }

template <class T>
MessageEntry Timer(void (T::*handler)(UINT)) {
    return {WM_TIMER, 0, 0, [handler](CWnd& w, WPARAM wp, LPARAM) -> LRESULT {
                (static_cast<T&>(w).*handler)(static_cast<UINT>(wp));
                return 0;
            }};
}

// WM_MOUSEMOVE and the button messages: key flags and the client point.
template <class T>
MessageEntry Mouse(UINT message, void (T::*handler)(UINT, CPoint)) {
    return {message, 0, 0, [handler](CWnd& w, WPARAM wp, LPARAM l) -> LRESULT {
                CPoint point(static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l)));
                (static_cast<T&>(w).*handler)(static_cast<UINT>(wp), point);
                return 0;
            }};
}

// WM_KEYDOWN and WM_SYSKEYDOWN: key, repeat count, flags.
template <class T>
MessageEntry Key(UINT message, void (T::*handler)(UINT, UINT, UINT)) {
    return {message, 0, 0, [handler](CWnd& w, WPARAM wp, LPARAM l) -> LRESULT {
                (static_cast<T&>(w).*handler)(static_cast<UINT>(wp), LOWORD(l), HIWORD(l));
                return 0;
            }};
}

template <class T>
MessageEntry SetCursor(BOOL (T::*handler)(CWnd*, UINT, UINT)) {
    return {WM_SETCURSOR, 0, 0, [handler](CWnd& w, WPARAM wp, LPARAM l) -> LRESULT {
                return (static_cast<T&>(w).*handler)(CWnd::FromHandle(reinterpret_cast<HWND>(wp)),
                                                     LOWORD(l), HIWORD(l));
            }};
}

template <class T>
MessageEntry SysCommand(void (T::*handler)(UINT, LPARAM)) {
    return {WM_SYSCOMMAND, 0, 0, [handler](CWnd& w, WPARAM wp, LPARAM l) -> LRESULT {
                (static_cast<T&>(w).*handler)(static_cast<UINT>(wp), l);
                return 0;
            }};
}

template <class T>
MessageEntry QueryNewPalette(BOOL (T::*handler)()) {
    return {WM_QUERYNEWPALETTE, 0, 0, [handler](CWnd& w, WPARAM, LPARAM) -> LRESULT {
                return (static_cast<T&>(w).*handler)();
            }};
}

template <class T>
MessageEntry PaletteChanged(void (T::*handler)(CWnd*)) {
    return {WM_PALETTECHANGED, 0, 0, [handler](CWnd& w, WPARAM wp, LPARAM) -> LRESULT {
                (static_cast<T&>(w).*handler)(CWnd::FromHandle(reinterpret_cast<HWND>(wp)));
                return 0;
            }};
}

// WM_CTLCOLOR: wParam the control's DC, lParam MAKELONG(control, type).
template <class T>
MessageEntry CtlColor(HBRUSH (T::*handler)(CDC*, CWnd*, UINT)) {
    return {WM_CTLCOLOR, 0, 0, [handler](CWnd& w, WPARAM wp, LPARAM l) -> LRESULT {
                CDC dc;
                dc.Attach(reinterpret_cast<HDC>(wp));
                CWnd* control = CWnd::FromHandle(reinterpret_cast<HWND>(static_cast<uintptr_t>(LOWORD(l))));
                HBRUSH brush = (static_cast<T&>(w).*handler)(&dc, control, HIWORD(l));
                dc.Detach();
                return reinterpret_cast<LRESULT>(brush);
            }};
}

// A WM_COMMAND notification from control `id`.
template <class T>
MessageEntry Command(UINT id, UINT code, void (T::*handler)()) {
    return {WM_COMMAND, code, id, [handler](CWnd& w, WPARAM, LPARAM) -> LRESULT {
                (static_cast<T&>(w).*handler)();
                return 0;
            }};
}

template <class T> MessageEntry Clicked(UINT id, void (T::*handler)()) {
    return Command(id, BN_CLICKED, handler);
}

// Any message with its raw parameters (WM_USER and friends).
template <class T>
MessageEntry Raw(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM)) {
    return {message, 0, 0, [handler](CWnd& w, WPARAM wp, LPARAM l) -> LRESULT {
                return (static_cast<T&>(w).*handler)(wp, l);
            }};
}

// A message handled by doing nothing (not even the default handling).
inline MessageEntry Ignore(UINT message) {
    return {message, 0, 0, [](CWnd&, WPARAM, LPARAM) -> LRESULT { return 0; }};
}

}  // namespace msg

// ---- Window device contexts --------------------------------------------------

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);  // null: the whole screen
    ~CClientDC() override;

private:
    HWND m_hWnd;
};

// ---- Controls ---------------------------------------------------------------

class CComboBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(LPCSTR text) { return Call(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
    int SetItemData(int index, DWORD data) { return Call(CB_SETITEMDATA, index, static_cast<LPARAM>(data)); }
    DWORD GetItemData(int index) const { return static_cast<DWORD>(Call(CB_GETITEMDATA, index, 0)); }
    int GetCurSel() const { return Call(CB_GETCURSEL, 0, 0); }
    int SetCurSel(int index) { return Call(CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
    int GetCount() const { return Call(CB_GETCOUNT, 0, 0); }
    void ResetContent() { Call(CB_RESETCONTENT, 0, 0); }
    void GetLBText(int index, CString& text) const;
    int SelectString(int startAfter, LPCSTR prefix) {
        return Call(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(prefix));
    }
    int FindString(int startAfter, LPCSTR prefix) const {
        return Call(CB_FINDSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(prefix));
    }

private:
    int Call(UINT message, WPARAM wParam, LPARAM lParam) const {
        return static_cast<int>(::SendMessage(m_hWnd, message, wParam, lParam));
    }
};

// ---- The application ------------------------------------------------------

class CWinApp : public CObject {
public:
    // With no name, the title is string 57344 of the program's resources.
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run();
    virtual int ExitInstance() { return m_exitCode; }

    CString GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText = nullptr);
    UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
    BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR text);
    BOOL WriteProfileInt(LPCSTR section, LPCSTR key, int value);

    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    LPCSTR m_lpCmdLine = "";
    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;

private:
    friend int AfxWinMain(int argc, char** argv);
    CString m_title;
    CString m_commandLine;
    int m_exitCode = 0;
};

CWinApp* AfxGetApp();
// The program's start: command line, InitInstance, the message loop.
int AfxWinMain(int argc, char** argv);
