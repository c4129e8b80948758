// Multiple-document frames as the class library's bases use them: an MDI main
// frame, child frames made by a multiple-document template with its shared menu
// and accelerators, and commands routed through the active child's view.
#include <afx.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mdi_tests {

const UINT IDR_MAINFRAME = 300, IDR_SHEET = 301, ID_PROBE = 40100;
// Filled by the view's command handler; the order of entries shows which view received each
// command.
std::vector<std::string> g_log;

class CSheetDoc : public CDocument {
    DECLARE_DYNCREATE(CSheetDoc)
};
IMPLEMENT_DYNCREATE(CSheetDoc, CDocument)

class CSheetView : public CView {
    DECLARE_DYNCREATE(CSheetView)
public:
    void OnDraw(CDC*) override {}

protected:
    // Logs the document's title, since both views are of the same class and only the title tells
    // them apart.
    afx_msg void OnProbe() { g_log.push_back(std::string("view of ") + (LPCTSTR)GetDocument()->GetTitle()); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSheetView, CView)
BEGIN_MESSAGE_MAP(CSheetView, CView)
    ON_COMMAND(ID_PROBE, OnProbe)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("MdiTests") {}
    CMultiDocTemplate* pTemplate = nullptr;
    BOOL InitInstance() override
    {
        // The template ties a document, child frame and view class to one resource ID.
        // AddDocTemplate hands it to the application, which deletes it.
        pTemplate = new CMultiDocTemplate(IDR_SHEET, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CMDIChildWnd),
                                          RUNTIME_CLASS(CSheetView));
        AddDocTemplate(pTemplate);
        CMDIFrameWnd* pMainFrame = new CMDIFrameWnd;
        if (!pMainFrame->LoadFrame(IDR_MAINFRAME))
            return FALSE;
        m_pMainWnd = pMainFrame;
        pMainFrame->ShowWindow(SW_SHOWNORMAL);
        return TRUE;
    }
};

// A global, because the framework expects the one application object to be constructed before
// AfxWinInit runs in main.
CTestApp theApp;

TEST(MdiTest, ChildFramesShareTheTemplatesMenuAndRouteThroughTheActiveChild)
{
    ASSERT_TRUE(theApp.InitInstance());
    CMDIFrameWnd* pMain = DYNAMIC_DOWNCAST(CMDIFrameWnd, theApp.m_pMainWnd);
    ASSERT_NE(nullptr, pMain);
    ASSERT_NE(nullptr, pMain->m_hWndMDIClient);
    EXPECT_NE(nullptr, theApp.pTemplate->m_hMenuShared);
    EXPECT_NE(nullptr, theApp.pTemplate->m_hAccelTable);

    // A NULL path opens a new, untitled document. The template numbers these from its document
    // name, giving Sheet1 and then Sheet2.
    CDocument* pFirst = theApp.pTemplate->OpenDocumentFile(NULL);
    CDocument* pSecond = theApp.pTemplate->OpenDocumentFile(NULL);
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pSecond);
    EXPECT_STREQ("Sheet1", pFirst->GetTitle());
    EXPECT_STREQ("Sheet2", pSecond->GetTitle());

    CMDIChildWnd* pActive = pMain->MDIGetActive();
    ASSERT_NE(nullptr, pActive);
    // The child opened last is the active one.
    EXPECT_EQ(pSecond, pActive->GetActiveDocument());
    EXPECT_EQ(theApp.pTemplate->m_hMenuShared, pActive->m_hMenuShared);
    EXPECT_EQ(theApp.pTemplate->m_hAccelTable, pActive->m_hAccelTable);
    EXPECT_EQ(pMain, pActive->GetMDIFrame());

    // Sent to the main frame, the command reaches the active child's view: Sheet2 now, and Sheet1
    // after MDIActivate.
    pMain->SendMessage(WM_COMMAND, ID_PROBE);
    POSITION pos = pFirst->GetFirstViewPosition();
    // GetNextView returns the view at pos and moves pos on, so pos has to be fetched anew before
    // the document walk below.
    CView* pFirstView = pFirst->GetNextView(pos);
    pMain->MDIActivate(pFirstView->GetParentFrame());
    pMain->SendMessage(WM_COMMAND, ID_PROBE);
    EXPECT_EQ((std::vector<std::string>{"view of Sheet2", "view of Sheet1"}), g_log);

    // Closing a child closes its document; the other stays.
    pFirstView->GetParentFrame()->SendMessage(WM_CLOSE);
    pos = theApp.pTemplate->GetFirstDocPosition();
    EXPECT_EQ(pSecond, theApp.pTemplate->GetNextDoc(pos));
    // A NULL position after one step proves that a single document is left.
    EXPECT_EQ(nullptr, pos);
    pMain->DestroyWindow();
}

}  // namespace mdi_tests

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Must come before the tests run, because InitInstance loads its menu and frame through the
    // module handle set here.
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
