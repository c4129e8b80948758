// Frame windows: the window around a document's views and its control bars
// (CFrameWnd), the creation context that tells a frame which view to make, and the
// multiple-document frames the class library's bases need (CMDIFrameWnd, CMDIChildWnd).
//
// A frame routes commands to its active view first (the view passes them on to its
// document), then to its own map, then to the application. Its menus are brought up
// to date by the menu update pass (AfxUpdateMenuPopup) each time a pop-up opens;
// its bars at idle time (WM_IDLEUPDATECMDUI). Docked bars are laid out around the
// client view by RecalcLayout; bars never float.
#pragma once
#include "afx/window.h"
#include "afx/menus.h"
#include "afx/collections.h"
#include "afx/gdi_geometry.h"

class CView;
class CDocument;
class CDocTemplate;
class CControlBar;
class CMDIChildWnd;

// Frame styles in the window style's low word (which top-level windows leave free).
#define FWS_ADDTOTITLE 0x00008000L   // the title shows the active document's name
#define FWS_PREFIXTITLE 0x00004000L  // document name before the application's name
#define FWS_SNAPTOBARS 0x00002000L

// The style of views made by a frame: a visible child with a border-less edge.
// Ids of the MDI children's entries in the Window menu.
#define AFX_IDM_FIRST_MDICHILD 0xFF00

#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

// What a frame needs to make its view: which view class, for which document.
struct AFX_API CCreateContext {
    CCreateContext() : m_pNewViewClass(NULL), m_pCurrentDoc(NULL), m_pNewDocTemplate(NULL), m_pLastView(NULL),
                       m_pCurrentFrame(NULL) {}
    CRuntimeClass* m_pNewViewClass;
    CDocument* m_pCurrentDoc;        // the view joins this document
    CDocTemplate* m_pNewDocTemplate;
    CView* m_pLastView;
    CFrameWnd* m_pCurrentFrame;
};

// WM_SIZEPARENT's lParam: the bars take their room from rect, in Z order.
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;       // NULL while only asking for the sizes
    RECT rect;       // the room that is left
    SIZE sizeTotal;  // the room the bars took
    BOOL bStretch;   // bars stretch across the whole side
};

// Runs the update handlers of pTarget for every item of pPopup: separators and
// system commands (0xF000 and up) are skipped; a pop-up item follows the state of
// its own first item; with bAutoMenuEnable an item no handler claims is disabled.
// Handlers may insert or delete items (and move m_nIndex/m_nIndexMax); the walk
// goes on after the item it last updated. Frames run it from WM_INITMENUPOPUP;
// a window that tracks a context menu with itself as owner runs it the same way.
AFX_API void AfxUpdateMenuPopup(CMenu* pPopup, CCmdTarget* pTarget, BOOL bAutoMenuEnable);

class AFX_API CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
    CFrameWnd();
    virtual ~CFrameWnd();

    static const CRect rectDefault;  // "let the system place it"

    BOOL m_bAutoMenuEnable;      // menu items that no handler claims are disabled
    UINT m_nIDHelp;              // the resource id the frame was loaded from
    CString m_strTitle;          // the frame's own part of its title
    HMENU m_hMenuDefault;        // the menu the frame was created with
    HACCEL m_hAccelTable;        // translated in PreTranslateMessage
    BOOL (PASCAL* m_lpfnCloseProc)(CFrameWnd* pFrameWnd);  // asked first on WM_CLOSE
    UINT m_nIDTracking;          // the command whose prompt the status bar shows
    UINT m_nIDLastMessage;
    CPtrList m_listControlBars;  // the frame's bars (CControlBar*), in docking order
    DWORD m_dwDockStyle;         // sides on which bars may dock (CBRS_ALIGN_*)
    int m_nWindow;               // number of this frame among the document's frames, or -1

    // ---- creation
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CWnd* pParentWnd = NULL, LPCTSTR lpszMenuName = NULL, DWORD dwExStyle = 0,
                        CCreateContext* pContext = NULL);
    // Menu, accelerators, icon and title (the string's part before the first line
    // break) all come from the one resource id.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);
    // A registered window class with the icon nIDResource (the default icon when missing).
    LPCTSTR GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource);
    // Makes the context's view as child nID of the frame; NULL on failure.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // Activates the first view, sends WM_INITIALUPDATE to every descendant, shows the frame.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

    // ---- views and documents
    CView* GetActiveView() const { return m_pViewActive; }
    // Calls OnActivateView on the view that loses and the view that gains the place
    // (when bNotify); NULL leaves the frame without an active view.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame() { return this; }
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    CString GetTitle() const { return m_strTitle; }

    // ---- bars and layout
    // Places the visible docked bars (in docking order) and gives the rest to the view.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void EnableDocking(DWORD dwDockStyle);
    // Docks the bar on its side (nDockBarID AFX_IDW_DOCKBAR_*, or 0 for the first
    // side both allow); lpRect is accepted and ignored, as bars do not float.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    virtual void BeginModalState();
    virtual void EndModalState();
    BOOL InModalState() const { return m_cModalStack > 0; }
    // Work left for the next idle time.
    void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
    void DelayRecalcLayout(BOOL bNotify = TRUE) { m_nIdleFlags |= (idleLayout | (bNotify ? idleNotify : 0)); }

    // ---- status texts
    // The prompt of command nID: its string's part before the first line break.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    // Shows a text (or the prompt of nID) in the status bar's first pane.
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    CWnd* GetMessageBar();

    // ---- overridables
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    virtual BOOL IsFrameWnd() const override { return TRUE; }
    virtual void PostNcDestroy() override;

    afx_msg void OnContextHelp();
    afx_msg void OnHelpFinder();
    afx_msg void OnHelp();

protected:
    CView* m_pViewActive;
    int m_cModalStack;
    BOOL m_bInRecalcLayout;
    UINT m_nIdleFlags;
    BOOL OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg LRESULT OnMenuSelectMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);
    DECLARE_MESSAGE_MAP()

    friend class CView;
};

// ---------------------------------------------------------------------------
// Multiple-document frames: a main frame with an MDI client, and child frames
// that bring their own shared menu and accelerators.

class AFX_API CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    HWND m_hWndMDIClient;

    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL CreateClient(LPCREATESTRUCT lpcs, CMenu* pWindowMenu);
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = NULL) const;
    void MDIActivate(CWnd* pWndActivate);
    virtual CFrameWnd* GetActiveFrame() override;
    virtual CDocument* GetActiveDocument() override;
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void RecalcLayout(BOOL bNotify = TRUE) override;
};

class AFX_API CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    HMENU m_hMenuShared;  // the menu the main frame shows while this child is active
    // (m_hAccelTable, inherited, holds the child's accelerators)

    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CMDIFrameWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy();
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual BOOL DestroyWindow() override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
