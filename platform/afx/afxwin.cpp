// CWnd's message routing, the window device contexts, CComboBox and CWinApp.
#include "platform/afx/afxwin.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/kernel/session_state.h"
#include "platform/kernel/start_trace.h"
#include "platform/session/session.h"

namespace {

// The objects attached to windows, by window.
struct PermanentMap {
    std::unordered_map<HWND, CWnd*> byWindow;
};

// A temporary object stands for a window no object is attached to; it never
// destroys its window, not even when the session ends with the window open.
struct DetachFirst {
    // Detaching clears m_hWnd, so the CWnd destructor returns early instead of destroying a window
    // it does not own.
    void operator()(CWnd* window) const {
        window->Detach();
        delete window;
    }
};
struct TemporaryMap {
    std::unordered_map<HWND, std::unique_ptr<CWnd, DetachFirst>> byWindow;
};

// The reference leads to the stored map itself, so insertions and removals through it are seen by
// later lookups.
std::unordered_map<HWND, CWnd*>& PermanentWindows() {
    return platform::kernel::SessionPart<PermanentMap>().byWindow;
}

std::unordered_map<HWND, std::unique_ptr<CWnd, DetachFirst>>& TemporaryWindows() {
    return platform::kernel::SessionPart<TemporaryMap>().byWindow;
}

// The object whose window is being created: it takes the window's first message.
CWnd* g_creating = nullptr;
CWinApp* g_app = nullptr;

}  // namespace

// Searches the most derived table first and then its bases, so a derived entry hides a base entry
// for the same message. Code and id count only for WM_COMMAND; other messages match on the number
// alone.
const MessageEntry* MessageMap::Find(UINT message, UINT code, UINT id) const {
    for (const MessageMap* map = this; map; map = map->base)
        for (const MessageEntry& entry : map->entries)
            if (entry.message == message && (message != WM_COMMAND || (entry.code == code && entry.id == id)))
                return &entry;
    return nullptr;
}

// The end of each chain: an empty table with no base, which stops the walk in Find.
const MessageMap* CWnd::GetThisMessageMap() {
    static const MessageMap map{nullptr, {}};
    return &map;
}

// Detaching comes before destruction so that the messages sent by DestroyWindow no longer find
// this half-destroyed object. They get the default handling, and PostNcDestroy is not run. An
// object deleted from PostNcDestroy has already lost its handle and returns at the first line.
CWnd::~CWnd() {
    if (!m_hWnd) return;
    // A subclassed control gets its own procedure back for its destruction.
    HWND window = Detach();
    if (m_superProc) SetWindowProc(window, m_superProc);
    ::DestroyWindow(window);
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    auto found = PermanentWindows().find(window);
    return found == PermanentWindows().end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND window) {
    if (!window) return nullptr;
    if (CWnd* permanent = FromHandlePermanent(window)) return permanent;
    // Indexing inserts an empty pointer for an unknown window, which is filled just below; later
    // calls return the same object.
    auto& temporary = TemporaryWindows()[window];
    if (!temporary) {
        temporary.reset(new CWnd);
        // The handle is set directly, not with Attach, which would list the temporary object as
        // permanent.
        temporary->m_hWnd = window;
    }
    return temporary.get();
}

BOOL CWnd::Attach(HWND window) {
    // An object holds one window at a time; it must be detached before it can take another.
    if (!window || m_hWnd) return FALSE;
    m_hWnd = window;
    PermanentWindows()[window] = this;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND window = m_hWnd;
    if (window) PermanentWindows().erase(window);
    m_hWnd = nullptr;
    return window;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, LPVOID param) {
    // A window of the library's class sends messages before CreateWindowEx returns. AfxWndProc
    // takes this pointer at the first of them and attaches the object, so creation handlers
    // already run on it with m_hWnd set.
    g_creating = this;
    HWND window = ::CreateWindowEx(exStyle, className, windowName, style, x, y, width, height,
                                   parent, menuOrId, GetProgramInstance(), param);
    // Clears the pointer if nobody took it, as after a failed creation or with a system control;
    // otherwise the next unknown window would be attached to this object.
    g_creating = nullptr;
    if (!window) return FALSE;
    // A system control: its own procedure did the creation; subclass it now.
    if (!m_hWnd) SubclassWindow(window);
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND window) {
    // Attaching comes first so that AfxWndProc finds the object from the first message it
    // receives. If it fails, the window's procedure is left alone.
    if (!Attach(window)) return FALSE;
    m_superProc = SetWindowProc(window, AfxWndProc);
    return TRUE;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id) {
    // For a child window USER reads the menu argument as the control id, hence the cast. The
    // rectangle's edges become a size: left 10 and right 110 give a width of 100.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)));
}

