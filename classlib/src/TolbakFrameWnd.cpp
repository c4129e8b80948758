/*
 * Gives three kinds of frame window, plain, MDI child and MDI main, the same behaviour through a
 * shared interface class. A frame is put on the application's list when created and taken off when
 * destroyed. Closing takes two steps: TolbakHandleClose asks the frame's close procedure and runs
 * the hook, then TolbakAfterHooks goes on to TolbakOnCloseAfter, which closes the application, the
 * document or just the frame. The MDI child can also live as a top-level window, and then takes
 * the CFrameWnd paths in place of the MDI ones.
 */
#include "tolbak/TolbakFrameWnd.h"

// ---------------------------------------------------------------------------
// What the three frame kinds share.

CTolbakFrameWndInterface::~CTolbakFrameWndInterface() {}

CFrameWnd* CTolbakFrameWndInterface::TolbakGetFrameWnd()
{
    // The interface does not derive from CFrameWnd, so this casts across to the other base of the
    // complete object. It gives null if that object is no frame.
    return dynamic_cast<CFrameWnd*>(this);
}

static CTolbakApp* TolbakApp()
{
    return dynamic_cast<CTolbakApp*>(AfxGetApp());
}

int CTolbakFrameWndInterface::TolbakOnCreate(LPCREATESTRUCT)
{
    // Under an application object of another class the frame works without being listed.
    if (CTolbakApp* app = TolbakApp())
        app->AddFrame(TolbakGetFrameWnd());
    return 0;
}

void CTolbakFrameWndInterface::TolbakOnDestroy()
{
    if (CTolbakApp* app = TolbakApp())
        app->RemoveFrame(TolbakGetFrameWnd());
}

void CTolbakFrameWndInterface::TolbakOnClose() {}

void CTolbakFrameWndInterface::TolbakHandleClose()
{
    CFrameWnd* frame = TolbakGetFrameWnd();
    // A close procedure that returns zero refuses the close. The answer is stored for
    // TolbakAfterHooks, which runs later for the same message.
    m_bCloseRefused = frame->m_lpfnCloseProc && !(*frame->m_lpfnCloseProc)(frame);
    if (!m_bCloseRefused)
        TolbakOnClose();
}

void CTolbakFrameWndInterface::TolbakAfterHooks(UINT message)
{
    if (message != WM_CLOSE)
        return;
    if (m_bCloseRefused)
    {
        // The refusal holds for one WM_CLOSE only; without this reset the next one would be
        // ignored as well.
        m_bCloseRefused = false;
        return;
    }
    TolbakOnCloseAfter();
}

static bool EveryViewIn(CDocument* document, CFrameWnd* frame)
{
    POSITION position = document->GetFirstViewPosition();
    while (position)
        if (document->GetNextView(position)->GetParentFrame() != frame)
            return false;
    return true;
}

// Counts the visible frames that remain once this one is gone. Listed children of the frame go
// down with it: with one visible child and one other visible top-level frame the count is 2 - 1 =
// 1.
int CTolbakFrameWndInterface::VisibleFramesAfter(CTolbakApp* app, CFrameWnd* frame)
{
    int count = app->GetVisibleFrameCountExcept(frame);
    CBaseArray<CWnd*, CWnd*>& frames = app->GetWndArray();
    for (int i = 0; i < frames.GetSize(); ++i)
    {
        CWnd* listed = *frames.ElementAt(i);
        if (listed && listed != frame && ::IsWindowVisible(listed->m_hWnd) && ::IsChild(frame->m_hWnd, listed->m_hWnd))
            --count;
    }
    return count;
}

