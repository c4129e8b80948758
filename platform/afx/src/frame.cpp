// CFrameWnd: creation from one resource id, the client view, the active view,
// command routing, accelerators and closing.
#include "afx/frames.h"
#include "afx/docview.h"
#include "afx/app.h"
#include "afx/gdi.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// The two bar commands share one pair of handlers, which tell the status bar from the toolbar by
// the id. The three key indicators share an update handler in the same way. Tool tip requests are
// taken in both the ANSI and the wide form, for ids 0 to 0xFFFF.
BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_MENUSELECT, OnMenuSelectMsg)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_HELP_FINDER, OnHelpFinder)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd()
    : m_bAutoMenuEnable(TRUE), m_nIDHelp(0), m_hMenuDefault(NULL), m_hAccelTable(NULL), m_lpfnCloseProc(NULL),
      m_nIDTracking(0), m_nIDLastMessage(0), m_dwDockStyle(0), m_nWindow(-1), m_pViewActive(NULL),
      m_cModalStack(0), m_bInRecalcLayout(FALSE), m_nIdleFlags(0)
{
}

CFrameWnd::~CFrameWnd()
{
    // Accelerator tables loaded from resources need no freeing.
}

// ---------------------------------------------------------------------------
// Creation

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Applies only when the caller named no class; LoadFrame has already chosen one with the icon
    // of its resource.
    if (cs.lpszClass == NULL)
        cs.lpszClass = GetIconWndClass(cs.style, m_nIDHelp);
    // Create stores the window name in m_strTitle before the window is made, so an empty title
    // here means that none was given, and the application's name takes its place.
    if ((cs.style & FWS_ADDTOTITLE) && AfxGetApp() != NULL && m_strTitle.IsEmpty())
        m_strTitle = AfxGetApp()->m_pszAppName;
    return TRUE;
}

// Registers a window class with the icon of the given id, so frames with different icons get
// different classes. With id 0 no icon is looked up and the class gets none. The style argument is
// not used.
LPCTSTR CFrameWnd::GetIconWndClass(DWORD, UINT nIDResource)
{
    HICON hIcon = NULL;
    if (nIDResource != 0) {
        HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDResource), RT_GROUP_ICON);
        hIcon = ::LoadIconA(hInst, MAKEINTRESOURCEA(nIDResource));
    }
    // Windows expects a system colour given as a class brush to be its index plus one.
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                               hIcon);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = NULL;
    if (lpszMenuName != NULL) {
        HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, RT_MENU);
        hMenu = ::LoadMenuA(hInst, lpszMenuName);
        // A menu that was asked for but can't be loaded fails the call before any window exists.
        if (hMenu == NULL)
            return FALSE;
    }
    // Must be set before CreateEx, because PreCreateWindow looks at m_strTitle while the window is
    // being made.
    m_strTitle = lpszWindowName;
    // The context travels as the creation parameter, and OnCreate takes it out of lpCreateParams
    // again.
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), hMenu, (LPVOID)pContext)) {
        if (hMenu != NULL)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    // A table that is already loaded is kept, and the second call returns FALSE.
    if (m_hAccelTable != NULL)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR);
    m_hAccelTable = ::LoadAcceleratorsA(hInst, lpszResourceName);
    return m_hAccelTable != NULL;
}

