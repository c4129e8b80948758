#include "StdListViewEdit.h"
#include "FormMessages.h"

IMPLEMENT_DYNCREATE(CStdListViewEdit, CStdEdit)

BEGIN_MESSAGE_MAP(CStdListViewEdit, CStdEdit)
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

// The list view's answer to an edit's message: wParam 0 names an edit.
static const WPARAM kFromEdit = 0;

LRESULT CStdListViewEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Enter and Tab move between cells: they never reach the text, nor beep.
    if (message == WM_CHAR && (wParam == VK_RETURN || wParam == VK_TAB))
        return 1;
    CWnd* parent = GetParent();
    if (parent != nullptr && ::IsWindow(parent->GetSafeHwnd()) && message != WM_NCDESTROY) {
        MSG copy = {GetSafeHwnd(), message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {0, 0}};
        const DWORD position = ::GetMessagePos();
        copy.pt.x = static_cast<short>(LOWORD(position));
        copy.pt.y = static_cast<short>(HIWORD(position));
        if (parent->SendMessage(WM_STD_EDIT_NOTIFY, kFromEdit, reinterpret_cast<LPARAM>(&copy)) != 0)
            return 0;
    }
    return CStdEdit::WindowProc(message, wParam, lParam);
}

int CStdListViewEdit::OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message)
{
    if (hitTest == HTCLIENT)
        return MA_NOACTIVATE;
    return CStdEdit::OnMouseActivate(desktop, hitTest, message);
}
