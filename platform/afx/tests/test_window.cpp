// Framework windows: creation through the message map, handle maps, subclassing,
// the current-message record, commands, reflection and descendants.
#include <afx/app.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace window_tests {

const UINT WM_TEST_OUTER = WM_APP + 10;
const UINT WM_TEST_INNER = WM_APP + 11;
const UINT WM_TEST_MARK = WM_APP + 12;
const UINT ID_CHILD = 100;
const UINT ID_CMD_FIRST = 32801;

// Where the window handlers log, since the framework calls them without a way to reach the
// fixture. It is valid only between SetUp and TearDown. CProbeWnd logs from PostNcDestroy, so its
// objects must be local to a test body and gone before TearDown.
std::vector<std::string>* g_log = NULL;
void Log(const std::string& s) { g_log->push_back(s); }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override
    {
        // Drops the temporary objects that FromHandle made, so that one test's handles cannot turn
        // up in the next.
        CWnd::DeleteTempMap();
        g_log = NULL;
    }
    // The window has no parent and is not shown, so it needs no user action and gets its messages
    // only from the test and the system.
    static BOOL MakeTopLevel(CWnd& wnd) { return wnd.CreateEx(0, AfxRegisterWndClass(0), "test", WS_OVERLAPPED, 0, 0, 50, 50, NULL, NULL); }
    std::vector<std::string> log;
};

// ---------------------------------------------------------------------------

