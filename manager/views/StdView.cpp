/*
 * Sends each update of the document to the parent frame, or to the parent window without one; the
 * send is synchronous because the record lives on the stack.
 */
#include "StdView.h"
#include "StdViewUpdate.h"
#include "ViewMessages.h"

IMPLEMENT_DYNCREATE(CStdView, CView)

void CStdView::OnUpdate(CView* sender, LPARAM code, CObject* hint)
{
    CStdViewUpdate update(sender, code, hint);
    CWnd* frame = GetParentFrame();
    if (!frame)
        frame = GetParent();
    if (frame && frame->GetSafeHwnd())
        frame->SendMessage(WM_FRAME_STATE_REQUEST, 0, reinterpret_cast<LPARAM>(&update));
}
