#include "StdListViewEdit.h"
#include "CellEditorMessages.h"

IMPLEMENT_DYNCREATE(CStdListViewEdit, CStdEdit)

BEGIN_MESSAGE_MAP(CStdListViewEdit, CStdEdit)
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

LRESULT CStdListViewEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (TakeCellEditorMessage(*this, CellEditorEdit, message, wParam, lParam, result))
        return result;
    return CStdEdit::WindowProc(message, wParam, lParam);
}

int CStdListViewEdit::OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message)
{
    if (hitTest == HTCLIENT)
        return MA_NOACTIVATE;
    return CStdEdit::OnMouseActivate(desktop, hitTest, message);
}