class CProbeWnd : public CWnd {
public:
    // What OnCreate answers: 0 lets creation go on, -1 makes it fail.
    int createResult = 0;
    bool attachedDuringCreate = false;
    const char* destroyedBy = "";

protected:
    afx_msg LRESULT OnNcCreateMsg(WPARAM, LPARAM)
    {
        Log("nccreate");
        // The default answer must be passed on, because a zero result for WM_NCCREATE stops the
        // creation.
        return Default();
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        Log("create");
        // Creation messages arrive before CreateEx returns, so the object must already be in the
        // permanent map for its handlers to work.
        attachedDuringCreate = FromHandlePermanent(m_hWnd) == this;
        if (CWnd::OnCreate(lpcs) == -1)
            return -1;
        return createResult;
    }
    afx_msg LRESULT OnOuter(WPARAM, LPARAM)
    {
        EXPECT_EQ(WM_TEST_OUTER, GetCurrentMessage()->message);
        // Sending to a window of the same thread calls its procedure directly, so OnInner runs and
        // returns inside this handler and replaces the current-message record for that time.
        SendMessage(WM_TEST_INNER, 5, 6);
        // The record of the outer message is back after the nested one.
        const MSG* pMsg = GetCurrentMessage();
        EXPECT_EQ(WM_TEST_OUTER, pMsg->message);
        EXPECT_EQ(1u, pMsg->wParam);
        EXPECT_EQ(2, pMsg->lParam);
        return 77;
    }
    afx_msg LRESULT OnInner(WPARAM, LPARAM)
    {
        EXPECT_EQ(WM_TEST_INNER, GetCurrentMessage()->message);
        EXPECT_EQ(5u, GetCurrentMessage()->wParam);
        return 0;
    }
    afx_msg LRESULT OnMark(WPARAM wParam, LPARAM) { Log("mark " + std::to_string(wParam)); return 1; }
    // Does not delete the object, since the tests keep these windows on the stack.
    void PostNcDestroy() override { Log("postncdestroy"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_MESSAGE(WM_NCCREATE, OnNcCreateMsg)
    ON_WM_CREATE()
    ON_MESSAGE(WM_TEST_OUTER, OnOuter)
    ON_MESSAGE(WM_TEST_INNER, OnInner)
    ON_MESSAGE(WM_TEST_MARK, OnMark)
END_MESSAGE_MAP()

TEST_F(WindowTest, CreationMessagesReachTheMessageMap)
{
    CProbeWnd wnd;
    ASSERT_TRUE(MakeTopLevel(wnd));
    EXPECT_EQ((std::vector<std::string>{"nccreate", "create"}), log);
    EXPECT_TRUE(wnd.attachedDuringCreate);
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    // Kept aside because DestroyWindow clears m_hWnd, and the map is to be asked about the old
    // handle.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_EQ("postncdestroy", log.back());
}

TEST_F(WindowTest, OnCreateReturningMinusOneFailsCreation)
{
    CProbeWnd wnd;
    wnd.createResult = -1;
    EXPECT_FALSE(MakeTopLevel(wnd));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    // The window existed when OnCreate refused, so it is torn down again and PostNcDestroy still
    // comes.
    EXPECT_EQ((std::vector<std::string>{"nccreate", "create", "postncdestroy"}), log);
}

TEST_F(WindowTest, CurrentMessageNestsAcrossSentMessages)
{
    CProbeWnd wnd;
    ASSERT_TRUE(MakeTopLevel(wnd));
    // The real checks sit in OnOuter and OnInner; the 77 proves that OnOuter ran and that its
    // result came back to the sender.
    EXPECT_EQ(77, wnd.SendMessage(WM_TEST_OUTER, 1, 2));
}

TEST_F(WindowTest, DestroyingTheObjectDestroysItsWindow)
{
    // Declared outside the block so that the handle can be tested after the object's destructor
    // has run.
    HWND hWnd;
    {
        CProbeWnd wnd;
        ASSERT_TRUE(MakeTopLevel(wnd));
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(WindowTest, HandleMapsTellPermanentFromTemporaryObjects)
{
    HWND hRaw = ::CreateWindowExA(0, AfxRegisterWndClass(0), "raw", WS_OVERLAPPED, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hRaw);
    // The window was made by the plain API, so no CWnd is attached to it yet.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hRaw));
    CWnd* pTemp = CWnd::FromHandle(hRaw);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hRaw, pTemp->m_hWnd);
    EXPECT_EQ(pTemp, CWnd::FromHandle(hRaw));  // one temporary per handle and thread
    // FromHandle must not turn the wrapper it made into a permanent entry.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hRaw));
    CWnd::DeleteTempMap();
    EXPECT_TRUE(::IsWindow(hRaw));  // the temporary object never owned the window
    EXPECT_EQ(nullptr, CWnd::FromHandle(NULL));
    ::DestroyWindow(hRaw);
}

TEST_F(WindowTest, SubclassingRoutesAnExistingWindowUntilUnsubclassed)
{
    HWND hRaw = ::CreateWindowExA(0, AfxRegisterWndClass(0), "raw", WS_OVERLAPPED, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    CProbeWnd first, second;
    ASSERT_TRUE(first.SubclassWindow(hRaw));
    // A handle can belong to only one permanent object, and a refused attempt must leave both the
    // map and second unchanged.
    EXPECT_FALSE(second.SubclassWindow(hRaw));  // the first object stays
    EXPECT_EQ(nullptr, second.m_hWnd);
    EXPECT_EQ(&first, CWnd::FromHandlePermanent(hRaw));

    // The 1 comes from OnMark, whereas the default procedure answers 0 to this message; that
    // difference tells below which of them is in charge.
    EXPECT_EQ(1, ::SendMessageA(hRaw, WM_TEST_MARK, 3, 0));
    EXPECT_EQ(hRaw, first.UnsubclassWindow());
    EXPECT_EQ(0, ::SendMessageA(hRaw, WM_TEST_MARK, 4, 0));  // back to the default procedure
    EXPECT_EQ((std::vector<std::string>{"mark 3"}), log);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hRaw));
    ::DestroyWindow(hRaw);
}

// ---------------------------------------------------------------------------
// Commands, notifications and reflection

class CReflectingButton : public CWnd {
public:
    // The meaning is turned round in the handlers: an _EX handler returns TRUE to keep the
    // message, so passOn set makes it return FALSE and the parent gets its turn.
    BOOL passOn = FALSE;  // what the _EX handlers answer

protected:
    afx_msg BOOL OnClickedReflect()
    {
        Log("child clicked");
        return passOn ? FALSE : TRUE;
    }
    afx_msg void OnSetFocusReflect() { Log("child setfocus"); }
    afx_msg BOOL OnNotifyReflect(NMHDR*, LRESULT* pResult)
    {
        Log("child notify");
        *pResult = 5;
        return passOn ? FALSE : TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClickedReflect)
    ON_CONTROL_REFLECT(BN_SETFOCUS, OnSetFocusReflect)
    ON_NOTIFY_REFLECT_EX(NM_CLICK, OnNotifyReflect)
END_MESSAGE_MAP()

class CHostWnd : public CWnd {
public:
    BOOL enableCommand = TRUE;

protected:
    afx_msg void OnChildClicked() { Log("parent clicked"); }
    afx_msg void OnChildSetFocus() { Log("parent setfocus"); }
    afx_msg void OnChildNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        Log("parent notify " + std::to_string(pNMHDR->idFrom));
        *pResult = 9;
    }
    // Logs the offset from the first ID, so ID_CMD_FIRST + 3 reads as "range 3".
    afx_msg void OnRange(UINT nID) { Log("range " + std::to_string(nID - ID_CMD_FIRST)); }
    // Asked before a command is run as well as for display, so disabling here also blocks OnRange.
    afx_msg void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->Enable(enableCommand); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHostWnd, CWnd)
    ON_BN_CLICKED(ID_CHILD, OnChildClicked)
    ON_BN_SETFOCUS(ID_CHILD, OnChildSetFocus)
    ON_NOTIFY(NM_CLICK, ID_CHILD, OnChildNotify)
    ON_COMMAND_RANGE(ID_CMD_FIRST, ID_CMD_FIRST + 9, OnRange)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CMD_FIRST, ID_CMD_FIRST + 9, OnUpdateRange)
END_MESSAGE_MAP()

class ReflectionTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The host must exist before the child, which needs it as its parent.
        ASSERT_TRUE(MakeTopLevel(host));
        ASSERT_TRUE(child.Create("BUTTON", "b", WS_CHILD | BS_PUSHBUTTON, RECT{0, 0, 10, 10}, &host, ID_CHILD));
    }
    // Imitates what a control sends: its ID in the low word, the notification code in the high
    // word and its window handle in lParam. The handle is what lets the host find the child and
    // reflect the message to it.
    LRESULT SendCommand(WORD code) { return host.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, code), (LPARAM)child.m_hWnd); }
    LRESULT SendNotify()
    {
        // Filled in the order window, ID, code; NM_CLICK is negative, hence the cast to UINT.
        NMHDR nm = {child.m_hWnd, ID_CHILD, (UINT)NM_CLICK};
        return host.SendMessage(WM_NOTIFY, ID_CHILD, (LPARAM)&nm);
    }
    // Members are destroyed in reverse order, so the child goes before its parent.
    CHostWnd host;
    CReflectingButton child;
};

