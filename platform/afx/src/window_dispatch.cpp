// CWnd message dispatch: the message map walk with its signature table, commands,
// notifications and the reflection of control notifications to the controls.
#include "afx/window.h"
#include "afx/gdi.h"
#if __has_include("afx/menus.h")
#include "afx/menus.h"
#endif
#include <windowsx.h>

// Routes a window message to a handler. OnWndMsg sends WM_COMMAND to OnCommand and WM_NOTIFY to
// OnNotify, and looks other messages up in the message maps, where the entry's signature code
// decides how wParam and lParam are unpacked. Notifications from a child go back to that child
// first: ReflectLastMsg finds its CWnd, SendChildNotifyLastMsg replays the thread's m_lastSentMsg,
// and ReflectChildNotify searches the child's own map. The parent's handling follows when the
// child declines. Since the replay reads m_lastSentMsg, reflection has to happen while the
// parent's message is still the one recorded there.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// Walks from the given map towards the base classes, so an entry in a derived class hides one for
// the same message further down. The walk ends at a map without a base getter or whose getter
// returns NULL.
const AFX_MSGMAP_ENTRY* FindWindowEntry(const AFX_MSGMAP* pMap, UINT message)
{
    for (; pMap != NULL; pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL) {
        const AFX_MSGMAP_ENTRY* lpEntry = CCmdTarget::FindMessageEntry(pMap->lpEntries, message, 0, 0);
        if (lpEntry != NULL)
            return lpEntry;
    }
    return NULL;
}

// Relies on the seven WM_CTLCOLORxxx numbers being consecutive, 0x0132 to 0x0138.
BOOL IsCtlColor(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

// The GET_X and GET_Y macros sign-extend, which matters for points left of or above the origin: an
// lParam of 0xFFFFFFFF gives (-1, -1), not (65535, 65535).
CPoint PointOf(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

CMenu* MenuOf(WPARAM wParam)
{
#if __has_include("afx/menus.h")
    return CMenu::FromHandle(reinterpret_cast<HMENU>(wParam));
#else
    (void)wParam;
    return NULL;
#endif
}

// The command-update state of a menu or accelerator command that is about to run:
// a command whose handler disabled it is not carried out.
class CTestCmdUI : public CCmdUI {
public:
    // Starts enabled, so a command without an update handler still runs.
    CTestCmdUI() : m_bEnabled(TRUE) {}
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    // There is no menu item behind this object, so check marks, radio marks and text have nowhere
    // to go.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
    BOOL m_bEnabled;
};

}  // namespace

// Returns TRUE when a handler took the message, with its answer in *pResult if the caller gave
// one. On FALSE *pResult is left untouched, so the caller must not read it.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        lResult = 1;
        if (pResult != NULL)
            *pResult = lResult;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        // Without a sending window there is neither a control to reflect to nor an ID to route by.
        if (pNMHDR->hwndFrom == NULL)
            return FALSE;
        // lResult can be set even when this returns FALSE, because the reflected handler writes
        // through the same pointer before it declines.
        if (!OnNotify(wParam, lParam, &lResult)) {
            if (lResult == 0)
                return FALSE;
            // The control answered through reflection (a veto, say) and passed the notice
            // on, but no handler here took it: the default processing decides only when it
            // has an answer of its own, so that the control's answer is not lost.
            LRESULT lDefault = DefWindowProc(message, wParam, lParam);
            if (lDefault != 0)
                lResult = lDefault;
        }
        if (pResult != NULL)
            *pResult = lResult;
        return TRUE;
    }

    const AFX_MSGMAP* pMap = GetMessageMap();
    const AFX_MSGMAP_ENTRY* lpEntry = FindWindowEntry(pMap, message);
    UINT nCtlColor = 0;
    if (lpEntry == NULL && IsCtlColor(message)) {
        // All WM_CTLCOLORxxx messages share the one ON_WM_CTLCOLOR entry.
        lpEntry = FindWindowEntry(pMap, WM_CTLCOLOR);
        // Gives the control type as 0 to 6: WM_CTLCOLORSTATIC, 0x0138, minus WM_CTLCOLORMSGBOX,
        // 0x0132, is 6.
        nCtlColor = message - WM_CTLCOLORMSGBOX;
    }
    if (lpEntry == NULL)
        return FALSE;

    // The map stores handlers under one general member pointer type. Each case casts back to the
    // handler's real type before the call, so nSig must describe that type exactly; a mismatch is
    // undefined behaviour.
    AFX_PMSGW pfnw = static_cast<AFX_PMSGW>(lpEntry->pfn);