void CTolbakFrameWndInterface::TolbakOnCloseAfter()
{
    CFrameWnd* frame = TolbakGetFrameWnd();
    CDocument* document = frame->GetActiveDocument();
    // CanCloseFrame may ask the user about unsaved changes, and a cancel there leaves everything
    // open.
    if (document && !document->CanCloseFrame(frame))
        return;

    CTolbakApp* app = TolbakApp();
    // Closing the main frame ends the application only if no other listed frame would stay
    // visible.
    if (app && app->m_pMainWnd == frame && VisibleFramesAfter(app, frame) <= 0)
    {
        // With an active document the question was already put above; without one, all open
        // documents are asked about.
        if (!document && !app->SaveAllModified())
            return;
        app->HideApplication();
        app->CloseAllDocuments(FALSE);
        if (!AfxOleCanExitApp())
        {
            // OLE clients still hold objects, so the application stays alive, hidden and no longer
            // under user control.
            AfxOleSetUserCtrl(FALSE);
            return;
        }
        // In a DLL the message loop belongs to the host and must not be told to quit.
        if (!AfxGetModuleState()->m_bDLL && app->GetVisibleFrameCount() <= 0)
        {
            ::PostThreadMessageA(app->m_nThreadID, WM_QUIT, 0, 0);
            return;
        }
    }

    if (document && document->m_bAutoDelete)
    {
        if (EveryViewIn(document, frame))
        {
            // Closing the document also destroys its frames, this one included, so frame is not
            // touched afterwards.
            document->OnCloseDocument();
            return;
        }
        // Views in other frames keep the document open, so only this frame is closed.
        document->PreCloseFrame(frame);
    }
    frame->DestroyWindow();
}

static void SetDefaultIcon(CWnd* frame, UINT resourceId, WPARAM kind, int size)
{
    if (frame->SendMessage(WM_GETICON, kind, 0))
        return;   // an icon of this size is kept
    LPCSTR name = MAKEINTRESOURCEA(resourceId);
    HINSTANCE module = AfxFindResourceHandle(name, RT_GROUP_ICON);
    // LR_SHARED leaves the icon in the care of the system, so nobody has to destroy it.
    HICON icon = (HICON)LoadImageA(module, name, IMAGE_ICON, size, size, LR_SHARED);
    if (icon)
        frame->SendMessage(WM_SETICON, kind, (LPARAM)icon);
}

void CTolbakFrameWndInterface::TolbakSetDefaultIcons(CWnd* frame, UINT resourceId)
{
    SetDefaultIcon(frame, resourceId, ICON_SMALL, 16);
    SetDefaultIcon(frame, resourceId, ICON_BIG, 32);
}

bool CTolbakFrameWndInterface::TolbakPosLoadFrame(UINT resourceId, DWORD, CWnd*, CCreateContext*)
{
    TolbakSetDefaultIcons(TolbakGetFrameWnd(), resourceId);
    return true;
}

// ---------------------------------------------------------------------------
// CTolbakFrameWnd

