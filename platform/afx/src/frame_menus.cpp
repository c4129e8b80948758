// CFrameWnd's command states and status texts: the menu update pass, menu
// prompts, tool tips, the idle update and the key indicators.
#include "afx/frames.h"
#include "afx/docview.h"
#include "afx/app.h"

namespace {

// The state a handler sets on a menu item. A pop-up item (m_pSubMenu) follows
// the enable state of its own first item; check marks and texts stay on items.
class CMenuCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override
    {
        if (m_pSubMenu == NULL)
            ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
    void SetText(LPCTSTR lpszText) override
    {
        if (m_pSubMenu == NULL)
            CCmdUI::SetText(lpszText);
    }
};

// The first part of a command's string: up to the first line break.
CString PromptOf(const CString& strFull, int iPart)
{
    CString strPart;
    AfxExtractSubString(strPart, strFull, iPart, '\n');
    return strPart;
}

}  // namespace

void AfxUpdateMenuPopup(CMenu* pPopup, CCmdTarget* pTarget, BOOL bAutoMenuEnable)
{
    CMenuCmdUI state;
    state.m_pMenu = pPopup;
    state.m_nIndexMax = pPopup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pPopup->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0)
            continue;  // a separator
        if (state.m_nID == (UINT)-1) {
            // A pop-up item: it follows its first item, without being disabled for lack of a handler.
            state.m_pSubMenu = pPopup->GetSubMenu((int)state.m_nIndex);
            if (state.m_pSubMenu == NULL)
                continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == (UINT)-1)
                continue;
            state.DoUpdate(pTarget, FALSE);
        } else {
            state.m_pSubMenu = NULL;
            state.DoUpdate(pTarget, bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // A handler that inserted or deleted items: go on after the item just updated,
        // or, when it put new items in its own place, with the first of them.
        UINT nCount = pPopup->GetMenuItemCount();
        if (nCount > state.m_nIndexMax && state.m_pSubMenu == NULL &&
            pPopup->GetMenuItemID((int)state.m_nIndex) != state.m_nID) {
            state.m_nIndex--;
        } else if (nCount < state.m_nIndexMax) {
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount && pPopup->GetMenuItemID((int)state.m_nIndex) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || pPopupMenu == NULL)
        return;  // the system menu is the system's
    AfxUpdateMenuPopup(pPopupMenu, this, m_bAutoMenuEnable);
}

// ---------------------------------------------------------------------------
// Prompts in the status bar

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString strFull;
    if (strFull.LoadString(nID))
        rMessage = PromptOf(strFull, 0);
    else if (nID == AFX_IDS_IDLEMESSAGE)
        rMessage = "Ready";  // the idle text when the application's strings have none
    else
        rMessage.Empty();
}

CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }

void CFrameWnd::SetMessageText(LPCTSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText); }

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    m_nIDLastMessage = (UINT)wParam;
    CWnd* pMessageBar = GetMessageBar();
    if (pMessageBar != NULL) {
        CString strMessage;
        LPCTSTR lpsz = reinterpret_cast<LPCTSTR>(lParam);
        if (lpsz == NULL && wParam != 0) {
            GetMessageString((UINT)wParam, strMessage);
            lpsz = strMessage;
        }
        // Pane 0 of the status bar (its first indicator).
        pMessageBar->SendMessage(SB_SETTEXTA, 0, (LPARAM)(lpsz != NULL ? lpsz : ""));
    }
    m_nIDTracking = (UINT)wParam;
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM, LPARAM)
{
    return OnSetMessageString(AFX_IDS_IDLEMESSAGE, 0);
}

LRESULT CFrameWnd::OnMenuSelectMsg(WPARAM wParam, LPARAM lParam)
{
    UINT nItemID = LOWORD(wParam);
    UINT nFlags = HIWORD(wParam);
    if (nFlags == 0xFFFF && lParam == 0) {
        // The menu closed: back to the idle text.
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    } else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP))) {
        SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)"");
    } else if (nItemID >= 0xF000 && nItemID < 0xF1F0) {
        SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)"");  // system commands have no prompt here
    } else {
        SendMessage(WM_SETMESSAGESTRING, nItemID);
    }
    return Default();
}

// ---------------------------------------------------------------------------
// Tool tips: the part of the command's string after the first line break.

BOOL CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    UINT_PTR nID = pNMHDR->idFrom;
    BOOL bIsHwnd = pNMHDR->code == TTN_NEEDTEXTA ? (reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->uFlags & TTF_IDISHWND)
                                                 : (reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->uFlags & TTF_IDISHWND);
    if (bIsHwnd)
        nID = (UINT_PTR)::GetDlgCtrlID(reinterpret_cast<HWND>(nID));
    if (nID == 0)
        return FALSE;  // a separator or a window without id
    CString strFull, strTip;
    if (strFull.LoadString((UINT)nID))
        strTip = PromptOf(strFull, 1);
    // szText holds 80 characters with its terminating NUL: at most 79 of the tip.
    if (pNMHDR->code == TTN_NEEDTEXTA) {
        NMTTDISPINFOA* pTTT = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        lstrcpynA(pTTT->szText, strTip, _countof(pTTT->szText));
        pTTT->lpszText = pTTT->szText;
    } else {
        NMTTDISPINFOW* pTTT = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        int n = ::MultiByteToWideChar(CP_ACP, 0, strTip, -1, pTTT->szText, _countof(pTTT->szText));
        if (n == 0)
            pTTT->szText[_countof(pTTT->szText) - 1] = L'\0';
        pTTT->lpszText = pTTT->szText;
    }
    *pResult = 0;
    // The tip's window comes to the top of other tool windows.
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Idle update

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_nIdleFlags & idleLayout)
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    m_nIdleFlags = 0;
    return 0;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    UINT nVK;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS:
        nVK = VK_CAPITAL;
        break;
    case ID_INDICATOR_NUM:
        nVK = VK_NUMLOCK;
        break;
    case ID_INDICATOR_SCRL:
        nVK = VK_SCROLL;
        break;
    default:
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->Enable(::GetKeyState((int)nVK) & 1);
}
