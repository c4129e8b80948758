#include "NumberingPlanFrameWnd.h"
#include "TavrelDoc.h"

IMPLEMENT_DYNCREATE(CNumberingPlanFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CNumberingPlanFrameWnd, CFrameWnd)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTavrelDoc* CNumberingPlanFrameWnd::GetListDocument()
{
    CView* list = DYNAMIC_DOWNCAST(CView, GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    return list ? dynamic_cast<CTavrelDoc*>(list->GetDocument()) : nullptr;
}

void CNumberingPlanFrameWnd::TellDocumentClosed()
{
    CTavrelDoc* document = GetListDocument();
    if (document && document->GetCheckWindow() == this)
        document->SetCheckWindowOpen(false);
}

void CNumberingPlanFrameWnd::OnClose()
{
    TellDocumentClosed();
    // With no active view the framework's closing finds no document: it destroys this
    // window and leaves the document (and the main window) as they are.
    SetActiveView(nullptr);
    CFrameWnd::OnClose();
}

void CNumberingPlanFrameWnd::OnDestroy()
{
    // Whatever ends the window (the document closing its views, the program's end),
    // the document must not keep pointing at it: its next broadcast would name a
    // window that is gone.
    TellDocumentClosed();
    CFrameWnd::OnDestroy();
}
