// The wizard bar before a log-in: Next opens the log-in instead of moving on, and the
// buttons follow once the attempt returns (here cancelled): Back stays off on the first
// screen, Next stays on to try again.
#include "ScreenWindowFixture.h"
#include "ConnectionDialogIds.h"
#include "PbxConfigurationWizardFormView.h"
#include <Input.h>
#include <Screenshot.h>

namespace {

typedef CPbxConfigurationWizardFormView Wizard;

class WizardBarTest : public ScreenWindowFixture {
protected:
    void SetUp() override
    {
        ScreenWindowFixture::SetUp();
        // No telephone system yet: the connection is gone.
        Cache().OnConnectionLost(0, 0);
        Pump(100);
        ASSERT_FALSE(Document()->IsConnected());
        CCreateContext context;
        context.m_pCurrentDoc = Document();
        context.m_pNewViewClass = RUNTIME_CLASS(CPbxConfigurationWizardFormView);
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Wizard", WS_OVERLAPPEDWINDOW, CRect(30, 30, 600, 140), nullptr, nullptr, 0,
                                    &context));
        m_bar = static_cast<Wizard*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST));
        ASSERT_NE(nullptr, m_bar);
        m_frame->InitialUpdateFrame(Document(), TRUE);
        m_frame->ShowWindow(SW_SHOW);
        m_frame->SetForegroundWindow();
        Pump(200);
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        ScreenWindowFixture::TearDown();
    }
    HWND Button(UINT id) { return ::GetDlgItem(m_bar->GetSafeHwnd(), static_cast<int>(id)); }

    CFrameWnd* m_frame = nullptr;
    Wizard* m_bar = nullptr;
};

TEST_F(WizardBarTest, NextBeforeTheLogInConnectsInsteadOfMovingOn)
{
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "wizard_bar");
    ASSERT_FALSE(Document()->IsReady());
    bool loginShown = false;
    DriveModal(
        [&] {
            RECT rc;
            ::GetWindowRect(Button(Wizard::IDC_NEXT), &rc);
            wintest::ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        },
        {
            [&](HWND login) {
                loginShown = ::GetDlgItem(login, IDC_PASSWORD_DEMO_MODE) != NULL;
                ::PostMessageA(login, WM_COMMAND, IDCANCEL, 0);
            },
        });
    EXPECT_TRUE(loginShown);
    EXPECT_EQ(0, m_bar->GetPageIndex());
    EXPECT_FALSE(::IsWindowEnabled(Button(Wizard::IDC_BACK)));
    EXPECT_TRUE(::IsWindowEnabled(Button(Wizard::IDC_NEXT)));
    EXPECT_TRUE(::IsWindowEnabled(Button(Wizard::IDC_END)));
}

}  // namespace
