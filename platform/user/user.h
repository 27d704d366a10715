// USER: windows, window classes, messages and the message loop, timers,
// painting, cursors, mouse capture, system metrics and message boxes.
#pragma once

#include "platform/types.h"

// Declares the window half of a Win32-style interface, whose behaviour centres on window
// procedures. A class is registered with a procedure, CreateWindowEx gives each new window its own
// copy of that pointer, and the window's creation, moves, focus changes and destruction then reach
// the program as calls to it. A program registers its class first, creates its windows next, and
// then runs a loop that fetches messages and dispatches them. Windows are named by handles
// throughout, so a call can look one up and refuse it when it names nothing.
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT, DWORD);

// ---- Messages -------------------------------------------------------------
#define WM_NULL 0x0000
// Answering -1 refuses the window: CreateWindowEx then destroys it and returns null. Any other
// answer lets creation go on.
#define WM_CREATE 0x0001
// Sent while the window's children still exist, so a handler can still read values from its
// controls.
#define WM_DESTROY 0x0002
// lParam packs the new left and top edges, which for a child are relative to its parent and not to
// the screen.
#define WM_MOVE 0x0003
// lParam packs width in the low half and height in the high half. When a call both moves and
// resizes a window, WM_MOVE comes first.
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
// A handler must look at wParam before it reads lParam: SetWindowTextW sends UTF-16 text through
// this same message and marks it there.
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_DISPLAYCHANGE 0x007E
// The first message a window gets. Here zero means refusal, unlike WM_CREATE, so a procedure that
// answers 0 to everything can never have a window.
#define WM_NCCREATE 0x0081
// The last message a window gets, after its children are gone. Its handle is released straight
// afterwards, so per-window data can be freed here.
#define WM_NCDESTROY 0x0082
#define WM_NCACTIVATE 0x0086
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_CTLCOLOR 0x0019
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTEISCHANGING 0x0310
#define WM_PALETTECHANGED 0x0311
#define WM_USER 0x0400

// WM_SYSCOMMAND values
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_TASKLIST 0xF130
#define SC_SCREENSAVE 0xF140

// Key and button states in mouse messages' wParam
#define MK_LBUTTON 0x0001
// These are bits that combine: the left button with Shift held gives 0x0001 | 0x0004 = 0x0005, so
// test them with & and not with ==.
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// Hit-test value passed with WM_SETCURSOR
#define HTCLIENT 1

// Virtual keys (a few; others are reported with their documented codes)
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_F4 0x73

// ---- Window styles: shared with the resource script --------------------------
#include "platform/rcdefs.h"

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002

// ---- ShowWindow, SetWindowPos ---------------------------------------------
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
// Shows a window without making it active. ShowWindow treats every command but SW_HIDE as a
// request to show, and this is the one that skips activation.
#define SW_SHOWNA 8

// The SWP_NO flags switch parts of the call off, so passing 0 both moves and resizes. SWP_NOSIZE |
// SWP_NOMOVE (0x0003) leaves the rectangle alone but still causes a repaint.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define HWND_TOP ((HWND)0)
// A marker, not a window. Handles are small table indexes, and -1 widened to pointer size lies
// beyond the end of the table, so a lookup of it finds nothing.
#define HWND_TOPMOST ((HWND)(intptr_t)-1)

// ---- System metrics --------------------------------------------------------
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14

// ---- Cursors ----------------------------------------------------------------
#define IDC_ARROW MAKEINTRESOURCE(32512)
// These names are numbers carried in a pointer, not addresses of text, so they must not be read or
// copied as strings.
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
// Shares its number with IDC_ARROW. Cursors and icons are separate kinds of resource, so the two
// do not clash.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)

// ---- System colours ------------------------------------------------------------
#define COLOR_WINDOW 5
#define COLOR_WINDOWTEXT 8
#define COLOR_BTNFACE 15
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18

// ---- Message boxes ----------------------------------------------------------
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_ICONHAND 0x0010
#define MB_ICONQUESTION 0x0020
// The icon values form a field and are not separate bits: 0x0030 equals MB_ICONHAND |
// MB_ICONQUESTION. Mask with 0x00F0 and compare, or an exclamation box will also pass as the other
// two.
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONINFORMATION 0x0040
#define MB_ICONSTOP MB_ICONHAND
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// ---- Controls: messages and notifications -------------------------------------
#define BN_CLICKED 0

