/*
 * Builds a two-pane split view when its window is created and ties both lists to the parent's bind
 * group, so that they work on the same LCR table. Any pane that cannot be created makes OnCreate
 * return -1, which cancels the window.
 */
#include "AdvancedLCRCarDestView.h"
#include "AdvancedLCRCarrierListView.h"
#include "AdvancedLCRDestinationListView.h"
#include "LcrScreenSupport.h"

IMPLEMENT_DYNCREATE(CAdvancedLCRCarDestView, CStdSplitView)

BEGIN_MESSAGE_MAP(CAdvancedLCRCarDestView, CStdSplitView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CAdvancedLCRCarDestView::CAdvancedLCRCarDestView() { SetViewId(LcrViews::CarrierDestination); }

int CAdvancedLCRCarDestView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    UseParentBind();
    CCreateContext context;
    context.m_pCurrentDoc = CStdSplitView::GetDocument();
    if (!m_layout.Create(CSplitLayout::SideBySide, 2) ||
        !m_layout.CreateView(0, true, RUNTIME_CLASS(CAdvancedLCRDestinationListView), kDestinationListWidth,
                             &context) ||
        !m_layout.CreateView(1, true, RUNTIME_CLASS(CAdvancedLCRCarrierListView), 0, &context))
        return -1;
    // A pane without the bindable interface is skipped, as the cast then gives null.
    for (int pane = 0; pane < 2; ++pane)
        if (CStdBindableInterface* list = dynamic_cast<CStdBindableInterface*>(m_layout.GetPaneWnd(pane))) {
            list->UseParentBind();
            list->Bind(0);
        }
    return 0;
}