// One id serves for the title string, the icon, the menu, the accelerators and the help id. The
// title, menu and accelerators may be absent; only a failure in Create makes this return FALSE.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFullString;
    // The first part of the resource string is the frame's title. Without such a string,
    // m_strTitle keeps what it had.
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFullString, 0);

    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    // A frame without a menu of its id (a help window's, say) is made without one.
    LPCTSTR lpszId = MAKEINTRESOURCEA(nIDResource);
    LPCTSTR lpszMenu = ::FindResourceA(AfxFindResourceHandle(lpszId, RT_MENU), lpszId, RT_MENU) != NULL ? lpszId : NULL;
    // Create assigns its name argument to m_strTitle, so it is given a separate copy and not a
    // pointer into the string being replaced.
    CString strTitle = m_strTitle;
    // On failure nothing more of the object is touched: if the window got as far as being
    // destroyed, PostNcDestroy has already deleted the frame.
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd, lpszMenu, 0, pContext))
        return FALSE;
    m_strTitle = strTitle;
    m_hMenuDefault = ::GetMenu(m_hWnd);
    // The result is ignored on purpose of the flow: without a table m_hAccelTable stays NULL, and
    // PreTranslateMessage skips the translation.
    LoadAccelTable(lpszId);
    // With a context, the initial update is left to InitialUpdateFrame.
    if (pContext == NULL)  // a frame without a document: its views are ready now
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    // Returning -1 from WM_CREATE makes Windows destroy the window, so a client view that can't be
    // made also fails Create and LoadFrame.
    return OnCreateHelper(lpcs, pContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return FALSE;
    if (!OnCreateClient(lpcs, pContext))
        return FALSE;
    // The view takes the client area now; bars that a derived OnCreate makes afterwards
    // ask for a new layout at idle time.
    RecalcLayout();
    return TRUE;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Without a context or a view class the frame is still created, with an empty client area.
    if (pContext != NULL && pContext->m_pNewViewClass != NULL)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != NULL;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    // The class in the context must derive from CWnd, since the cast isn't checked. The view gets
    // an empty rectangle because RecalcLayout sizes it afterwards.
    CWnd* pView = static_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (pView == NULL)
        return NULL;
    if (!pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return NULL;  // a view that failed to be created deleted itself (PostNcDestroy)
    // A view with its own sunken edge would show a double border inside the frame's, so the frame
    // gives its edge up. SWP_FRAMECHANGED makes Windows apply the new style.
    if (pView->GetExStyle() & WS_EX_CLIENTEDGE)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

// The order matters: the first pane becomes the active view silently, all descendants get their
// initial update, the frame is shown, and only then does the view hear that it is active. So a
// view is filled before it is activated. The title comes last, when the active document is known.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // Stays NULL when the frame already had an active view, which then isn't told a second time
    // further down.
    CView* pView = NULL;
    if (GetActiveView() == NULL) {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        // Gives NULL when the pane is missing or isn't a CView; the frame then goes on without an
        // active view.
        pView = DYNAMIC_DOWNCAST(CView, pWnd);
        if (pView != NULL)
            SetActiveView(pView, FALSE);
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (bMakeVisible) {
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL && pApp->m_pMainWnd == this) {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;  // the command line's show state is for the first frame only
        }
        ActivateFrame(nCmdShow);
        if (pView != NULL)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc != NULL)
        OnUpdateFrameTitle(TRUE);
}

// -1 lets the frame choose: a hidden one is shown normally and a minimized one restored. A frame
// that is visible and not minimized keeps -1, so it is neither shown again nor brought to the top.
void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        BringWindowToTop();
    }
}

// ---------------------------------------------------------------------------
// Views, documents and titles

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    // Choosing the view that is already active sends no notifications.
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = NULL;  // no view is active while the old one hears of it
    if (bNotify && pViewOld != NULL)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    // Set before the new view is notified, so that GetActiveView gives the new view during its
    // OnActivateView. With bNotify FALSE the views hear nothing, and the caller must tell them
    // itself, as InitialUpdateFrame does.
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew != NULL)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

// The document is reached only through the active view, so a frame without one reports NULL.
CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != NULL ? pView->GetDocument() : NULL;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Without FWS_ADDTOTITLE the window text is left exactly as it was set.
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != NULL)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(NULL);
}

// For a frame titled "Editor", a document "Notes" and window number 2, the prefix style gives
// "Notes:2 - Editor" and the other style "Editor - Notes". The number appears only in the prefix
// style and only above 0, so the initial -1 shows none. Without a document name the frame's title
// stands alone.
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strText;
    if (lpszDocName == NULL || *lpszDocName == '\0') {
        strText = m_strTitle;
    } else if (GetStyle() & FWS_PREFIXTITLE) {
        strText = lpszDocName;
        if (m_nWindow > 0) {
            CString strNumber;
            strNumber.Format(":%d", m_nWindow);
            strText += strNumber;
        }
        strText += " - ";
        strText += m_strTitle;
    } else {
        strText = m_strTitle;
        strText += " - ";
        strText += lpszDocName;
    }
    // The text is set only when it differs, which spares the caption a needless redraw.
    CString strOld;
    GetWindowText(strOld);
    if (strOld != strText)
        SetWindowText(strText);
}

