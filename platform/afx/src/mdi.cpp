// Multiple-document frames: the main frame owns an MDI client window, child
// frames are made through it and bring their own menu and accelerators.
#include "afx/frames.h"
#include "afx/docview.h"
#include "afx/app.h"

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(NULL) {}

// The base call creates the window, and OnCreateClient runs inside it. The default menu is
// therefore stored here only after the client has been made.
BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    CMenu* pMenu = NULL;
    // During creation LoadFrame has not stored the menu yet, so it is taken from the creation
    // record.
    if (m_hMenuDefault == NULL && lpcs->hMenu != NULL)
        m_hMenuDefault = lpcs->hMenu;
    if (m_hMenuDefault != NULL) {
        // The window list goes into the pop-up before the last one (as Window usually is).
        int nCount = ::GetMenuItemCount(m_hMenuDefault);
        // With File, Edit, View, Window and Help the count is 5 and index 3 is Window. A menu with
        // fewer than two entries uses index 0.
        pMenu = CMenu::FromHandle(::GetSubMenu(m_hMenuDefault, nCount >= 2 ? nCount - 2 : 0));
    }
    return CreateClient(lpcs, pMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    CLIENTCREATESTRUCT ccs;
    ccs.hWindowMenu = pWindowMenu->GetSafeHmenu();
    // Children are numbered upwards from this value, and the window list uses the same numbers as
    // commands, so they must not overlap other command IDs.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    // Created with no size, since the frame's layout places it later; the pane ID is how the
    // layout finds it. MDIS_ALLCHILDSTYLES lets children keep the styles they ask for.
    m_hWndMDIClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", NULL,
                                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VSCROLL |
                                            WS_HSCROLL | MDIS_ALLCHILDSTYLES,
                                        0, 0, 0, 0, m_hWnd, reinterpret_cast<HMENU>((UINT_PTR)AFX_IDW_PANE_FIRST),
                                        AfxGetInstanceHandle(), &ccs);
    return m_hWndMDIClient != NULL;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    HWND hWnd = reinterpret_cast<HWND>(::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)pbMaximized));
    // Only a window with a permanent object of class CMDIChildWnd counts; otherwise, or with no
    // child open, the result is NULL and callers must check for it.
    return DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hWnd));
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pWndActivate->GetSafeHwnd(), 0);
}

// Falls back to the main frame itself, so callers get a frame even when no child is open.
CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActive = MDIGetActive();
    if (pActive != NULL)
        return pActive;
    return this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* pActive = MDIGetActive();
    return pActive != NULL ? pActive->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child (with its view and document) first.
    CMDIChildWnd* pActive = MDIGetActive();
    if (pActive != NULL && pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // The child's accelerators are tried before the main frame's, so a key defined in both acts as
    // the child's. Both send their command to the main window, where OnCmdMsg offers it to the
    // child first. Last come the MDI keys such as Ctrl+F4 and Ctrl+F6.
    CMDIChildWnd* pActive = MDIGetActive();
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        if (pActive != NULL && pActive->m_hAccelTable != NULL &&
            ::TranslateAcceleratorA(m_hWnd, pActive->m_hAccelTable, pMsg))
            return TRUE;
        if (m_hAccelTable != NULL && ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg))
            return TRUE;
        if (pActive != NULL && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An MDI frame must use this in place of DefWindowProc; it handles picks from the window list
    // and passes activation and focus on to the client.
    return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify)
{
    CFrameWnd::RecalcLayout(bNotify);  // the MDI client is the frame's pane
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() : m_hMenuShared(NULL) {}

// An MDI child is not created directly: the MDI client makes the window when it gets WM_MDICREATE.
// The values go first into a CREATESTRUCT that PreCreateWindow may change, then into the MDI
// record that is sent.
BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // Without a parent the application's main window is used, provided it is an MDI frame.
    if (pParentWnd == NULL)
        pParentWnd = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    if (pParentWnd == NULL || pParentWnd->m_hWndMDIClient == NULL)
        return FALSE;
    CREATESTRUCT cs;
    ZeroMemory(&cs, sizeof cs);
    cs.style = dwStyle & ~WS_MAXIMIZE;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hInstance = AfxGetInstanceHandle();
    // A refusal ends like a destroyed window, with PostNcDestroy, so the frame can clean up after
    // itself. Callers should not touch the object after FALSE.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    m_strTitle = lpszWindowName;

    MDICREATESTRUCTA mcs;
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // The window starts hidden and at normal size. It is shown further down as dwStyle asks, once
    // its contents have been built.
    mcs.style = cs.style & ~(WS_MAXIMIZE | WS_VISIBLE);
    mcs.lParam = (LPARAM)pContext;

    // The client creates the window inside SendMessage, so the hook has to be in place beforehand
    // to tie the new handle to this object in time for WM_CREATE.
    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessageA(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs));
    // PostNcDestroy may delete the frame, so only locals and arguments are used from here on.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    if (hWnd == NULL)
        return FALSE;
    if (dwStyle & WS_VISIBLE) {
        ::ShowWindow(hWnd, (dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
        ::SendMessageA(pParentWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFullString;
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFullString, 0);
    // The child's menu and accelerators are its template's, shown by the main frame.
    if (pContext != NULL) {
        CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pContext->m_pNewDocTemplate);
        if (pTemplate != NULL) {
            m_hMenuShared = pTemplate->m_hMenuShared;
            m_hAccelTable = pTemplate->m_hAccelTable;
        }
    }
    // Create assigns its title argument to m_strTitle, so it gets a copy and not a pointer into
    // the string being changed.
    CString strTitle = m_strTitle;
    // A pParentWnd that is NULL or no MDI frame arrives as NULL, and Create then looks for the
    // main window.
    if (!Create(GetIconWndClass(dwDefaultStyle, nIDResource), strTitle, dwDefaultStyle, rectDefault,
                DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd), pContext))
        return FALSE;
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The creation context travels in the MDI creation record.
    MDICREATESTRUCTA* pMcs = static_cast<MDICREATESTRUCTA*>(lpcs->lpCreateParams);
    // For an MDI child lpCreateParams points to the record sent by Create, and the context is in
    // its lParam.
    CCreateContext* pContext = pMcs != NULL ? reinterpret_cast<CCreateContext*>(pMcs->lParam) : NULL;
    return OnCreateHelper(lpcs, pContext) ? 0 : -1;
}

void CMDIChildWnd::OnDestroy() { CFrameWnd::OnDestroy(); }

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // The frame is two levels up: the child's parent is the MDI client, and the client's parent is
    // the frame.
    HWND hWndClient = ::GetParent(m_hWnd);
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(::GetParent(hWndClient)));
}

void CMDIChildWnd::MDIActivate()
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame != NULL)
        pFrame->MDIActivate(this);
}

// The client must do the destroying so that it can activate another child and update the window
// list.
void CMDIChildWnd::MDIDestroy() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIDESTROY, (WPARAM)m_hWnd, 0); }

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    // The object may be gone once this returns, so no member is used afterwards.
    MDIDestroy();
    return TRUE;
}

// The child's accelerators are not tried here, because the main frame translates them with its own
// window as the target.
BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // MDI children need this default procedure for maximizing, activation and the menu keys;
    // DefWindowProc knows nothing of the client.
    return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}
