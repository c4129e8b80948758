/*
 * Offers each message of an in-cell editor to the parent list, and tells the caller whether the
 * editor may still handle it.
 */
#include "CellEditorMessages.h"
#include "FormMessages.h"

bool TakeCellEditorMessage(CWnd& editor, ECellEditorKind kind, UINT message, WPARAM wParam, LPARAM lParam,
                           LRESULT& result)
{
    if (message == WM_CHAR && (wParam == VK_RETURN || wParam == VK_TAB)) {
        result = 1;
        return true;
    }
    CWnd* parent = editor.GetParent();
    if (parent == nullptr || !::IsWindow(parent->GetSafeHwnd()) || message == WM_NCDESTROY)
        return false;
    MSG copy = {editor.GetSafeHwnd(), message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {0, 0}};
    const DWORD position = ::GetMessagePos();
    // The casts to short keep the sign, since screen coordinates are negative on a monitor left of
    // or above the primary one.
    copy.pt.x = static_cast<short>(LOWORD(position));
    copy.pt.y = static_cast<short>(HIWORD(position));
    if (parent->SendMessage(WM_STD_EDIT_NOTIFY, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(&copy)) == 0)
        return false;
    result = 0;
    return true;
}
