// CWnd's message maps: typed entries, derived tables over their bases, the
// default handling of unlisted messages, command routing and self-deletion
// (also from inside one of its own handlers).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/afxwin.h"
#include "platform/user/simulation.h"
#include "support/test_support.h"

namespace {

// Follows messages through two levels of window class by having the handlers append a line to
// g_calls, which the tests compare as an ordered list. SendMessage enters at the derived class's
// map, and what is not listed there falls to the base map and then to CWnd. The fixture creates
// one heap window per test, and that window deletes itself when destroyed, so the tests keep its
// handle and a deletion flag outside it. Tests clear g_calls after creation when they compare the
// whole list. A separate test drives a sorted combo box under a plain parent window.
std::vector<std::string> g_calls;
// One above WM_USER, which the base map already takes for OnUser.
constexpr UINT kEndYourself = WM_USER + 1;

class BaseWindow : public CWnd {
public:
    BOOL CreateTest() {
        return CreateEx(0, AfxRegisterWndClass(0), "title", WS_POPUP, 0, 0, 50, 40, nullptr, nullptr);
    }
    void OnTimer(UINT id) { g_calls.push_back("base timer " + std::to_string(id)); }
    void OnClicked() { g_calls.push_back("clicked"); }
    LRESULT OnUser(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); }

protected:
    static const MessageMap* GetThisMessageMap() {
        // Built once, on first use. The first member links to the parent class's map, which is how
        // a message missing here is looked up further down the chain.
        static const MessageMap map{CWnd::GetThisMessageMap(),
                                    {msg::Timer(&BaseWindow::OnTimer), msg::Clicked(77, &BaseWindow::OnClicked),
                                     msg::Raw(WM_USER, &BaseWindow::OnUser)}};
        return &map;
    }
    // The virtual call picks the map of the object's real class; without an override in a derived
    // class, the entries of that class would not be reached.
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
};

class DerivedWindow : public BaseWindow {
public:
    // The flag belongs to the caller and must outlive the window, since it is written in the
    // destructor and read after the object is gone.
    explicit DerivedWindow(bool* deleted) : m_deleted(deleted) {}
    ~DerivedWindow() override { *m_deleted = true; }

    int OnCreate(LPCREATESTRUCT create) {
        g_calls.push_back(std::string("create ") + create->lpszName);
        return CWnd::OnCreate(create);
    }
    void OnTimer(UINT id) {
        g_calls.push_back("derived timer " + std::to_string(id));
        // A direct call, not a second lookup: the derived entry hides the base one in the map, so
        // the base line appears only because of this.
        BaseWindow::OnTimer(id);
    }
    void OnDestroy() { g_calls.push_back("destroy"); }
    // The object must therefore come from new, and no one may use the pointer once the window is
    // destroyed.
    void PostNcDestroy() override { delete this; }
    // Ends its own window, as the saver does on input, and goes on using itself.
    LRESULT OnEndYourself(WPARAM, LPARAM) {
        // OnDestroy runs inside this call, so "destroy" is logged before the line below. The next
        // statement reads a member, which relies on the deletion waiting until this handler has
        // returned.
        DestroyWindow();
        g_calls.push_back(*m_deleted ? "deleted inside its handler" : "still itself");
        return 0;
    }

protected:
    static const MessageMap* GetThisMessageMap() {
        static const MessageMap map{BaseWindow::GetThisMessageMap(),
                                    {msg::Create(&DerivedWindow::OnCreate), msg::Timer(&DerivedWindow::OnTimer),
                                     msg::Destroy(&DerivedWindow::OnDestroy),
                                     msg::Raw(kEndYourself, &DerivedWindow::OnEndYourself)}};
        return &map;
    }
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

private:
    bool* m_deleted;
};

class CWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        m_window = new DerivedWindow(&m_deleted);
        ASSERT_TRUE(m_window->CreateTest());
        // Kept apart from the object, because m_window dangles after the window deletes itself
        // while the handle can still be asked about.
        m_handle = m_window->m_hWnd;
    }
    void TearDown() override {
        // A test that destroyed the window has already freed the object, so m_window may be used
        // only while the flag is false.
        if (!m_deleted) m_window->DestroyWindow();
    }

    DerivedWindow* m_window = nullptr;
    HWND m_handle = nullptr;
    bool m_deleted = false;
};

