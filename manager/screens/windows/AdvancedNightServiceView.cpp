/*
 * Creates a split window with a list view stacked above a form view and joins the two in one new
 * bind group. OnCreate does the work in a fixed order: base window, layout, panes, then binding,
 * since each step uses what an earlier one made. A step that fails ends with -1, which makes the
 * framework destroy the window.
 */
#include "AdvancedNightServiceView.h"
#include "AdvancedNightServiceFormView.h"
#include "AdvancedNightServiceListView.h"
#include "BindArray.h"
#include "ViewClassDirectory.h"

namespace {
CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedNightServiceView));
enum { PaneTable = 0, PaneForm = 1, BindFunction = 0 };
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedNightServiceView, CStdSplitView)

BEGIN_MESSAGE_MAP(CAdvancedNightServiceView, CStdSplitView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CAdvancedNightServiceView::CAdvancedNightServiceView()
{
    SetViewId(static_cast<_PbxViewInfo::EView>(ViewId));
}

int CAdvancedNightServiceView::OnCreate(LPCREATESTRUCT create)
{
    if (CStdSplitView::OnCreate(create) == -1)
        return -1;
    CSplitLayout* layout = GetLayout();
    if (!layout->Create(CSplitLayout::Stacked, 2))
        return -1;
    CCreateContext context;
    context.m_pCurrentDoc = CView::GetDocument();
    if (!layout->CreateView(PaneTable, true, RUNTIME_CLASS(CAdvancedNightServiceListView), TablePaneHeight, &context) ||
        !layout->CreateView(PaneForm, true, RUNTIME_CLASS(CAdvancedNightServiceFormView), 0, &context))
        return -1;
    _PbxViewInfo::CBindArray* binds = GetBindArray();
    if (binds == nullptr)
        return -1;
    const int group = binds->NewBind();
    for (int pane : {PaneTable, PaneForm}) {
        // The cast yields null when the pane's class does not implement the bind interface, and
        // such a pane makes creation fail.
        CStdBindableInterface* member = dynamic_cast<CStdBindableInterface*>(layout->GetPaneWnd(pane));
        if (member == nullptr)
            return -1;
        member->SetBindId(group);
        binds->Bind(member, BindFunction);
    }
    return 0;
}
