/*
 * Checks an edit's text on each change and keeps track of the selection in between. EN_CHANGE is
 * reflected to OnChange, which runs the inherited check. Mouse and key releases record the
 * selection, which the inherited code puts back after a refusal.
 */
#include "StdEdit.h"
#include "StdDDX.h"

IMPLEMENT_DYNCREATE(CStdEdit, CEdit)

BEGIN_MESSAGE_MAP(CStdEdit, CEdit)
ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
ON_WM_LBUTTONUP()
ON_WM_MBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CStdEdit::CStdEdit() : m_controlHeld(false) {}

CStdEdit::~CStdEdit() {}

// A derived class returns true to turn on the key handling in OnKeyUp.
bool CStdEdit::IsListCellEditor() const { return false; }

void CStdEdit::PostNcDestroy()
{
    CStdDDX::ForgetEdit(m_hWnd);
    CEdit::PostNcDestroy();
}

void CStdEdit::OnChange() { CheckEditText(); }

// Without this a refusal would put the caret where the last accepted change left it: after a click
// from position 5 to 2, a refused key must return to 2.
void CStdEdit::KeepSelection()
{
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    m_selectionStart = static_cast<int>(start);
    m_selectionEnd = static_cast<int>(end);
}

void CStdEdit::OnLButtonUp(UINT flags, CPoint point)
{
    CEdit::OnLButtonUp(flags, point);
    KeepSelection();
}

void CStdEdit::OnMButtonUp(UINT flags, CPoint point)
{
    CEdit::OnMButtonUp(flags, point);
    KeepSelection();
}

void CStdEdit::OnRButtonUp(UINT flags, CPoint point)
{
    CEdit::OnRButtonUp(flags, point);
    KeepSelection();
}

void CStdEdit::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Held while Control is down, also across the key it modifies.
    m_controlHeld = ::GetKeyState(VK_CONTROL) < 0;
    CEdit::OnKeyDown(key, repeat, flags);
}

void CStdEdit::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (IsListCellEditor()) {
        // Set on key down only, so Control released just before the letter still counts.
        if (m_controlHeld) {
            switch (key) {
            case 'Z':
                SendMessage(EM_UNDO);
                break;
            case 'X':
                SendMessage(WM_CUT);
                break;
            case 'C':
                SendMessage(WM_COPY);
                break;
            case VK_DELETE:
                SendMessage(WM_CLEAR);
                break;
            default:
                break;
            }
        } else if (key == VK_DELETE) {
            SendMessage(WM_CLEAR);
        }
    }
    CEdit::OnKeyUp(key, repeat, flags);
    KeepSelection();
}

LRESULT CStdEdit::OnSetText(WPARAM, LPARAM)
{
    // Passes the message on to the native edit with its original parameters.
    Default();
    return 0;
}