TEST_F(CWndTest, CreationReachesTheTypedHandler) {
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls.front(), "create title");
    EXPECT_EQ(CWnd::FromHandlePermanent(m_handle), m_window);
}

TEST_F(CWndTest, DerivedEntryReplacesTheBaseOneAndCanCallIt) {
    g_calls.clear();
    SendMessage(m_handle, WM_TIMER, 5, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"derived timer 5", "base timer 5"}));
}

TEST_F(CWndTest, BaseEntriesStillServeTheDerivedClass) {
    EXPECT_EQ(SendMessage(m_handle, WM_USER, 21, 0), 42);
}

TEST_F(CWndTest, CommandsRouteByControlIdAndNotificationCode) {
    g_calls.clear();
    // The control id travels in wParam and the notification code in the high word of lParam. Only
    // this first command matches the entry: the second has another id, the third another code.
    SendMessage(m_handle, WM_COMMAND, 77, MAKELPARAM(0, BN_CLICKED));
    SendMessage(m_handle, WM_COMMAND, 78, MAKELPARAM(0, BN_CLICKED));
    SendMessage(m_handle, WM_COMMAND, 77, MAKELPARAM(0, 5));
    EXPECT_EQ(g_calls, std::vector<std::string>{"clicked"});
}

TEST_F(CWndTest, UnlistedMessagesGetTheDefaultHandling) {
    char text[16];
    // The length leaves out the terminating null: "title" gives 5.
    EXPECT_EQ(GetWindowText(m_handle, text, sizeof text), 5);
    EXPECT_STREQ(text, "title");
}

TEST_F(CWndTest, DestroyingRunsTheHandlerThenDeletesTheObject) {
    g_calls.clear();
    // The call by handle reaches the object as well: the handler logs, the destructor sets the
    // flag and the handle no longer maps to a window object.
    DestroyWindow(m_handle);
    EXPECT_EQ(g_calls, std::vector<std::string>{"destroy"});
    EXPECT_TRUE(m_deleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(m_handle), nullptr);
}

TEST_F(CWndTest, AWindowEndedByItsOwnHandlerIsDeletedOnlyAfterTheHandlerReturns) {
    g_calls.clear();
    SendMessage(m_handle, kEndYourself, 0, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"destroy", "still itself"}));
    EXPECT_TRUE(m_deleted);
    EXPECT_FALSE(IsWindow(m_handle));
}

TEST(ComboBoxTest, SortedListAnswersItsMessages) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | 0x0003 | 0x0100 | 0x0200, CRect(-10, -10, 10, 10), &parent, 1026));
    // Each result is the index after sorting. London goes in before Paris, tokyo lands after both
    // at 2, and Berlin takes 0, leaving Berlin, London, Paris, tokyo.
    EXPECT_EQ(combo.AddString("Paris"), 0);
    EXPECT_EQ(combo.AddString("London"), 0);
    EXPECT_EQ(combo.AddString("tokyo"), 2);
    EXPECT_EQ(combo.AddString("Berlin"), 0);
    combo.SetItemData(1, MAKELONG(1, 0));
    EXPECT_EQ(combo.GetItemData(1), DWORD(MAKELONG(1, 0)));
    // Adding strings and setting item data select nothing.
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    // The prefix search ignores case, starts after the given entry and wraps.
    EXPECT_EQ(combo.SelectString(0, "l"), 1);
    // The search begins at entry 2, finds no match to the end and wraps round to Berlin at 0.
    EXPECT_EQ(combo.SelectString(1, "b"), 0);
    // A failed search leaves the earlier selection, so GetCurSel still gives 0.
    EXPECT_EQ(combo.SelectString(0, "x"), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), 0);
    CString text;
    combo.GetLBText(3, text);
    EXPECT_STREQ(text, "tokyo");
    // Index 4 is past the last entry, and text must come back empty rather than keep "tokyo".
    combo.GetLBText(4, text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(combo.GetCount(), 4);
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, 1026), combo.m_hWnd);
}

}  // namespace
