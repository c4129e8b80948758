// The numbering-plan check window on real windows: its list shows a group of two as
// three rows with their icons, it is closed with the keyboard as a person closes it,
// the document stays and forgets it, and the next check opens it again.
#include "Input.h"
#include "Driver.h"
#include "NumberingPlanCheckListView.h"
#include "NumberingPlanFrameWnd.h"
#include "Screenshot.h"
#include "ShellFixture.h"
#include <map>
#include <string>
#include <vector>

// The check window sends nothing to the link.
void CShellTestApp::PostToRealLink(UINT) {}

namespace {

// A document whose numbering plan is a table: numbers per number type, labels per label
// type (the first rule's items are extensions, the second's groups).
class CPlanDoc : public CTestDoc {
public:
    std::map<CTI_CFG_DATA_TYPE, std::vector<const char*>> numbers;
    std::map<CTI_CFG_DATA_TYPE, std::vector<const char*>> labels{
        {66, {"Extension 12", "Extension 40", "Extension 51"}}, {75, {"Group 123", "Group 60"}}};

    int GetTypeCount(CTI_CFG_DATA_TYPE type) override
    {
        auto found = numbers.find(type);
        return found == numbers.end() ? -1 : static_cast<int>(found->second.size());
    }
    bool FormatValue(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, CString& text, long index) override
    {
        const auto& table = item == 0 ? labels : numbers;
        auto found = table.find(type);
        if (found == table.end() || index < 0 || index >= static_cast<long>(found->second.size()))
            return false;
        text = found->second[index];
        return true;
    }
};

// Notes the window that each activation broadcast names.
class CActivationRecorder : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM, CObject* object) override
    {
        CStdViewUpdateHint* hint = dynamic_cast<CStdViewUpdateHint*>(object);
        if (hint && hint->HasType(CStdViewUpdateHint::hintActivateView) &&
            hint->HasType(CStdViewUpdateHint::hintCheckNumberingPlan))
            activated.push_back(hint->m_activatedView);
    }
    std::vector<CWnd*> activated;
};

