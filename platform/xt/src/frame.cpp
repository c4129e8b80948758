// The toolkit frame: its menu bar stands in for the window's menu (Alt, F10 and
// mnemonics drop its pop-ups down), pop-ups lose hidden commands as they open, the
// look data follows the system, and bar state lives in the profile.
#include "xt/frame.h"
#include <algorithm>

IMPLEMENT_DYNCREATE(CXTFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CXTFrameWnd, CFrameWnd)
    ON_WM_SYSCOMMAND()
    ON_WM_INITMENUPOPUP()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(WM_SETTINGCHANGE, OnSettingChange)
END_MESSAGE_MAP()

CXTFrameWnd::CXTFrameWnd() : m_nLoneMenuKey(0) {}

CXTFrameWnd::~CXTFrameWnd() {}

BOOL CXTFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

void CXTFrameWnd::EnableDocking(DWORD dwDockStyle, DWORD)
{
    CFrameWnd::EnableDocking(dwDockStyle & CBRS_ALIGN_ANY);
}

BOOL CXTFrameWnd::TrackLoneMenuKey(const MSG* pMsg)
{
    // The system opens a window's menu on the key's release by a state of its own,
    // which a focused control that keeps keys for itself, or an Alt posted before any
    // was pressed, leaves wrong: the frame follows the keys itself.
    const bool bRepeat = (pMsg->lParam & (1L << 30)) != 0;
    UINT nKey = (UINT)pMsg->wParam;
    if (nKey == VK_LMENU || nKey == VK_RMENU)
        nKey = VK_MENU;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if ((nKey == VK_MENU || nKey == VK_F10) && ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0) {
            if (!bRepeat)
                m_nLoneMenuKey = nKey;
        } else {
            m_nLoneMenuKey = 0;
        }
        return FALSE;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (m_nLoneMenuKey != 0 && nKey == m_nLoneMenuKey) {
            m_nLoneMenuKey = 0;
            // Dropped down once the key's messages are all handled (OnSysCommand).
            PostMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
            return TRUE;
        }
        m_nLoneMenuKey = 0;
        return FALSE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        m_nLoneMenuKey = 0;
        return FALSE;
    default:
        return FALSE;
    }
}

BOOL CXTFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    const bool bInFrame = pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd);
    if (bInFrame && m_wndMenuBar.m_hWnd != NULL && m_wndMenuBar.IsWindowVisible() && TrackLoneMenuKey(pMsg))
        return TRUE;
    // Alt with a letter in any window of the frame: the system would hand it to the
    // focused child's own (missing) menu, so the bar takes it here.
    if (pMsg->message == WM_SYSCHAR && (HIWORD(pMsg->lParam) & KF_ALTDOWN) && m_wndMenuBar.m_hWnd != NULL
        && m_wndMenuBar.IsWindowVisible() && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        int nIndex = m_wndMenuBar.FindMnemonic((TCHAR)pMsg->wParam);
        if (nIndex >= 0) {
            m_wndMenuBar.TrackPopup(nIndex);
            return TRUE;
        }
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CXTFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Alt or F10 alone (lParam 0) drops the first pop-up down; Alt with a letter the
    // pop-up of that mnemonic. A space is the system menu's key.
    if ((nID & 0xFFF0) == SC_KEYMENU && m_wndMenuBar.m_hWnd != NULL && m_wndMenuBar.IsWindowVisible()
        && lParam != ' ') {
        int nIndex = lParam == 0 ? 0 : m_wndMenuBar.FindMnemonic((TCHAR)lParam);
        if (nIndex >= 0)
            m_wndMenuBar.TrackPopup(nIndex);
        else
            ::MessageBeep(0);
        return;
    }
    CFrameWnd::OnSysCommand(nID, lParam);
}

void CXTFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (bSysMenu)
        return;
    if (m_wndMenuBar.m_hWnd != NULL)
        XTRemoveHiddenCommands(pPopupMenu->m_hMenu, m_wndMenuBar.GetHiddenCommands());
    CXTFrameImpl* pImpl = dynamic_cast<CXTFrameImpl*>(this);
    if (pImpl != NULL && pImpl->GetCoolMenu() != NULL)
        pImpl->GetCoolMenu()->OnInitMenuPopup(pPopupMenu->m_hMenu);
}

void CXTFrameWnd::OnSysColorChange()
{
    CFrameWnd::OnSysColorChange();
    xtAfxData.UpdateSysColors();
}

LRESULT CXTFrameWnd::OnSettingChange(WPARAM, LPARAM)
{
    xtAfxData.UpdateSysMetrics();
    xtAfxData.LoadSysFonts();
    RecalcLayout();
    return Default();
}

// ---------------------------------------------------------------------------
// Bar state

namespace {
CString BarSection(LPCTSTR lpszProfileName, UINT nID)
{
    CString section;
    section.Format("%s-Bar%u", (lpszProfileName == NULL || *lpszProfileName == 0) ? "BarState" : lpszProfileName,
                   nID);
    return section;
}
}  // namespace

void CXTFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || m_hWnd == NULL)
        return;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar->m_hWnd == NULL)
            continue;
        CString section = BarSection(lpszProfileName, pBar->GetDlgCtrlID());
        pApp->WriteProfileInt(section, "Visible", (pBar->GetStyle() & WS_VISIBLE) ? 1 : 0);
        pApp->WriteProfileInt(section, "Side", (int)(pBar->GetBarStyle() & CBRS_ALIGN_ANY));
    }
}

void CXTFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || m_hWnd == NULL)
        return;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos != NULL;) {
        CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (pBar->m_hWnd == NULL)
            continue;
        CString section = BarSection(lpszProfileName, pBar->GetDlgCtrlID());
        int nVisible = (int)pApp->GetProfileInt(section, "Visible", -1);
        if (nVisible == -1)
            continue;  // never saved
        DWORD dwSide = (DWORD)pApp->GetProfileInt(section, "Side", 0) & CBRS_ALIGN_ANY;
        // One side only, and one the bar may take.
        if (dwSide != 0 && (dwSide & (dwSide - 1)) == 0 && (pBar->m_dwDockStyle & dwSide) != 0)
            pBar->SetBarStyle((pBar->GetBarStyle() & ~CBRS_ALIGN_ANY) | dwSide);
        ShowControlBar(pBar, nVisible != 0, FALSE);
    }
    RecalcLayout();
}

// ---------------------------------------------------------------------------
// Cool menus

CXTCoolMenu::CXTCoolMenu(BOOL) : m_pWnd(NULL) {}

CXTCoolMenu::~CXTCoolMenu() {}

void CXTCoolMenu::HookWindow(CWnd* pWnd)
{
    m_pWnd = pWnd;
}

BOOL CXTCoolMenu::LoadToolbars(const UINT* nIDToolBars, int nSize)
{
    BOOL bAll = TRUE;
    for (int i = 0; i < nSize; i++) {
        m_toolBars.Add(nIDToolBars[i]);
        bAll = bAll && AfxFindResourceHandle(MAKEINTRESOURCEA(nIDToolBars[i]), RT_TOOLBAR) != NULL;
    }
    return bAll;
}

void CXTCoolMenu::HideCommands(const UINT* pIDs, int nCount)
{
    for (int i = 0; i < nCount; i++)
        m_hidden.insert(pIDs[i]);
    // The menu shown now loses them at once; later menus as they are loaded.
    CXTFrameWnd* pFrame = dynamic_cast<CXTFrameWnd*>(m_pWnd);
    if (pFrame != NULL && pFrame->GetMenuBar() != NULL)
        XTRemoveHiddenCommands(pFrame->GetMenuBar()->GetHMenu(), m_hidden);
    if (m_pWnd != NULL && m_pWnd->m_hWnd != NULL)
        XTRemoveHiddenCommands(::GetMenu(m_pWnd->m_hWnd), m_hidden);
}

void CXTCoolMenu::OnInitMenuPopup(HMENU hMenu)
{
    XTRemoveHiddenCommands(hMenu, m_hidden);
}

CXTFrameImpl::CXTFrameImpl() : m_pCoolMenu(NULL) {}

CXTFrameImpl::~CXTFrameImpl()
{
    delete m_pCoolMenu;
}

void CXTFrameImpl::InstallCoolMenus(CFrameWnd* pFrame, const UINT* nIDToolBars, int nSize)
{
    if (m_pCoolMenu == NULL)
        m_pCoolMenu = new CXTCoolMenu(TRUE);
    m_pCoolMenu->HookWindow(pFrame);
    m_pCoolMenu->LoadToolbars(nIDToolBars, nSize);
}

// ---------------------------------------------------------------------------
// Window placement

CXTWindowPos::CXTWindowPos()
{
    ZeroMemory(static_cast<WINDOWPLACEMENT*>(this), sizeof(WINDOWPLACEMENT));
    length = sizeof(WINDOWPLACEMENT);
}

BOOL CXTWindowPos::SaveWindowPos(CWnd* pWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || pWnd == NULL || pWnd->m_hWnd == NULL)
        return FALSE;
    length = sizeof(WINDOWPLACEMENT);
    if (!::GetWindowPlacement(pWnd->m_hWnd, this))
        return FALSE;
    return pApp->WriteProfileBinary(lpszSection, lpszEntry, reinterpret_cast<LPBYTE>(static_cast<WINDOWPLACEMENT*>(this)),
                                    sizeof(WINDOWPLACEMENT));
}

BOOL CXTWindowPos::LoadWindowPos(CWnd* pWnd, LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || pWnd == NULL || pWnd->m_hWnd == NULL)
        return FALSE;
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    if (!pApp->GetProfileBinary(lpszSection, lpszEntry, &pData, &nBytes))
        return FALSE;
    BOOL bValid = nBytes == sizeof(WINDOWPLACEMENT);
    if (bValid)
        memcpy(static_cast<WINDOWPLACEMENT*>(this), pData, sizeof(WINDOWPLACEMENT));
    delete[] pData;
    if (!bValid)
        return FALSE;
    length = sizeof(WINDOWPLACEMENT);
    flags = 0;
    if (showCmd == SW_SHOWMINIMIZED || showCmd == SW_MINIMIZE || showCmd == SW_SHOWMINNOACTIVE)
        showCmd = SW_SHOWNORMAL;
    // A placement off today's screens (a monitor since removed) comes back on the
    // nearest one, keeping its size where it fits.
    CRect rc(rcNormalPosition);
    if (::MonitorFromRect(&rc, MONITOR_DEFAULTTONULL) == NULL) {
        MONITORINFO mi;
        mi.cbSize = sizeof mi;
        ::GetMonitorInfoA(::MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST), &mi);
        CRect work(mi.rcWork);
        int cx = std::min(rc.Width(), work.Width()), cy = std::min(rc.Height(), work.Height());
        rc.SetRect(work.left, work.top, work.left + cx, work.top + cy);
        rcNormalPosition = rc;
    }
    return ::SetWindowPlacement(pWnd->m_hWnd, this);
}
