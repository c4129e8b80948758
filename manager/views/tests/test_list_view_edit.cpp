// The in-cell edit of list views on a real window with real keys: the parent (a list
// view in the program) sees every message first and may take it; Enter and Tab never
// reach the text; a click into it does not activate its frame.
#include <gtest/gtest.h>
#include "FormMessages.h"
#include "Input.h"
#include "OSVersionInfo.h"
#include "StdListViewEdit.h"
#include "ViewTestSupport.h"
#include <vector>

namespace {

// Stands in for the list view: notes the messages offered and takes those it is told to.
class CEditParent : public CWnd {
public:
    std::vector<MSG> offered;
    UINT takenChar = 0;  // a WM_CHAR of this character is consumed

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_STD_EDIT_NOTIFY && wParam == 0) {
            const MSG& copy = *reinterpret_cast<const MSG*>(lParam);
            offered.push_back(copy);
            return copy.message == WM_CHAR && copy.wParam == takenChar ? 1 : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ListViewEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CString cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
        ASSERT_TRUE(m_parent.CreateEx(0, cls, "Cell edit", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(60, 60, 360, 200),
                                      nullptr, 0));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 20, 200, 44), &m_parent,
                                  0x7001));
        m_parent.SetForegroundWindow();
        m_edit.SetFocus();
        viewtest::Pump(100);
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    std::string Text()
    {
        CString text;
        m_edit.GetWindowText(text);
        return std::string(text);
    }
    bool Offered(UINT message, WPARAM wParam)
    {
        for (const MSG& msg : m_parent.offered)
            if (msg.message == message && msg.wParam == wParam && msg.hwnd == m_edit.GetSafeHwnd())
                return true;
        return false;
    }

    CEditParent m_parent;
    CStdListViewEdit m_edit;
};

}  // namespace

TEST_F(ListViewEditTest, EnterAndTabNeverReachTheTextButTheirKeysAreOffered)
{
    wintest::PressKey('A');
    wintest::PressKey(VK_TAB);
    wintest::PressKey(VK_RETURN);
    wintest::PressKey('B');
    viewtest::Pump(150);
    EXPECT_EQ("ab", Text());
    EXPECT_TRUE(Offered(WM_KEYDOWN, VK_TAB));
    EXPECT_TRUE(Offered(WM_KEYDOWN, VK_RETURN));
    EXPECT_FALSE(Offered(WM_CHAR, VK_TAB)) << "dropped before anyone sees it";
    EXPECT_FALSE(Offered(WM_CHAR, VK_RETURN));
}

TEST_F(ListViewEditTest, AMessageTheParentTakesIsNotHandledByTheEdit)
{
    m_parent.takenChar = 'x';
    wintest::PressKey('X');
    wintest::PressKey('Y');
    viewtest::Pump(150);
    EXPECT_EQ("y", Text());
    EXPECT_TRUE(Offered(WM_CHAR, 'x'));
}

TEST_F(ListViewEditTest, AClickInsideDoesNotActivateTheFrame)
{
    const LPARAM client = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    const LPARAM border = MAKELPARAM(HTBORDER, WM_LBUTTONDOWN);
    const WPARAM top = reinterpret_cast<WPARAM>(m_parent.GetSafeHwnd());
    EXPECT_EQ(MA_NOACTIVATE, m_edit.SendMessage(WM_MOUSEACTIVATE, top, client));
    EXPECT_NE(MA_NOACTIVATE, m_edit.SendMessage(WM_MOUSEACTIVATE, top, border));
}

TEST(OSVersionInfo, TheSystemIsAskedOnce)
{
    const OSVERSIONINFOA& first = GetOSVersionInfo();
    const OSVERSIONINFOA& second = GetOSVersionInfo();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(148u, first.dwOSVersionInfoSize);
    EXPECT_GT(first.dwMajorVersion, 0u);
    EXPECT_EQ(1, GetOSVersionQueries());
}
