/*
 * Builds a tab page from two stacked panes and joins both to a bind group of its own. The group is
 * made before the panes, each pane is bound once it exists, and the page binds itself last. If a
 * pane cannot be made, -1 makes Windows give up the page's window.
 */
#include "AdvancedLCRView.h"
#include "AdvancedLCRCarDestView.h"
#include "LcrScreenSupport.h"

IMPLEMENT_DYNCREATE(CAdvancedLCRView, CStdSplitView)

BEGIN_MESSAGE_MAP(CAdvancedLCRView, CStdSplitView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CAdvancedLCRView::CAdvancedLCRView() { SetViewId(LcrViews::Tab); }

int CAdvancedLCRView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    NewBind();
    CCreateContext context;
    context.m_pCurrentDoc = CStdSplitView::GetDocument();
    if (!m_layout.Create(CSplitLayout::Stacked, 2) ||
        !m_layout.CreateView(0, true, FindLcrPaneClass("CAdvancedLCRListView"), kTimeTableHeight, &context) ||
        !m_layout.CreateView(1, true, RUNTIME_CLASS(CAdvancedLCRCarDestView), 0, &context))
        return -1;
    if (CStdBindableInterface* timeTable = dynamic_cast<CStdBindableInterface*>(m_layout.GetPaneWnd(0))) {
        timeTable->SetViewId(LcrViews::TimeTable);
        // The parent's group must be chosen before Bind, so that the time table joins the page's
        // group.
        timeTable->UseParentBind();
        timeTable->Bind(0);
    }
    if (CAdvancedLCRCarDestView* lists = DYNAMIC_DOWNCAST(CAdvancedLCRCarDestView, m_layout.GetPaneWnd(1))) {
        lists->UseParentBind();
        lists->Bind(0);
    }
    Bind(0);
    return 0;
}
