/*
 * Connects the in-place editor to the edit check. A change notification runs the check, while a
 * released key or mouse button records the selection as the user left it. The accepted state is
 * saved on construction and again when a text is set from outside the check.
 */
#include "StdItemEdit.h"
#include "StdDDX.h"

BEGIN_MESSAGE_MAP(CStdItemEdit, CStdBaseItemEdit)
ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
ON_WM_LBUTTONUP()
ON_WM_MBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_KEYUP()
ON_WM_SHOWWINDOW()
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CStdItemEdit::CStdItemEdit(CWnd* parent, const RECT& rect, const CString& text, DWORD browseStyle, BOOL selfDeleting)
    : CStdBaseItemEdit(parent, rect, text, browseStyle, selfDeleting)
{
    // The first check takes the initial text and selection as the accepted state.
    SaveEditState();
}

CStdItemEdit::~CStdItemEdit() {}

void CStdItemEdit::PostNcDestroy()
{
    CStdDDX::ForgetEdit(m_hWnd);
    // The base class goes last: an editor made self-deleting may free itself there, so no member
    // may be used afterwards.
    CStdBaseItemEdit::PostNcDestroy();
}

void CStdItemEdit::OnChange() { CheckEditText(); }

void CStdItemEdit::KeepSelection()
{
    DWORD start = 0, end = 0;
    // The positions are fetched through pointers because the message's packed return value holds
    // just 16 bits for each.
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    m_selectionStart = static_cast<int>(start);
    m_selectionEnd = static_cast<int>(end);
}

void CStdItemEdit::OnLButtonUp(UINT flags, CPoint point)
{
    // The base class handles the click first, so the selection read next is the one the click
    // produced. The other handlers keep the same order.
    CStdBaseItemEdit::OnLButtonUp(flags, point);
    KeepSelection();
}

void CStdItemEdit::OnMButtonUp(UINT flags, CPoint point)
{
    CStdBaseItemEdit::OnMButtonUp(flags, point);
    KeepSelection();
}

void CStdItemEdit::OnRButtonUp(UINT flags, CPoint point)
{
    CStdBaseItemEdit::OnRButtonUp(flags, point);
    KeepSelection();
}

void CStdItemEdit::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    CStdBaseItemEdit::OnKeyUp(key, repeat, flags);
    KeepSelection();
}

void CStdItemEdit::OnShowWindow(BOOL show, UINT status) { CStdBaseItemEdit::OnShowWindow(show, status); }

LRESULT CStdItemEdit::OnSetText(WPARAM, LPARAM)
{
    // A text the check itself sets (a cut) is no accepted state yet.
    if (!m_checking)
        SaveEditState();
    // Default passes on the current message with its own parameters, so the control still receives
    // the text.
    Default();
    return 0;
}
