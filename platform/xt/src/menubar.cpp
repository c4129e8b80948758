// The menu bar: one flat text button per pop-up of its menu. A click, Alt or F10, or
// Alt with a pop-up's mnemonic drops the pop-up down under its button with the frame
// as owner; while one is down, the pointer over another button or Left and Right
// move to the neighbouring pop-up.
#include "xt/frame.h"

IMPLEMENT_DYNAMIC(CXTToolBar, CToolBar)
IMPLEMENT_DYNAMIC(CXTMenuBar, CXTToolBar)
IMPLEMENT_DYNAMIC(CXTStatusBar, CStatusBar)

void CXTToolBar::AddButtonStyle(int nIndex, BYTE fsStyle)
{
    TBBUTTONINFOA info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.dwMask = TBIF_STYLE | TBIF_BYINDEX;
    // The current style is read first so that the new bits are added to it; an index without a
    // button ends here.
    if (SendMessage(TB_GETBUTTONINFOA, (WPARAM)nIndex, (LPARAM)&info) < 0)
        return;
    info.fsStyle |= fsStyle;
    SendMessage(TB_SETBUTTONINFOA, (WPARAM)nIndex, (LPARAM)&info);
    SendMessage(TB_AUTOSIZE);
}

BEGIN_MESSAGE_MAP(CXTMenuBar, CXTToolBar)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
CXTMenuBar* g_pTrackingBar = NULL;  // the bar whose pop-up is down (one menu loop at a time)
// The hook procedure receives no object, so the hook and the bar it serves are kept here.
// TrackPopup sets both and clears both.
HHOOK g_hMenuHook = NULL;
}  // namespace

CXTMenuBar::CXTMenuBar() : m_nTracking(-1), m_nNextTracking(-1), m_ptLastMouse(-1, -1), m_hTrackingPopup(NULL) {}

CXTMenuBar::~CXTMenuBar() {}

BOOL CXTMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // Pop-up names are not commands: no tips and no prompts for them.
    dwStyle &= ~(CBRS_TOOLTIPS | CBRS_FLYBY);
    dwCtrlStyle |= TBSTYLE_FLAT | TBSTYLE_LIST;
    if (!CToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, CRect(0, 0, 0, 0), nID))
        return FALSE;
    // Buttons carry text alone, so no room is kept for pictures.
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(0, 0));
    // The bar stands in for the window's own menu.
    if (::GetMenu(pParentWnd->m_hWnd) != NULL)
        ::SetMenu(pParentWnd->m_hWnd, NULL);
    return TRUE;
}

BOOL CXTMenuBar::LoadMenuBar(UINT nID)
{
    CMenu menu;
    if (!menu.LoadMenu(nID))
        return FALSE;
    // Detach hands the menu over to LoadMenu; otherwise the local CMenu would destroy it on
    // return.
    return LoadMenu(menu.Detach());
}

// On success the bar owns hMenu and destroys it when another menu takes its place.
BOOL CXTMenuBar::LoadMenu(HMENU hMenu)
{
    if (hMenu == NULL || !::IsMenu(hMenu))
        return FALSE;
    // The same handle may be passed again to refresh the bar; it must not be destroyed then, as it
    // is still in use.
    if (m_menu.m_hMenu != hMenu) {
        if (m_menu.m_hMenu != NULL)
            m_menu.DestroyMenu();
        m_menu.Attach(hMenu);
    }
    XTRemoveHiddenCommands(hMenu, m_hidden);
    CXTFrameImpl* pImpl = dynamic_cast<CXTFrameImpl*>(GetParentFrame());
    if (pImpl != NULL && pImpl->GetCoolMenu() != NULL)
        XTRemoveHiddenCommands(hMenu, pImpl->GetCoolMenu()->GetHiddenCommands());
    // Comes after the hidden commands are removed, because button i has to stand for menu item i.
    RebuildButtons();
    return TRUE;
}

void CXTMenuBar::HideCommand(UINT nID)
{
    HideCommands(&nID, 1);
}

// The set is kept as well as applied: LoadMenu uses it on later menus, and the frame on pop-ups as
// they open.
void CXTMenuBar::HideCommands(const UINT* pIDs, int nCount)
{
    for (int i = 0; i < nCount; i++)
        m_hidden.insert(pIDs[i]);
    XTRemoveHiddenCommands(m_menu.m_hMenu, m_hidden);
}

