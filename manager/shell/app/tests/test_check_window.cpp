// The numbering-plan check window: one at a time, forgotten once it closed.
#include "ShellFixture.h"

namespace {

class CCheckListStandIn : public CView {
    DECLARE_DYNCREATE(CCheckListStandIn)
protected:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CCheckListStandIn, CView)

class CheckWindowTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        CTavrelDoc::s_pCheckFrameClass = RUNTIME_CLASS(CFrameWnd);
        CTavrelDoc::s_pCheckViewClass = RUNTIME_CLASS(CCheckListStandIn);
    }
    void TearDown() override
    {
        if (CFrameWnd* window = doc->GetCheckWindow())
            window->DestroyWindow();
        CTavrelDoc::s_pCheckFrameClass = NULL;
        CTavrelDoc::s_pCheckViewClass = NULL;
        ShellFixture::TearDown();
    }
};

}  // namespace

TEST_F(CheckWindowTest, ASecondCheckShowsTheOpenWindowAndAClosedWindowIsForgotten)
{
    doc->ShowNumberingPlanCheck();
    CFrameWnd* first = doc->GetCheckWindow();
    ASSERT_TRUE(first != NULL);
    EXPECT_TRUE(doc->IsCheckWindowOpen());
    EXPECT_TRUE(first->IsWindowVisible());

    doc->ShowNumberingPlanCheck();
    EXPECT_EQ(first, doc->GetCheckWindow());

    // The window closes and says so: nothing may point at it any more, and the next
    // update broadcasts no window.
    first->DestroyWindow();
    doc->SetCheckWindowOpen(false);
    EXPECT_TRUE(doc->GetCheckWindow() == NULL);
    EXPECT_TRUE(doc->UpdateSystem());
    doc->ShowNumberingPlanCheck();
    ASSERT_TRUE(doc->GetCheckWindow() != NULL);
    EXPECT_TRUE(doc->GetCheckWindow()->IsWindowVisible());
}
