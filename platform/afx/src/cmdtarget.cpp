// CCmdTarget: message-map lookup and the calling of command handlers; CCmdUI.
#include "afx/cmdtarget.h"
#include "afx/window.h"
#if __has_include("afx/menus.h")
#include "afx/menus.h"
#endif

// Finds the handler for a command in an object's message maps and calls it, and uses the same
// route to update menu items and controls. OnCmdMsg splits the code, walks from the class's own
// map to its bases with FindMessageEntry and gives the hit to DispatchCmdMsg, which calls it by
// its signature. CCmdUI::DoUpdate sends itself along this path so that an update handler can call
// Enable, SetCheck or SetText. It may then ask a second time whether a command handler exists.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() {}
CCmdTarget::~CCmdTarget() {}

// The root of the map chain: its table holds only the end marker, and its NULL base getter stops
// the walk in OnCmdMsg.
const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}};
    static const AFX_MSGMAP map = {NULL, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// The first match wins, so an earlier entry hides a later one whose id range overlaps. Both ends
// of the range count. The table must end with AfxSig_end, as nothing else stops the loop.
const AFX_MSGMAP_ENTRY* PASCAL CCmdTarget::FindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                                            UINT nID)
{
    for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID && nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return NULL;
}

// Returns whether the command counts as handled. nSig must describe the handler's real signature,
// because pfn is cast back to that type before the call.
BOOL PASCAL CCmdTarget::DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra,
                                       UINT_PTR nSig, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (pHandlerInfo != NULL) {
        // Only asked whether a handler exists.
        pHandlerInfo->pTarget = pTarget;
        pHandlerInfo->pmf = pfn;
        return TRUE;
    }
    // What pExtra points to depends on nSig. This pointer is used only in the notify cases, while
    // the update case below reads pExtra as a CCmdUI.
    AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
    switch (nSig) {
    case AfxSigCmd_v:
        (pTarget->*pfn)();
        return TRUE;
    // Here the handler decides: its FALSE reports the command as not handled. The void forms
    // always count as handled.
    case AfxSigCmd_b:
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)()>(pfn))();
    case AfxSigCmd_RANGE:
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(UINT)>(pfn))(nID);
        return TRUE;
    case AfxSigCmd_EX:
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)(UINT)>(pfn))(nID);
    case AfxSigCmdUI: {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // Cleared before the call, so an update counts as handled unless the handler itself sets
        // the flag to ask for further routing.
        pCmdUI->m_bContinueRouting = FALSE;
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(CCmdUI*)>(pfn))(pCmdUI);
        return !pCmdUI->m_bContinueRouting;
    }
    case AfxSigNotify_v:
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    case AfxSigNotify_b:
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR,
                                                                                          pNotify->pResult);
    case AfxSigNotify_RANGE:
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR,
                                                                                        pNotify->pResult);
        return TRUE;
    case AfxSigNotify_EX:
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR,
                                                                                                pNotify->pResult);
    default:
        (void)nCode;
        return FALSE;
    }
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // nCode carries the message in its high word (0 = WM_COMMAND, or WM_NOTIFY and
    // the reflected forms) and the notification code in its low word.
    // CN_UPDATE_COMMAND_UI (-1) is the one code that fills both words.
    UINT nMsg = (UINT)nCode == CN_UPDATE_COMMAND_UI ? 0 : HIWORD(nCode);
    // For -1 this is 0xFFFF, with the message taken as WM_COMMAND. Since nNotify has 16 bits, a
    // table entry can match only if its nCode fits in them too.
    UINT nNotify = LOWORD(nCode);
    if (nMsg == 0)
        nMsg = WM_COMMAND;
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
         pMap = pMap->pfnGetBaseMap != NULL ? pMap->pfnGetBaseMap() : NULL) {
        const AFX_MSGMAP_ENTRY* lpEntry = FindMessageEntry(pMap->lpEntries, nMsg, nNotify, nID);
        // The first map with a match ends the search, even if the handler returns FALSE. A derived
        // class's entry thus hides the one in its base.
        if (lpEntry != NULL)
            return DispatchCmdMsg(this, nID, nCode, lpEntry->pfn, pExtra, lpEntry->nSig, pHandlerInfo);
    }
    return FALSE;
}