void CXTMenuBar::RebuildButtons()
{
    if (m_hWnd == NULL)
        return;
    SetRedraw(FALSE);
    // Deletes the first button until the toolbar reports that there is none left.
    while (SendMessage(TB_DELETEBUTTON, 0) != 0) {
    }
    int nCount = m_menu.m_hMenu != NULL ? ::GetMenuItemCount(m_menu.m_hMenu) : 0;
    for (int i = 0; i < nCount; i++) {
        CString text;
        m_menu.GetMenuString(i, text, MF_BYPOSITION);
        TBBUTTON button;
        ZeroMemory(&button, sizeof button);
        button.iBitmap = I_IMAGENONE;
        button.idCommand = i + 1;  // position + 1: pop-ups have no command of their own
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_AUTOSIZE;
        button.iString = (INT_PTR)(LPCTSTR)text;
        SendMessage(TB_ADDBUTTONSA, 1, (LPARAM)&button);
    }
    SendMessage(TB_AUTOSIZE);
    SetRedraw(TRUE);
    Invalidate();
    // The new buttons may need a different amount of room, so the frame lays out its bars again.
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != NULL)
        pFrame->RecalcLayout();
}

// Returns the position of the first item with this mnemonic, -1 if there is none; case does not
// matter.
int CXTMenuBar::FindMnemonic(TCHAR ch) const
{
    if (m_menu.m_hMenu == NULL)
        return -1;
    // CharUpper converts a single character when the upper part of its argument is zero. The cast
    // to BYTE ensures this: a character above 127 would otherwise be sign-extended and taken for a
    // pointer.
    TCHAR wanted = (TCHAR)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)ch);
    int nCount = ::GetMenuItemCount(m_menu.m_hMenu);
    for (int i = 0; i < nCount; i++) {
        CString text;
        m_menu.GetMenuString(i, text, MF_BYPOSITION);
        int amp = text.Find('&');
        // A doubled ampersand is a literal one and is skipped. In "R&&D &Tools" the search finds
        // 1, sees the pair, goes on from 3 and stops at 5, so the mnemonic is T.
        while (amp >= 0 && amp + 1 < text.GetLength() && text[amp + 1] == '&')
            amp = text.Find('&', amp + 2);
        if (amp >= 0 && amp + 1 < text.GetLength()
            && (TCHAR)(UINT_PTR)::CharUpperA((LPSTR)(UINT_PTR)(BYTE)text[amp + 1]) == wanted)
            return i;
    }
    return -1;
}

void CXTMenuBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The buttons stand for pop-ups, which are always there; their items are
    // brought up to date by the frame when each pop-up opens.
}

void CXTMenuBar::OnLButtonDown(UINT, CPoint point)
{
    int nIndex = (int)SendMessage(TB_HITTEST, 0, (LPARAM)&point);
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    if (::GetSubMenu(m_menu.m_hMenu, nIndex) != NULL) {
        TrackPopup(nIndex);
    } else {
        CFrameWnd* pFrame = GetParentFrame();
        UINT nID = ::GetMenuItemID(m_menu.m_hMenu, nIndex);
        // An item without a pop-up acts as a plain command. It is posted, so it runs after this
        // mouse message is done.
        if (pFrame != NULL && nID != (UINT)-1)
            pFrame->PostMessage(WM_COMMAND, nID);
    }
}