// The object itself survives this call; its handle is cleared when AfxWndProc has handled
// WM_NCDESTROY.
BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
    // A null handle here equals HWND_TOP, so a null `after` raises the window unless flags contain
    // SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags);
}

// The caller must give the wrapper back to ReleaseDC of the same window, which both releases the
// DC and deletes the wrapper.
CDC* CWnd::GetDC() {
    HDC dc = ::GetDC(m_hWnd);
    if (!dc) return nullptr;
    auto* wrapper = new CDC;
    wrapper->Attach(dc);
    return wrapper;
}

int CWnd::ReleaseDC(CDC* dc) {
    if (!dc) return 0;
    int result = ::ReleaseDC(m_hWnd, dc->Detach());
    delete dc;
    return result;
}

void CWnd::GetWindowText(CString& text) const {
    // The length leaves out the terminator, so the buffer and the size passed are one larger.
    int length = ::GetWindowTextLength(m_hWnd);
    ::GetWindowText(m_hWnd, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer();
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    RECT own;
    ::GetWindowRect(m_hWnd, &own);
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    HWND owner = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
    if (owner && ::IsWindowVisible(owner)) ::GetWindowRect(owner, &area);
    int width = own.right - own.left, height = own.bottom - own.top;
    // A window 300 wide over an owner spanning 100 to 500 gets x = 100 + (400 - 300) / 2 = 150. A
    // window wider than the area gets a negative offset and sticks out equally on both sides.
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_superProc) return ::CallWindowProc(m_superProc, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Goes to DefWindowProc and not WindowProc, which would find the same handler in the map again and
// recurse.
LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The id is in wParam and the notification code in the high word of lParam: control 40
    // reporting code 1 matches an entry with id 40 and code 1.
    const MessageEntry* entry = GetMessageMap()->Find(WM_COMMAND, HIWORD(lParam), LOWORD(wParam));
    if (!entry) return FALSE;
    entry->invoke(*this, wParam, lParam);
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        // OnCommand is virtual, so a derived class can take commands before the map is searched;
        // FALSE from it leads to the default handling.
        if (OnCommand(wParam, lParam)) return 0;
        return DefWindowProc(message, wParam, lParam);
    }
    if (const MessageEntry* entry = GetMessageMap()->Find(message, 0, 0))
        return entry->invoke(*this, wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    // A handler may cause another message to the same object. Saving the outer one lets Default()
    // still repeat the right message after the nested dispatch returns.
    CurrentMessage outer = m_current;
    m_current = {message, wParam, lParam};
    ++m_dispatchDepth;
    LRESULT result = WindowProc(message, wParam, lParam);
    --m_dispatchDepth;
    m_current = outer;
    EndOfWindowWhenIdle();  // may delete the object
    return result;
}

void CWnd::EndOfWindowWhenIdle() {
    // If a WM_CLOSE handler (depth 1) destroys its window, WM_NCDESTROY runs at depth 2 and
    // returns to 1, so this call does nothing. The outer dispatch then reaches 0 and ends the
    // object.
    if (!m_windowEnded || m_dispatchDepth > 0) return;
    // Cleared before the call because PostNcDestroy may delete the object, after which no member
    // may be touched.
    m_windowEnded = false;
    PostNcDestroy();
}

LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* object = CWnd::FromHandlePermanent(window);
    if (!object && g_creating) {
        object = g_creating;
        // Cleared before the message is dispatched, so windows created by its handler are not
        // taken for this object.
        g_creating = nullptr;
        object->Attach(window);
    }
    if (!object) return ::DefWindowProc(window, message, wParam, lParam);
    LRESULT result = object->Dispatch(message, wParam, lParam);
    // The last message a window receives. The handle is dropped only after its dispatch, so
    // handlers can still use m_hWnd; the flag is set afterwards too, so that Dispatch does not end
    // the object while it is still needed here.
    if (message == WM_NCDESTROY) {
        TemporaryWindows().erase(window);
        object->Detach();
        object->m_windowEnded = true;
        object->EndOfWindowWhenIdle();  // may delete the object
    }
    return result;
}

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    // The names the window classes hold, for the process as the classes are.
    static std::vector<std::unique_ptr<CString>> names;
    CString name;
    // The name is built from the arguments, so equal arguments lead to the same class: style 3
    // with no handles gives Afx:3:0:0:0.
    name.Format("Afx:%x:%lx:%lx:%lx", classStyle, reinterpret_cast<unsigned long>(cursor),
                reinterpret_cast<unsigned long>(background), reinterpret_cast<unsigned long>(icon));
    WNDCLASS existing;
    for (const auto& known : names)
        if (*known == name && GetClassInfo(GetProgramInstance(), *known, &existing)) return *known;
    WNDCLASS windowClass{};
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = AfxWndProc;
    windowClass.hInstance = GetProgramInstance();
    windowClass.hIcon = icon;
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = background;
    names.push_back(std::make_unique<CString>(name));
    windowClass.lpszClassName = *names.back();
    RegisterClass(&windowClass);
    return *names.back();
}