TEST_F(ReflectionTest, ExReflectHandlerDecidesWhetherTheParentSeesTheCommand)
{
    SendCommand(BN_CLICKED);
    child.passOn = TRUE;
    SendCommand(BN_CLICKED);
    EXPECT_EQ((std::vector<std::string>{"child clicked", "child clicked", "parent clicked"}), log);
}

TEST_F(ReflectionTest, PlainReflectEntryConsumesTheCommand)
{
    // A plain reflect handler returns nothing and counts as having handled the message, so the
    // result is 1 and the host's own entry for BN_SETFOCUS is not reached.
    EXPECT_EQ(1, SendCommand(BN_SETFOCUS));
    EXPECT_EQ((std::vector<std::string>{"child setfocus"}), log);
}

TEST_F(ReflectionTest, ExReflectHandlerDecidesWhetherTheParentSeesTheNotification)
{
    EXPECT_EQ(5, SendNotify());
    child.passOn = TRUE;
    // Both handlers run here: the child writes 5 first, then the parent overwrites it with 9.
    EXPECT_EQ(9, SendNotify());
    EXPECT_EQ((std::vector<std::string>{"child notify", "child notify", "parent notify 100"}), log);
}

TEST_F(ReflectionTest, CommandRangeAndDisabledCommands)
{
    // A zero lParam and code 0 make this a menu command, so no control is involved and nothing is
    // reflected.
    host.SendMessage(WM_COMMAND, ID_CMD_FIRST + 3, 0);
    host.enableCommand = FALSE;
    host.SendMessage(WM_COMMAND, ID_CMD_FIRST + 4, 0);  // disabled by its update handler: not run
    EXPECT_EQ((std::vector<std::string>{"range 3"}), log);

    CCmdUI state;
    state.m_nID = ID_CMD_FIRST + 5;
    // TRUE says that an update handler was found, not that the command is enabled; enableCommand
    // is still FALSE here.
    EXPECT_TRUE(host.OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, NULL));
    AFX_CMDHANDLERINFO info = {NULL, NULL};
    // With an info record given, OnCmdMsg only reports who would handle the command and does not
    // run the handler.
    EXPECT_TRUE(host.OnCmdMsg(ID_CMD_FIRST, CN_COMMAND, NULL, &info));
    EXPECT_EQ(&host, info.pTarget);
    // The range covers the offsets 0 to 9, so 10 is the first ID outside it.
    EXPECT_FALSE(host.OnCmdMsg(ID_CMD_FIRST + 10, CN_COMMAND, NULL, &info));
}