#define AFX_CALL(type) (this->*reinterpret_cast<type>(pfnw))
    switch (lpEntry->nSig) {
    case AfxSig_vv:
        AFX_CALL(void (CWnd::*)())();
        break;
    case AfxSig_is:
        lResult = AFX_CALL(int (CWnd::*)(LPCREATESTRUCT))(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case AfxSig_vwp:
        AFX_CALL(void (CWnd::*)(UINT_PTR))((UINT_PTR)wParam);
        break;
    case AfxSig_vwii:
        AFX_CALL(void (CWnd::*)(UINT, int, int))((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vii:
        // Positions can be negative, hence the signed casts: a low word of 0xFFF6 becomes -10,
        // where the AfxSig_vwii case passes 65526.
        AFX_CALL(void (CWnd::*)(int, int))((short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case AfxSig_bD:
        lResult = AFX_CALL(BOOL (CWnd::*)(CDC*))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case AfxSig_bWww:
        lResult = AFX_CALL(BOOL (CWnd::*)(CWnd*, UINT, UINT))(FromHandle(reinterpret_cast<HWND>(wParam)),
                                                              LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vW:
        AFX_CALL(void (CWnd::*)(CWnd*))(FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case AfxSig_vb:
        AFX_CALL(void (CWnd::*)(BOOL))((BOOL)wParam);
        break;
    case AfxSig_vwww:
        AFX_CALL(void (CWnd::*)(UINT, UINT, UINT))((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vbw:
        AFX_CALL(void (CWnd::*)(BOOL, UINT))((BOOL)wParam, (UINT)lParam);
        break;
    case AfxSig_vwP:
        AFX_CALL(void (CWnd::*)(UINT, CPoint))((UINT)wParam, PointOf(lParam));
        break;
    case AfxSig_hDWw:
        lResult = (LRESULT)AFX_CALL(HBRUSH (CWnd::*)(CDC*, CWnd*, UINT))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(reinterpret_cast<HWND>(lParam)), nCtlColor);
        break;
    case AfxSig_hDw:
        lResult = (LRESULT)AFX_CALL(HBRUSH (CWnd::*)(CDC*, UINT))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                                                  nCtlColor);
        break;
    case AfxSig_bwsP:
        // The high word is a signed wheel distance: 0xFF88 is -120, one notch towards the user.
        lResult = AFX_CALL(BOOL (CWnd::*)(UINT, short, CPoint))(LOWORD(wParam), (short)HIWORD(wParam),
                                                                PointOf(lParam));
        break;
    case AfxSig_iWww:
        lResult = AFX_CALL(int (CWnd::*)(CWnd*, UINT, UINT))(FromHandle(reinterpret_cast<HWND>(wParam)),
                                                             LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vwwX:
        // The position in the high word has 16 bits, so a handler for a longer range has to ask
        // for it through GetScrollInfo.
        AFX_CALL(void (CWnd::*)(UINT, UINT, CScrollBar*))(
            LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam))));
        break;
    case AfxSig_vww:
        AFX_CALL(void (CWnd::*)(UINT, UINT))(LOWORD(wParam), HIWORD(wParam));
        break;
    case AfxSig_vMwb:
        AFX_CALL(void (CWnd::*)(CMenu*, UINT, BOOL))(MenuOf(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vWP:
        AFX_CALL(void (CWnd::*)(CWnd*, CPoint))(FromHandle(reinterpret_cast<HWND>(wParam)), PointOf(lParam));
        break;
    case AfxSig_bHELPINFO:
        lResult = AFX_CALL(BOOL (CWnd::*)(HELPINFO*))(reinterpret_cast<HELPINFO*>(lParam));
        break;
    case AfxSig_lwl:
        lResult = AFX_CALL(LRESULT (CWnd::*)(WPARAM, LPARAM))(wParam, lParam);
        break;
    case AfxSig_vwl:
        AFX_CALL(void (CWnd::*)(WPARAM, LPARAM))(wParam, lParam);
        break;
    case AfxSig_vOWNER:
        AFX_CALL(void (CWnd::*)(int, void*))((int)wParam, reinterpret_cast<void*>(lParam));
        // The handler returns void, so TRUE is reported on its behalf.
        lResult = TRUE;
        break;
    case AfxSig_iis:
        lResult = AFX_CALL(int (CWnd::*)(int, LPCOMPAREITEMSTRUCT))((int)wParam,
                                                                    reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case AfxSig_vs:
        AFX_CALL(void (CWnd::*)(void*))(reinterpret_cast<void*>(lParam));
        lResult = TRUE;
        break;
    case AfxSig_is2:
        lResult = AFX_CALL(int (CWnd::*)(LPCOMPAREITEMSTRUCT))(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case AfxSig_vwWb:
        AFX_CALL(void (CWnd::*)(UINT, CWnd*, BOOL))(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)),
                                                    HIWORD(wParam));
        break;
    case AfxSig_vwl_sys:
        AFX_CALL(void (CWnd::*)(UINT, LPARAM))((UINT)wParam, lParam);
        break;
    case AfxSig_lP:
        lResult = AFX_CALL(LRESULT (CWnd::*)(CPoint))(PointOf(lParam));
        break;
    case AfxSig_vwv:
        AFX_CALL(void (CWnd::*)(UINT))((UINT)wParam);
        break;
    default:
        return FALSE;  // a command-class entry has no business here
    }
#undef AFX_CALL
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);

    if (hWndCtrl == NULL) {
        // A menu or accelerator command: not carried out when its handler disabled it.
        if (nID == 0)
            return FALSE;
        // Runs the update handler at the moment of the command, so the decision rests on the
        // current state and not on how the menu was last drawn. A disabled command counts as
        // handled and goes no further.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, NULL);
        if (!state.m_bEnabled)
            return TRUE;
        // Replaces the high word of wParam, which is 1 for an accelerator and 0 for a menu, so
        // that both reach the same handler.
        nCode = CN_COMMAND;
    } else {
        // A control notification: the control sees it first (reflection).
        if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
            return TRUE;
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        // Tested after the reflection, so a control without an ID still sees its own
        // notifications.
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    // The ID is read from the sending window, not from wParam or the idFrom field.
    UINT nID = (UINT)::GetDlgCtrlID(hWndCtrl);
    int nCode = (int)pNMHDR->code;

    if (AfxGetThreadState()->m_hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify;
    notify.pResult = pResult;
    notify.pNMHDR = pNMHDR;
    // The message goes in the high word and the code in the low one, which keeps these apart from
    // WM_COMMAND codes, whose high word is 0. NM_CLICK, -2, becomes 0x004EFFFE.
    return OnCmdMsg(nID, MAKELONG(nCode, WM_NOTIFY), &notify, NULL);
}

// Looks in the permanent map, so a child without a lasting CWnd object is not reflected to and
// FALSE lets the parent carry on.
BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd != NULL && pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    LRESULT lResult = 0;
    // The local result stands in when the caller wants none, so handlers can write through the
    // pointer without a test.
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult != NULL ? pResult : &lResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the control's object, not the parent's. TRUE means the control dealt with the message
// and the parent should stop.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        // The shifted number passes the WM_COMMAND and WM_NOTIFY branches of OnWndMsg and goes
        // straight to the map lookup and its signature table.
        return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        int nCode = HIWORD(wParam);
        // Naming CCmdTarget bypasses any override of OnCmdMsg, so the search stays with this
        // control. The ID is 0 because the control is handling its own notification.
        if (CCmdTarget::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), NULL, NULL)) {
            if (pResult != NULL)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        LRESULT lResult = 0;
        AFX_NOTIFY notify;
        notify.pResult = pResult != NULL ? pResult : &lResult;
        notify.pNMHDR = pNMHDR;
        return CCmdTarget::OnCmdMsg(0, MAKELONG((int)pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, NULL);
    }
    default:
        break;
    }
    if (IsCtlColor(message)) {
        const AFX_MSGMAP_ENTRY* lpEntry = FindWindowEntry(GetMessageMap(), WM_REFLECT_BASE + WM_CTLCOLOR);
        // The call below fits this one signature, which has no CWnd argument since the control is
        // the object itself.
        if (lpEntry == NULL || lpEntry->nSig != AfxSig_hDw)
            return FALSE;
        auto pfn = reinterpret_cast<HBRUSH (CWnd::*)(CDC*, UINT)>(static_cast<AFX_PMSGW>(lpEntry->pfn));
        HBRUSH hbr = (this->*pfn)(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), message - WM_CTLCOLORMSGBOX);
        if (hbr == NULL)
            return FALSE;  // the parent decides after all
        if (pResult != NULL)
            *pResult = (LRESULT)hbr;
        return TRUE;
    }
    return FALSE;
}
