// Dialog data exchange: UpdateData and the DDX/DDV routines.
#include "afx/dialogs.h"
#include "afx/exceptions.h"
#include <stdio.h>
#include <stdlib.h>
#include <errno.h>

// Moves data between a dialog's controls and its member variables, in the direction given by
// m_bSaveAndValidate: TRUE reads the controls, FALSE fills them. UpdateData builds a CDataExchange
// and hands it to DoDataExchange, where DDX routines transfer a value or attach a control object
// and DDV routines check a value. PrepareCtrl and PrepareEditCtrl record the control in use, so a
// DDV call belongs right after the DDX call for the same control. A refused value ends in Fail,
// whose exception skips the rest of the exchange and makes UpdateData return FALSE; values read
// before that point keep their new contents.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // The controls' notifications while their contents change are not commands.
    _AFX_THREAD_STATE* pThreadState = AfxGetThreadState();
    // Saved rather than simply cleared afterwards, so that an exchange nested in another one hands
    // the lockout back to the outer window.
    HWND hWndOldLockout = pThreadState->m_hLockoutNotifyWindow;
    pThreadState->m_hLockoutNotifyWindow = m_hWnd;
    BOOL bOK = FALSE;
    try {
        DoDataExchange(&dx);
        bOK = TRUE;
    } catch (CUserException* e) {
        // This handler has to stand before the one for CException, the base class, which would
        // report the exception a second time.
        e->Delete();  // the user was told already
    } catch (CException* e) {
        e->ReportError(MB_ICONEXCLAMATION);
        e->Delete();
    }
    pThreadState->m_hLockoutNotifyWindow = hWndOldLockout;
    return bOK;
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_hWndLastControl(NULL), m_bEditLastControl(FALSE)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = NULL;
    m_pDlgWnd->GetDlgItem(nIDC, &hWndCtrl);
    if (hWndCtrl == NULL)
        AfxThrowNotSupportedException();  // no such control in the dialog
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag for every control.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

// Does not return: it throws, so callers show their message first. When reading, the focus goes
// back to the last prepared control, and an edit control gets its whole text selected (0 to -1) so
// that typing replaces it.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl != NULL) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

// ---------------------------------------------------------------------------

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The attachment happens once, in whichever direction runs first.
    if (rControl.m_hWnd != NULL)
        return;  // subclassed on an earlier exchange
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();  // the control has an object already
}

namespace {

CString WindowText(HWND hWnd)
{
    CString text;
    int nLen = ::GetWindowTextLengthA(hWnd);
    ::GetWindowTextA(hWnd, text.GetBufferSetLength(nLen), nLen + 1);
    // The reported length may exceed the text really copied; this cuts the string at its
    // terminator.
    text.ReleaseBuffer();
    return text;
}

// Reads a whole number (optional sign, surrounding blanks) in the range of the
// target; anything else is refused with a message.
template <class T>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, bool bSigned)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        char szT[32];
        if (bSigned)
            snprintf(szT, sizeof szT, "%lld", (long long)value);
        else
            snprintf(szT, sizeof szT, "%llu", (unsigned long long)value);
        ::SetWindowTextA(hWndCtrl, szT);
        return;
    }
    CString text = WindowText(hWndCtrl);
    const char* p = text;
    char* end = NULL;
    errno = 0;
    long long n = strtoll(p, &end, 10);
    // No digits at all leaves end at p, so an empty field is refused; errno catches numbers too
    // large even for long long.
    bool ok = end != p && errno == 0;
    while (ok && (*end == ' ' || *end == '\t'))
        ++end;
    // The cast must bring back the same number: for a UINT, 4294967296 becomes 0 and is refused,
    // and -1 becomes 4294967295 and is refused too. Text such as "12x" fails because end stops at
    // the x.
    ok = ok && *end == '\0' && (T)n == n && (bSigned || n >= 0);
    if (!ok) {
        AfxMessageBox(bSigned ? "Please enter an integer." : "Please enter a positive integer.",
                      MB_ICONEXCLAMATION, AFX_IDP_PARSE_INT);
        // Throws, so value keeps its old contents after a refusal.
        pDX->Fail();
    }
    value = (T)n;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWndCtrl);
    else
        ::SetWindowTextA(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeNumber(pDX, nIDC, value, true); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeNumber(pDX, nIDC, value, false); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeNumber(pDX, nIDC, value, true); }
void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value) { ExchangeNumber(pDX, nIDC, value, false); }

// A stored value other than 0, 1 or 2 is shown as unchecked, so a 5 comes back as 0 on the next
// read.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0);
    else
        ::SendMessageA(hWndCtrl, BM_SETCHECK, (WPARAM)(value < 0 || value > 2 ? 0 : value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    // nIDC is the first button of a group; value is the index of the checked one (-1: none).
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int iButton = 0;
    // The stop condition is tested only after stepping to the next sibling, since the first button
    // normally carries WS_GROUP itself and would end the walk at once.
    do {
        // Only radio buttons are counted: in a group of button, label, button, the last one has
        // index 1.
        if (::SendMessageA(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0) != 0)
                    value = iButton;
            } else {
                ::SendMessageA(hWndCtrl, BM_SETCHECK, iButton == value, 0);
            }
            iButton++;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != NULL && !(::GetWindowLongA(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

// No selection is -1 in both directions: LB_GETCURSEL returns it as LB_ERR, and LB_SETCURSEL
// clears the selection for it.
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(hWndCtrl, LB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(hWndCtrl, LB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(hWndCtrl, CB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(hWndCtrl, CB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Reading takes the text shown, whether or not it is in the list. Filling searches the
        // whole list (-1) for an entry that begins with value.
        value = WindowText(hWndCtrl);
    } else if (::SendMessageA(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)value) == CB_ERR) {
        ::SetWindowTextA(hWndCtrl, value);  // not in the list: an editable combo shows it anyway
    }
}

// Exactly nChars characters still pass. When filling, nothing is checked; the limit is set on the
// last prepared edit control instead, so that longer input cannot be typed.
void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
        CString prompt;
        prompt.Format("Please enter no more than %d characters.", nChars);
        AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
        pDX->Fail();
    } else if (!pDX->m_bSaveAndValidate && pDX->m_hWndLastControl != NULL && pDX->m_bEditLastControl) {
        ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
    }
}

// Both bounds are allowed values: with 1 and 10, 10 passes and 11 is refused. An out-of-range
// value is still shown when filling.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal)) {
        CString prompt;
        prompt.Format("Please enter an integer between %d and %d.", minVal, maxVal);
        AfxMessageBox(prompt, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}