IMPLEMENT_DYNCREATE(CTolbakFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CTolbakFrameWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_NCDESTROY()
    ON_MESSAGE(TOLBAK_APPM_LANGUAGE, OnAppLanguage)
END_MESSAGE_MAP()

CTolbakFrameWnd::CTolbakFrameWnd() {}

// ---------------------------------------------------------------------------
// CTolbakMDIChildWnd

IMPLEMENT_DYNCREATE(CTolbakMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CTolbakMDIChildWnd, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_NCDESTROY()
    ON_MESSAGE(TOLBAK_APPM_LANGUAGE, OnAppLanguage)
END_MESSAGE_MAP()

CTolbakMDIChildWnd::CTolbakMDIChildWnd() {}

bool CTolbakMDIChildWnd::HasParentWindow() const
{
    // Also false before the window exists and after it is gone.
    return m_hWnd && ::GetParent(m_hWnd) != NULL;
}

BOOL CTolbakMDIChildWnd::LoadFrame(UINT resourceId, DWORD defaultStyle, CWnd* parent, CCreateContext* context)
{
    m_nIDHelp = resourceId;
    const DWORD style = defaultStyle | WS_CHILD;
    if (context)
        if (CMultiDocTemplate* multi = DYNAMIC_DOWNCAST(CMultiDocTemplate, context->m_pNewDocTemplate))
        {
            // The menu and accelerators belong to the document template and are shared by its
            // frames, so they are borrowed here and not loaded again.
            m_hMenuShared = multi->m_hMenuShared;
            m_hAccelTable = multi->m_hAccelTable;
        }
    CString title, names;
    // The string resource holds several fields split by line feeds, the first being the title:
    // "Editor\nDoc" gives "Editor".
    if (names.LoadString(resourceId))
        AfxExtractSubString(title, names, 0, '\n');
    if (!Create(GetIconWndClass(style, resourceId), title, style, rectDefault, (CMDIFrameWnd*)parent, context))
        return FALSE;
    // Icons are set by messages to the window, so this has to follow Create.
    TolbakSetDefaultIcons(this, resourceId);
    return TRUE;
}

LRESULT CTolbakMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A top-level child has no MDI client to ask.
    if (!HasParentWindow())
        return CFrameWnd::DefWindowProc(message, wParam, lParam);
    return CMDIChildWnd::DefWindowProc(message, wParam, lParam);
}

BOOL CTolbakMDIChildWnd::DestroyWindow()
{
    // The MDI version destroys a child through its MDI client, which a top-level window does not
    // have.
    if (!HasParentWindow())
        return CWnd::DestroyWindow();
    return CMDIChildWnd::DestroyWindow();
}

int CTolbakMDIChildWnd::OnCreate(LPCREATESTRUCT createStruct)
{
    // The base class is chosen by the parent passed at creation, so that a child without one skips
    // the MDI setup.
    const int created = createStruct->hwndParent ? CMDIChildWnd::OnCreate(createStruct)
                                                 : CFrameWnd::OnCreate(createStruct);
    if (created == -1)
        return -1;
    return TolbakOnCreate(createStruct) == -1 ? -1 : 0;
}

void CTolbakMDIChildWnd::OnDestroy()
{
    // Leaves the application's list first, so that the list no longer holds this frame while the
    // base class tears it down.
    TolbakOnDestroy();
    if (HasParentWindow())
        CMDIChildWnd::OnDestroy();
    else
        CFrameWnd::OnDestroy();
}

// ---------------------------------------------------------------------------
// CTolbakMDIFrameWnd

IMPLEMENT_DYNCREATE(CTolbakMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CTolbakMDIFrameWnd, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_NCDESTROY()
    ON_MESSAGE(TOLBAK_APPM_LANGUAGE, OnAppLanguage)
END_MESSAGE_MAP()

CTolbakMDIFrameWnd::CTolbakMDIFrameWnd() {}

// ---------------------------------------------------------------------------

CPushRoutingFrame::CPushRoutingFrame(CFrameWnd* frame) : m_pThreadState(AfxGetThreadState())
{
    // The previous routing frame is kept for the destructor to put back, so nested objects must
    // end in the reverse order of their creation.
    m_pOldRoutingFrame = m_pThreadState->m_pRoutingFrame;
    m_pThreadState->m_pRoutingFrame = frame;
}

CPushRoutingFrame::~CPushRoutingFrame()
{
    m_pThreadState->m_pRoutingFrame = m_pOldRoutingFrame;
}

CPushRoutingFrame& CPushRoutingFrame::operator=(const CPushRoutingFrame& other)
{
    m_pOldRoutingFrame = other.m_pOldRoutingFrame;
    m_pThreadState = other.m_pThreadState;
    return *this;
}

// Returns the first MDI main frame in list order, or NULL if none is listed.
CMDIFrameWnd* CTolbakWndArray::GetMDIFrame()
{
    for (int i = 0; i < m_arWnds.GetSize(); ++i)
    {
        CWnd* window = *m_arWnds.ElementAt(i);
        if (window && window->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
            return (CMDIFrameWnd*)window;
    }
    return NULL;
}