// ---------------------------------------------------------------------------
// Routing and keyboard

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Routing can nest, so the previous routing frame is remembered and put back at the end
    // instead of being set to NULL.
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    CFrameWnd* pOldFrame = pState->m_pRoutingFrame;
    pState->m_pRoutingFrame = this;
    BOOL bHandled = FALSE;
    // The active view (and through it the document) first, then the frame, then the application.
    CView* pView = GetActiveView();
    // The first target that handles the command ends the search, so a view can override a command
    // of the frame, and the frame one of the application.
    if (pView != NULL && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        bHandled = TRUE;
    else if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        bHandled = TRUE;
    else {
        CWinApp* pApp = AfxGetApp();
        bHandled = pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    pState->m_pRoutingFrame = pOldFrame;
    return bHandled;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages are tried. TRUE says the key has become a command, so the message
    // must not be dispatched as well.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != NULL &&
        ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame passes the focus on, so that typing reaches the active view. The handle is checked
    // because the view object may exist without a window.
    if (m_pViewActive != NULL && m_pViewActive->m_hWnd != NULL)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

// ---------------------------------------------------------------------------
// Closing and destruction

void CFrameWnd::OnClose()
{
    // The close procedure is asked first and can keep the frame open by returning FALSE.
    if (m_lpfnCloseProc != NULL && !(*m_lpfnCloseProc)(this))
        return;
    CDocument* pDocument = GetActiveDocument();
    // The document is asked before anything is closed, so a refusal leaves everything as it was.
    if (pDocument != NULL && !pDocument->CanCloseFrame(this))
        return;  // the user kept it
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this) {
        // The main frame takes every document with it.
        if (pDocument == NULL && !pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        if (m_hWnd != NULL && pApp->m_pMainWnd == this)
            DestroyWindow();  // no document closed it
        return;
    }
    if (pDocument != NULL && pDocument->m_bAutoDelete) {
        // The last frame of a document closes the document (and with it this frame).
        BOOL bOtherFrame = FALSE;
        // Looks for a view of this document in another frame. With two frames on one document,
        // closing the first finds the second's view, so only this window goes and the document
        // stays open. GetNextView moves pos on, and it becomes NULL after the last view.
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos != NULL && !bOtherFrame) {
            CView* pView = pDocument->GetNextView(pos);
            bOtherFrame = pView->GetParentFrame() != this;
        }
        if (!bOtherFrame) {
            // Return at once: the frame goes with the document, so its members must not be used
            // after this call.
            pDocument->OnCloseDocument();
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    // Reached when the document lives on, because another frame shows it or it doesn't delete
    // itself, and when the frame has no document.
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // Views and bars are children: they go with the window. The frame forgets its view first.
    m_pViewActive = NULL;
    CWnd::OnDestroy();
}

// The frame deletes itself after its window's last message. It must therefore be created with new,
// and no pointer to it may be used once the window is destroyed.
void CFrameWnd::PostNcDestroy() { delete this; }

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The view covers the client area; only an empty frame paints its background.
    if (m_pViewActive != NULL)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

// Calls nest, and only the first one disables the window. After two calls the count is 2, and the
// window is enabled again by the second EndModalState.
void CFrameWnd::BeginModalState()
{
    if (m_cModalStack++ == 0)
        EnableWindow(FALSE);
}

void CFrameWnd::EndModalState()
{
    // The test for a count above 0 lets an extra call pass without effect; otherwise the count
    // would turn negative and the next BeginModalState would not disable the window.
    if (m_cModalStack > 0 && --m_cModalStack == 0)
        EnableWindow(TRUE);
}

// ---------------------------------------------------------------------------
// Help commands: the application's help file.

void CFrameWnd::OnHelp()
{
    // Without an application object the help command does nothing.
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        pApp->OnHelp();
}

// The help finder and context help take the same path as plain help, so a change to OnHelp affects
// all three commands.
void CFrameWnd::OnHelpFinder() { OnHelp(); }
void CFrameWnd::OnContextHelp() { OnHelp(); }