// Index 0 is a valid entry, so results must be compared with CB_ERR and not tested for zero.
#define CB_ERR (-1)
#define CB_GETEDITSEL (WM_USER + 0)
#define CB_LIMITTEXT (WM_USER + 1)
#define CB_SETEDITSEL (WM_USER + 2)
// Works out as 0x0400 + 3 = 0x0403. Numbers from WM_USER up have a meaning only within one window
// class, so a program's own WM_USER + 3 must not be sent to a combo box.
#define CB_ADDSTRING (WM_USER + 3)
#define CB_DELETESTRING (WM_USER + 4)
#define CB_GETCOUNT (WM_USER + 6)
#define CB_GETCURSEL (WM_USER + 7)
#define CB_GETLBTEXT (WM_USER + 8)
#define CB_GETLBTEXTLEN (WM_USER + 9)
#define CB_INSERTSTRING (WM_USER + 10)
#define CB_RESETCONTENT (WM_USER + 11)
#define CB_FINDSTRING (WM_USER + 12)
#define CB_SELECTSTRING (WM_USER + 13)
#define CB_SETCURSEL (WM_USER + 14)
#define CB_SHOWDROPDOWN (WM_USER + 15)
#define CB_GETITEMDATA (WM_USER + 16)
#define CB_SETITEMDATA (WM_USER + 17)

#define CBN_SELCHANGE 1
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// ---- Structures --------------------------------------------------------------
struct WNDCLASS {
    UINT style;
    // Required: RegisterClass returns 0 when it is null.
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    // Copied when the class is registered, so the caller's string may go away afterwards. In a
    // structure filled by GetClassInfo it points into the class record instead and must not be
    // freed.
    LPCSTR lpszClassName;
};

// Lives on CreateWindowEx's stack and is valid only during WM_NCCREATE and WM_CREATE. Copy what is
// needed and do not keep the pointer. CreateWindowEx fills it by position, so the field order,
// with cy before cx and y before x, must not change.
struct CREATESTRUCT {
    // Passed through untouched from CreateWindowEx's last argument, which lets a procedure receive
    // its own object while the window is being made.
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    // The style as the caller asked for it, WS_VISIBLE included, although the window itself is
    // still hidden while these messages run.
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

typedef CREATESTRUCT* LPCREATESTRUCT;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};

// ---- Window classes and windows -----------------------------------------------
ATOM RegisterClass(const WNDCLASS* windowClass);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* windowClass);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    LPVOID createParams);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL GetWindowRect(HWND window, RECT* rect);  // screen coordinates
// The origin is always 0,0, and the size equals that of GetWindowRect, because windows carry no
// separate frame in this model.
BOOL GetClientRect(HWND window, RECT* rect);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
// Gives the owner for a top-level window made with one, so a non-null result does not prove that
// the window is a child.
HWND GetParent(HWND window);
#define GW_HWNDNEXT 2
#define GW_CHILD 5
// GW_CHILD: the first child; GW_HWNDNEXT: the next window of the same parent.
HWND GetWindow(HWND window, UINT relation);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
BOOL SetWindowText(HWND window, LPCSTR text);
int GetWindowText(HWND window, LPSTR buffer, int size);
int GetWindowTextLength(HWND window);
// The text in UTF-16, as the user typed it: the calls above give a character
// of another script than the code page's as '?', these keep it. A pair of
// surrogates is never cut in two.
BOOL SetWindowTextW(HWND window, LPCWSTR text);
int GetWindowTextW(HWND window, LPWSTR buffer, int size);
// Answers for the two GWL_ indexes defined below and returns 0 for others, as it does for a dead
// handle.
LONG GetWindowLong(HWND window, int index);
// Subclassing a window: its new window procedure (GWL_WNDPROC, which a 32-bit
// LONG cannot carry on this platform); returns the one it replaces.
WNDPROC SetWindowProc(HWND window, WNDPROC proc);
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)

// ---- Messages and the loop ------------------------------------------------------
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
LRESULT DispatchMessage(const MSG* msg);
BOOL TranslateMessage(const MSG* msg);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Timers ---------------------------------------------------------------------
UINT SetTimer(HWND window, UINT id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT id);

// ---- Painting -------------------------------------------------------------------
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND window);
HDC GetDC(HWND window);  // NULL: the whole screen
int ReleaseDC(HWND window, HDC dc);
DWORD GetSysColor(int index);

// ---- Cursors, capture, pointer ---------------------------------------------------
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
BOOL GetCursorPos(POINT* point);
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL ScreenToClient(HWND window, POINT* point);
BOOL ClientToScreen(HWND window, POINT* point);
int GetSystemMetrics(int index);

// ---- Rectangles ----------------------------------------------------------------------
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* dest, const RECT* source);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);

// ---- Message boxes ---------------------------------------------------------------
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