// ---- Window device contexts ---------------------------------------------------

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

// The DC belongs to the BeginPaint and EndPaint pair, so it is detached before the base destructor
// could delete it.
CPaintDC::~CPaintDC() {
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

// Detach both supplies the handle to release and leaves the base class with none.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

// ---- Controls -------------------------------------------------------------------

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create("COMBOBOX", nullptr, style, rect, parent, id);
}

void CComboBox::GetLBText(int index, CString& text) const {
    int length = Call(CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // A negative length is the control's error answer, as for an index outside the list; the text
    // is then emptied instead of keeping its old content.
    if (length < 0) {
        text.Empty();
        return;
    }
    Call(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
    text.ReleaseBuffer();
}

// ---- The application -------------------------------------------------------------

namespace {
constexpr int kProfileBufferSize = 260;  // a path's length, terminator included
}

// Constructing the application registers it, so it must exist before AfxWinMain asks for it. The
// name is kept as a pointer and must outlive the object.
CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName) { g_app = this; }

CWinApp::~CWinApp() {
    // Leaves the pointer alone if an application constructed later has replaced this one.
    if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

int CWinApp::Run() {
    MSG msg;
    // GetMessage returns zero for WM_QUIT, whose wParam carries the exit code.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    m_exitCode = static_cast<int>(msg.wParam);
    return ExitInstance();
}

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText) {
    char buffer[kProfileBufferSize];
    // A null default becomes an empty text. Values longer than 259 characters are cut to fit the
    // buffer.
    GetPrivateProfileString(section, key, defaultText ? defaultText : "", buffer, sizeof buffer,
                            m_pszProfileName);
    return CString(buffer);
}

UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) {
    return GetPrivateProfileInt(section, key, defaultValue, m_pszProfileName);
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR text) {
    return WritePrivateProfileString(section, key, text, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR key, int value) {
    // The longest value, -2147483648, takes 11 characters and a terminator.
    char text[16];
    wsprintf(text, "%d", value);
    return WritePrivateProfileString(section, key, text, m_pszProfileName);
}

int AfxWinMain(int argc, char** argv) {
    platform::start_trace::Step("main");
    // The session is made before InitInstance can create windows and lasts until this function
    // returns, after the message loop.
    platform::Session session(platform::Session::Windows::OnScreen, argc, argv);
    platform::start_trace::Step("session made");
    CWinApp* app = AfxGetApp();
    if (!app) return 1;
    app->m_hInstance = GetProgramInstance();
    if (!app->m_pszAppName) {
        char title[kProfileBufferSize];
        if (LoadString(app->m_hInstance, 57344, title, sizeof title)) app->m_title = title;
        // Points into m_title, so that string must stay unchanged while the name is in use. If the
        // resource is missing, the name is empty and not null.
        app->m_pszAppName = app->m_title;
    }
    // The command line is the text after the program name, as it was given.
    for (int i = 1; i < argc; ++i) {
        if (i > 1) app->m_commandLine += " ";
        app->m_commandLine += argv[i];
    }
    // Taken only after the loop, since appending may move the string's storage. Arguments a and b
    // give the text "a b".
    app->m_lpCmdLine = app->m_commandLine;
    // When InitInstance returns FALSE the message loop is skipped, but ExitInstance still runs and
    // supplies the status.
    int status = app->InitInstance() ? app->Run() : app->ExitInstance();
    return status;
}