// A list view that cannot be made: its window refuses to be created.
class CBrokenCheckList : public CView {
    DECLARE_DYNCREATE(CBrokenCheckList)
protected:
    void OnDraw(CDC*) override {}
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CBrokenCheckList, CView)
BEGIN_MESSAGE_MAP(CBrokenCheckList, CView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// Top-level windows of this thread that are numbering-plan check windows.
BOOL CALLBACK CountCheckWindow(HWND hwnd, LPARAM lParam)
{
    CWnd* window = CWnd::FromHandlePermanent(hwnd);
    if (window && window->IsKindOf(RUNTIME_CLASS(CNumberingPlanFrameWnd)))
        ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

int CheckWindowCount()
{
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountCheckWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

class CheckWindowTest : public ShellFixture {
protected:
    CTestDoc* MakeDocument() override { return plan = new CPlanDoc; }
    void SetUp() override
    {
        CTavrelDoc::s_pCheckFrameClass = RUNTIME_CLASS(CNumberingPlanFrameWnd);
        CTavrelDoc::s_pCheckViewClass = RUNTIME_CLASS(CNumberingPlanCheckListView);
        ShellFixture::SetUp();
        doc->AddView(&recorder);
        // The first rule's 12 overlaps the second rule's 123; 40 and 60 overlap nothing.
        plan->numbers = {{69, {"12", "40"}}, {26, {"123", "60"}}};
    }
    void TearDown() override
    {
        if (CFrameWnd* window = doc->GetCheckWindow())
            window->DestroyWindow();
        RunFor(50);
        doc->RemoveView(&recorder);
        CTavrelDoc::s_pCheckFrameClass = NULL;
        CTavrelDoc::s_pCheckViewClass = NULL;
        ShellFixture::TearDown();
    }
    HWND List()
    {
        CFrameWnd* frame = doc->GetCheckWindow();
        CWnd* list = frame ? frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE) : nullptr;
        return list ? list->GetSafeHwnd() : NULL;
    }
    CNumberingPlanCheckListView* ListView()
    {
        return dynamic_cast<CNumberingPlanCheckListView*>(CWnd::FromHandlePermanent(List()));
    }
    std::vector<std::vector<std::string>> Cells()
    {
        std::vector<std::vector<std::string>> cells;
        for (int row = 0; row < wintest::ListRowCount(List()); ++row)
            cells.push_back({wintest::ListCell(List(), row, 0), wintest::ListCell(List(), row, 1)});
        return cells;
    }
    std::string HeaderText(int column)
    {
        HWND header = reinterpret_cast<HWND>(::SendMessageA(List(), LVM_GETHEADER, 0, 0));
        char text[64] = {};
        HDITEMA item = {};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    // Closes the window as a person does: a click into it, then Alt+F4.
    void CloseWithKeyboard()
    {
        HWND frame = doc->GetCheckWindow()->GetSafeHwnd();
        wintest::Click(List());
        RunFor(200);
        ASSERT_EQ(frame, ::GetForegroundWindow());
        wintest::PressKeyWith(VK_MENU, VK_F4);
        for (int i = 0; i < 100 && ::IsWindow(frame); ++i)
            RunFor(20);
        ASSERT_FALSE(::IsWindow(frame));
    }

    CPlanDoc* plan = nullptr;
    CActivationRecorder recorder;
};

const std::vector<std::vector<std::string>> kGroupOfTwo = {
    {"12", ""}, {"", "Extension 12"}, {"", "Group 123"}};

}  // namespace

TEST_F(CheckWindowTest, AGroupOfTwoShowsItsNumberAndBothLabelsWithTheirIcons)
{
    doc->ShowNumberingPlanCheck();
    RunFor(300);
    ASSERT_TRUE(List() != NULL);
    EXPECT_TRUE(doc->GetCheckWindow()->IsWindowVisible());
    EXPECT_EQ(2, wintest::ListColumnCount(List()));
    EXPECT_EQ(kGroupOfTwo, Cells());

    // The group's number carries the group icon, each label the icon of its number type;
    // the cells of the other column carry none.
    CNumberingPlanCheckListView* list = ListView();
    ASSERT_TRUE(list != nullptr);
    CPbxViewInfo* registry = doc->GetViewInfo();
    EXPECT_EQ(registry->GetImageIndex(ImageListSingle, nullptr, PBX_NO_TYPE, 0, 213), list->GetCellImage(0, 0));
    EXPECT_GE(list->GetCellImage(0, 0), 0);
    EXPECT_EQ(registry->GetImageIndex(ImageListValues, nullptr, 69, 0, 0), list->GetCellImage(1, 1));
    EXPECT_EQ(registry->GetImageIndex(ImageListValues, nullptr, 26, 0, 0), list->GetCellImage(2, 1));
    EXPECT_NE(list->GetCellImage(1, 1), list->GetCellImage(2, 1));
    for (int cell : {list->GetCellImage(0, 1), list->GetCellImage(1, 0), list->GetCellImage(2, 0)})
        EXPECT_EQ(-1, cell);
    ASSERT_TRUE(list->GetColumn(0) && list->GetColumn(1));
    EXPECT_TRUE(list->GetColumn(0)->m_images == registry->GetImageList(ImageListSingle));
    EXPECT_TRUE(list->GetColumn(1)->m_images == registry->GetImageList(ImageListValues));
    EXPECT_EQ(1, registry->GetImageList(ImageListSingle)->GetImageCount());

    // The tip over a cell says what the cell holds, and nothing over an empty one.
    CString tip;
    EXPECT_TRUE(list->GetCellTipText(tip, 2, 1));
    EXPECT_STREQ("Group 123", tip);
    EXPECT_FALSE(list->GetCellTipText(tip, 2, 0));

    EXPECT_FALSE(wintest::SaveScreenshot(doc->GetCheckWindow()->GetSafeHwnd(), "numbering_plan_check").empty());
    EXPECT_GT(wintest::ClientColourCount(List()), 2);
}

TEST_F(CheckWindowTest, ItsColumnsAreNamedAndAHeaderClickKeepsTheGroupsInOrder)
{
    doc->ShowNumberingPlanCheck();
    RunFor(300);
    ASSERT_TRUE(List() != NULL);
    EXPECT_EQ("Conflicting Number", HeaderText(0));
    EXPECT_EQ("Reference", HeaderText(1));

    HWND header = reinterpret_cast<HWND>(::SendMessageA(List(), LVM_GETHEADER, 0, 0));
    RECT second;
    ::SendMessageA(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    wintest::ClickClientPoint(header, POINT{(second.left + second.right) / 2, (second.top + second.bottom) / 2});
    RunFor(300);
    EXPECT_EQ(kGroupOfTwo, Cells());
}

TEST_F(CheckWindowTest, WithoutConflictsTheListIsEmpty)
{
    plan->numbers = {{69, {"12", "40"}}, {26, {"34", "60"}}};
    doc->ShowNumberingPlanCheck();
    RunFor(300);
    ASSERT_TRUE(List() != NULL);
    EXPECT_EQ(0, wintest::ListRowCount(List()));
}

TEST_F(CheckWindowTest, ClosedItLeavesTheDocumentIsForgottenAndOpensAgain)
{
    doc->ShowNumberingPlanCheck();
    RunFor(300);
    ASSERT_TRUE(List() != NULL);
    CloseWithKeyboard();

    // The document stays, with its views, and points at no window: the next write's
    // broadcast names none.
    EXPECT_FALSE(doc->IsCheckWindowOpen());
    EXPECT_TRUE(doc->GetCheckWindow() == NULL);
    EXPECT_EQ(0, CheckWindowCount());
    EXPECT_TRUE(doc->GetFirstViewPosition() != NULL);
    EXPECT_EQ(3, doc->GetNumberingPlan()->GetRowCount());  // the result stays
    recorder.activated.clear();
    EXPECT_TRUE(doc->UpdateSystem());
    ASSERT_FALSE(recorder.activated.empty());
    EXPECT_TRUE(recorder.activated.back() == NULL);

    // Opened again, with a changed plan.
    plan->numbers[26] = {"123", "4"};
    doc->ShowNumberingPlanCheck();
    RunFor(300);
    ASSERT_TRUE(List() != NULL);
    EXPECT_TRUE(doc->GetCheckWindow()->IsWindowVisible());
    EXPECT_TRUE(doc->IsCheckWindowOpen());
    const std::vector<std::vector<std::string>> twoGroups = {
        {"12", ""}, {"", "Extension 12"}, {"", "Group 123"}, {"40", ""}, {"", "Extension 40"}, {"", "Group 60"}};
    EXPECT_EQ(twoGroups, Cells());
    EXPECT_FALSE(wintest::SaveScreenshot(doc->GetCheckWindow()->GetSafeHwnd(), "numbering_plan_check_reopened").empty());
}

TEST_F(CheckWindowTest, ASecondCheckWhileOpenShowsTheSameWindowWithTheNewResult)
{
    doc->ShowNumberingPlanCheck();
    RunFor(300);
    CFrameWnd* first = doc->GetCheckWindow();
    ASSERT_TRUE(first != NULL);
    plan->numbers[69] = {"1", "40"};  // 1 overlaps 123 too: still one group of two
    plan->labels[66] = {"Operator", "Extension 40"};
    doc->ShowNumberingPlanCheck();
    RunFor(300);
    EXPECT_EQ(first, doc->GetCheckWindow());
    EXPECT_EQ(1, CheckWindowCount());
    EXPECT_TRUE(first->IsWindowVisible());
    const std::vector<std::vector<std::string>> changed = {{"1", ""}, {"", "Operator"}, {"", "Group 123"}};
    EXPECT_EQ(changed, Cells());
    ASSERT_FALSE(recorder.activated.empty());
    EXPECT_EQ(first, recorder.activated.back());
}

TEST_F(CheckWindowTest, AWindowWhoseListCannotBeMadeIsForgottenAndNothingOpens)
{
    CTavrelDoc::s_pCheckViewClass = RUNTIME_CLASS(CBrokenCheckList);
    doc->ShowNumberingPlanCheck();
    RunFor(100);
    EXPECT_TRUE(doc->GetCheckWindow() == NULL);
    EXPECT_FALSE(doc->IsCheckWindowOpen());
    EXPECT_EQ(0, CheckWindowCount());
    // The check itself ran.
    EXPECT_EQ(3, doc->GetNumberingPlan()->GetRowCount());
}

// The icons the lists draw are the program's own: every icon of the image table is
// among its resources (else its place in an image list stays transparent).
TEST_F(CheckWindowTest, EveryIconOfTheImageTableIsAResourceOfTheProgram)
{
    CPbxViewInfo* registry = doc->GetViewInfo();
    for (EImageList list : {ImageListValues, ImageListDay, ImageListNight, ImageListSingle}) {
        const std::vector<int> icons = registry->GetImageIcons(list);
        EXPECT_FALSE(icons.empty()) << "image list " << list;
        for (int icon : icons)
            EXPECT_TRUE(::FindResourceA(AfxFindResourceHandle(MAKEINTRESOURCE(icon), RT_GROUP_ICON),
                                        MAKEINTRESOURCE(icon), RT_GROUP_ICON) != NULL)
                << "icon " << icon << " of image list " << list;
        EXPECT_EQ(static_cast<int>(icons.size()), registry->GetImageList(list)->GetImageCount());
    }
}

// The screens' buttons and pointers are the program's own too: the password and reset
// buttons, the wizard's bar, the time tables' interval form (add and delete an interval,
// create and delete an LCR tab), the busy cursor's frames, the key-programming hand and
// the time tables' delete pick.
TEST_F(CheckWindowTest, EveryIconAndCursorTheScreensNameIsAResourceOfTheProgram)
{
    for (int icon : {262, 1861, 1858, 1859, 1860, 1830, 1831, 1832, 1833}) {
        const HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(icon), RT_GROUP_ICON);
        HICON loaded = static_cast<HICON>(::LoadImageA(module, MAKEINTRESOURCEA(icon), IMAGE_ICON, 16, 16, 0));
        EXPECT_TRUE(loaded != NULL) << "icon " << icon;
        if (loaded)
            ::DestroyIcon(loaded);
    }
    for (int cursor : {230, 232, 233, 234, 235, 236, 238, 391, 545}) {
        const HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(cursor), RT_GROUP_CURSOR);
        EXPECT_TRUE(::LoadCursorA(module, MAKEINTRESOURCEA(cursor)) != NULL) << "cursor " << cursor;
    }
}
