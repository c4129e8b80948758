/*
 * Assembles the LCR screen from the tab view and the interval form and enters both in one bind
 * group. Through that group the tab view later finds the form to switch its table controls. If the
 * base class, the layout or a pane fails, the creation ends with -1.
 */
#include "AdvancedLCRViewMain.h"
#include "AdvancedLCRTabView.h"
#include "LcrScreenSupport.h"
#include "ViewClassDirectory.h"

IMPLEMENT_DYNCREATE(CAdvancedLCRViewMain, CStdSplitView)

BEGIN_MESSAGE_MAP(CAdvancedLCRViewMain, CStdSplitView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CAdvancedLCRViewMain::CAdvancedLCRViewMain() { SetViewId(LcrViews::Main); }

int CAdvancedLCRViewMain::OnCreate(LPCREATESTRUCT cs)
{
    if (CStdSplitView::OnCreate(cs) == -1)
        return -1;
    // The group comes first: the panes find it as they are made.
    NewBind();
    CCreateContext context;
    context.m_pCurrentDoc = CStdSplitView::GetDocument();
    if (!m_layout.Create(CSplitLayout::Stacked, 2) ||
        !m_layout.CreateView(0, true, RUNTIME_CLASS(CAdvancedLCRTabView), kTabPaneHeight, &context) ||
        !m_layout.CreateView(1, true, FindLcrPaneClass("CAdvancedLCRFormView"), 0, &context))
        return -1;
    const LcrViews::EView ids[] = {LcrViews::TabView, LcrViews::Form};
    // The ids are taken by pane number, so their order must match the CreateView calls above. View
    // id and group id are set before Bind.
    for (int pane = 0; pane < 2; ++pane)
        if (CStdBindableInterface* view = dynamic_cast<CStdBindableInterface*>(m_layout.GetPaneWnd(pane))) {
            view->SetViewId(ids[pane]);
            view->SetBindId(GetBindId());
            view->Bind(0);
        }
    return 0;
}