// ---------------------------------------------------------------------------

class CMarkWnd : public CWnd {
public:
    std::string name;

protected:
    afx_msg LRESULT OnMark(WPARAM, LPARAM)
    {
        Log(name);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMarkWnd, CWnd)
    ON_MESSAGE(WM_TEST_MARK, OnMark)
END_MESSAGE_MAP()

TEST_F(WindowTest, SendMessageToDescendantsVisitsEachChildBeforeItsChildren)
{
    // Declared from parent to child, so the destructors run the other way and a1 goes before a,
    // and a before top.
    CMarkWnd top, a, a1, b;
    top.name = "top", a.name = "a", a1.name = "a1", b.name = "b";
    ASSERT_TRUE(MakeTopLevel(top));
    ASSERT_TRUE(a.Create(NULL, "a", WS_CHILD, RECT{0, 0, 5, 5}, &top, 1));
    ASSERT_TRUE(a1.Create(NULL, "a1", WS_CHILD, RECT{0, 0, 5, 5}, &a, 2));
    ASSERT_TRUE(b.Create(NULL, "b", WS_CHILD, RECT{0, 0, 5, 5}, &top, 3));
    // A child without a CWnd object, to show how the walk treats windows outside the permanent
    // map.
    HWND hRaw = ::CreateWindowExA(0, AfxRegisterWndClass(0), "raw", WS_CHILD, 0, 0, 5, 5, top.m_hWnd, NULL, NULL, NULL);
    ASSERT_NE(nullptr, hRaw);

    // The two flags ask for all levels and for permanent objects only, so the raw child is passed
    // over.
    top.SendMessageToDescendants(WM_TEST_MARK, 0, 0, TRUE, TRUE);
    std::vector<std::string> expected;
    // The expected list follows the real order of the siblings, so the test does not depend on
    // where new children are placed. What it fixes is that "a1" comes directly after its parent
    // "a".
    for (HWND h = ::GetTopWindow(top.m_hWnd); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h == a.m_hWnd) {
            expected.push_back("a");
            expected.push_back("a1");
        } else if (h == b.m_hWnd) {
            expected.push_back("b");
        }
    }
    EXPECT_EQ(expected, log);

    log.clear();
    // Without the deep flag a1 is left out, so a and b give the two entries.
    top.SendMessageToDescendants(WM_TEST_MARK, 0, 0, FALSE, FALSE);
    EXPECT_EQ(2u, log.size());  // only the direct children; the raw window answers by default
}

TEST_F(WindowTest, RegisteredClassNamesFollowTheirAttributes)
{
    // Each name is copied into a string at once, because the returned text may sit in a buffer
    // that the next call reuses.
    std::string plain = AfxRegisterWndClass(0);
    std::string again = AfxRegisterWndClass(0);
    std::string dbl = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW));
    EXPECT_EQ(plain, again);
    EXPECT_NE(plain, dbl);
    WNDCLASSA wc;
    // Asking the system for the class shows that the name was really registered, with the style
    // that was passed in.
    EXPECT_TRUE(::GetClassInfoA(AfxGetInstanceHandle(), dbl.c_str(), &wc));
    EXPECT_EQ((UINT)CS_DBLCLKS, wc.style);
}

}  // namespace window_tests