// Calls are not counted: a single EndWaitCursor shows the arrow again, however many times
// BeginWaitCursor ran.
void CCmdTarget::BeginWaitCursor() { ::SetCursor(::LoadCursorA(NULL, IDC_WAIT)); }
void CCmdTarget::EndWaitCursor() { ::SetCursor(::LoadCursorA(NULL, IDC_ARROW)); }
void CCmdTarget::RestoreWaitCursor() { BeginWaitCursor(); }

// ---------------------------------------------------------------------------
// CCmdUI: the general form updates a control (m_pOther). Menus and bars use
// their own CCmdUI classes or set m_pMenu.

CCmdUI::CCmdUI()
    : m_nID(0), m_nIndex(0), m_pMenu(NULL), m_pSubMenu(NULL), m_pParentMenu(NULL), m_pOther(NULL),
      m_bEnableChanged(FALSE), m_bContinueRouting(FALSE), m_nIndexMax(0)
{
}

namespace {
#if __has_include("afx/menus.h")
HMENU MenuHandle(CMenu* pMenu) { return pMenu != NULL ? pMenu->m_hMenu : NULL; }
#else
HMENU MenuHandle(CMenu*) { return NULL; }  // no menu objects exist yet
#endif
}  // namespace

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != NULL) {
        if (m_pSubMenu != NULL)
            return;  // pop-ups stay enabled
        ::EnableMenuItem(MenuHandle(m_pMenu), m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther != NULL) {
        // A control about to lose the focus passes it on first.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
            HWND hParent = ::GetParent(m_pOther->m_hWnd);
            // With both parameters zero, WM_NEXTDLGCTL moves the focus to the next control.
            // Otherwise the keyboard focus would stay on a disabled window.
            if (hParent != NULL)
                ::SendMessageA(hParent, WM_NEXTDLGCTL, 0, FALSE);
        }
        ::EnableWindow(m_pOther->m_hWnd, bOn);
    }
    // Tells DoUpdate that the state has been decided, so that it does not apply its default.
    m_bEnableChanged = TRUE;
}

// A menu item knows only checked or not, so any value but 0 checks it. A button receives the
// number itself, so 2 gives the third state of a three-state box.
void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != NULL) {
        if (m_pSubMenu != NULL)
            return;
        ::CheckMenuItem(MenuHandle(m_pMenu), m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther != NULL) {
        // Asking for the dialog code keeps BM_SETCHECK away from controls that are not buttons.
        if (::SendMessageA(m_pOther->m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)
            ::SendMessageA(m_pOther->m_hWnd, BM_SETCHECK, nCheck, 0);
    }
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu != NULL) {
        if (m_pSubMenu != NULL)
            return;
        HMENU hMenu = MenuHandle(m_pMenu);
        // ModifyMenuA replaces the item's flags as well as its text, so the present check and grey
        // state is read and passed back. The type bits are removed because the item becomes a
        // plain string.
        UINT nState = ::GetMenuState(hMenu, m_nIndex, MF_BYPOSITION) & ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR);
        ::ModifyMenuA(hMenu, m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
    } else if (m_pOther != NULL) {
        ::SetWindowTextA(m_pOther->m_hWnd, lpszText);
    }
}

// Runs the update handler first and settles the enabled state afterwards. The result tells whether
// an update handler took the call, not whether the item is enabled.
BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;  // separators and ids that are not commands
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, NULL);
    // Also reached when an update handler set only the text or check mark. The item is then
    // enabled if a command handler exists and greyed if not.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        info.pTarget = NULL;
        // Passing info makes DispatchCmdMsg report the handler without calling it, so the command
        // does not run during an update.
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
    return bResult;
}