// Stays here until the menus are closed. TrackPopupMenuEx runs its own message loop; when
// OnMenuInput picks a neighbour, it stores the index in m_nNextTracking and ends the menu, and the
// loop below opens that one. Moving from button 0 to button 2 thus gives a second round with i =
// 2.
void CXTMenuBar::TrackPopup(int nIndex)
{
    CFrameWnd* pFrame = GetParentFrame();
    // A pop-up is already down: a second menu loop inside the first is refused.
    if (pFrame == NULL || g_pTrackingBar != NULL)
        return;
    m_nNextTracking = nIndex;
    g_pTrackingBar = this;
    // The menu loop takes messages past PreTranslateMessage; this hook, limited to the current
    // thread, is how the bar sees them.
    g_hMenuHook = ::SetWindowsHookExA(WH_MSGFILTER, MenuInputFilter, NULL, ::GetCurrentThreadId());
    while (m_nNextTracking >= 0) {
        int i = m_nNextTracking;
        // Cleared before the pop-up opens, so that choosing a command or pressing Escape ends the
        // loop.
        m_nNextTracking = -1;
        HMENU hPopup = ::GetSubMenu(m_menu.m_hMenu, i);
        if (hPopup == NULL)
            break;
        m_nTracking = i;
        m_hTrackingPopup = hPopup;
        // Pressing goes by command id, which is position + 1, while the hot item goes by position.
        SendMessage(TB_PRESSBUTTON, (WPARAM)(i + 1), MAKELONG(TRUE, 0));
        SendMessage(TB_SETHOTITEM, (WPARAM)i);
        UpdateWindow();
        CRect rc;
        SendMessage(TB_GETITEMRECT, (WPARAM)i, (LPARAM)&rc);
        ClientToScreen(&rc);
        TPMPARAMS params;
        params.cbSize = sizeof params;
        // With TPM_VERTICAL, a pop-up that does not fit below the button is moved clear of this
        // rectangle instead of covering the button.
        params.rcExclude = rc;
        ::GetCursorPos(&m_ptLastMouse);
        ::TrackPopupMenuEx(hPopup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_VERTICAL, rc.left,
                           rc.bottom, pFrame->m_hWnd, &params);
        SendMessage(TB_PRESSBUTTON, (WPARAM)(i + 1), MAKELONG(FALSE, 0));
    }
    ::UnhookWindowsHookEx(g_hMenuHook);
    g_hMenuHook = NULL;
    g_pTrackingBar = NULL;
    m_nTracking = -1;
    m_hTrackingPopup = NULL;
    SendMessage(TB_SETHOTITEM, (WPARAM)-1);
}

// TRUE takes the message away from the menu; what the bar does not use goes on to the next hook.
LRESULT CALLBACK CXTMenuBar::MenuInputFilter(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == MSGF_MENU && g_pTrackingBar != NULL && g_pTrackingBar->OnMenuInput(reinterpret_cast<MSG*>(lParam)))
        return TRUE;
    return ::CallNextHookEx(g_hMenuHook, code, wParam, lParam);
}

BOOL CXTMenuBar::OnMenuInput(MSG* pMsg)
{
    int nCount = GetCount();
    if (pMsg->message == WM_MOUSEMOVE) {
        CPoint pt;
        ::GetCursorPos(&pt);
        // Windows can send WM_MOUSEMOVE without real movement, as when a window appears under the
        // pointer. Without this test a resting pointer could undo a move made with the arrow keys.
        if (pt == m_ptLastMouse)
            return FALSE;
        m_ptLastMouse = pt;
        ScreenToClient(&pt);
        int nIndex = (int)SendMessage(TB_HITTEST, 0, (LPARAM)&pt);
        if (nIndex >= 0 && nIndex < nCount && nIndex != m_nTracking
            && ::GetSubMenu(m_menu.m_hMenu, nIndex) != NULL) {
            m_nNextTracking = nIndex;
            ::EndMenu();
            return TRUE;
        }
    } else if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_LEFT || pMsg->wParam == VK_RIGHT)) {
        // Inside a sub-menu the keys open and close it as usual.
        int nHilite = -1;
        int nItems = ::GetMenuItemCount(m_hTrackingPopup);
        for (int i = 0; i < nItems; i++)
            if (::GetMenuState(m_hTrackingPopup, i, MF_BYPOSITION) & MF_HILITE)
                nHilite = i;
        // The highlighted item opens a sub-menu, so the key is left to the menu.
        if (nHilite >= 0 && ::GetSubMenu(m_hTrackingPopup, nHilite) != NULL)
            return FALSE;
        int step = pMsg->wParam == VK_LEFT ? -1 : 1;
        // Tries the other positions in turn, passing over plain commands. With no other pop-up the
        // key goes to the menu.
        for (int n = 1; n < nCount; n++) {
            // The remainder of a negative number is negative in C++, hence the second step: with 5
            // buttons, Left from 0 gives -1, then 4, the last one.
            int i = ((m_nTracking + step * n) % nCount + nCount) % nCount;
            if (::GetSubMenu(m_menu.m_hMenu, i) != NULL) {
                m_nNextTracking = i;
                ::EndMenu();
                return TRUE;
            }
        }
    }
    return FALSE;
}
