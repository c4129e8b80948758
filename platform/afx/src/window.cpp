// CWnd core: handle maps, creation through the thread's creation hook, subclassing,
// the framework window procedure and destruction.
#include "afx/window.h"
#include "afx/exceptions.h"
#include "afx/app.h"
#include "window_internal.h"
#include "gdi_handle_map.h"

// Window procedures installed with the W setter receive W messages and must pass
// them on unchanged; this private flag remembers which setter was used.
#define WF_UNICODE_PROC 0x8000

namespace {

void ReleaseTemporaryWnd(CWnd* pWnd)
{
    pWnd->m_hWnd = NULL;  // the window belongs to someone else
    delete pWnd;
}

// The permanent map is shared by all threads (a window may be used from any of
// them); temporary wrappers belong to the thread that asked for them.
CGdiHandleMap<CWnd, HWND>& WndMap()
{
    static CGdiHandleMap<CWnd, HWND> map(ReleaseTemporaryWnd);
    return map;
}

CWnd* MakeWnd() { return new CWnd; }

WNDPROC SetWndProc(HWND hWnd, WNDPROC pfn, BOOL bUnicode)
{
    return bUnicode ? reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)pfn))
                    : reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)pfn));
}

WNDPROC GetWndProc(HWND hWnd)
{
    return ::IsWindowUnicode(hWnd) ? reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC))
                                   : reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
}

// Puts AfxWndProc in front of the window's procedure, in the window's own A/W flavour.
BOOL HookWndProc(CWnd* pWnd, HWND hWnd)
{
    BOOL bUnicode = ::IsWindowUnicode(hWnd);
    WNDPROC* ppSuper = pWnd->GetSuperWndProcAddr();
    WNDPROC pfnOld = SetWndProc(hWnd, AfxWndProc, bUnicode);
    if (pfnOld == NULL)
        return FALSE;
    if (pfnOld != AfxWndProc)
        *ppSuper = pfnOld;
    if (bUnicode)
        pWnd->m_nFlags |= WF_UNICODE_PROC;
    else
        pWnd->m_nFlags &= ~WF_UNICODE_PROC;
    return TRUE;
}

BOOL IsImeWindow(HWND hWnd)
{
    if (::GetClassLongPtrA(hWnd, GCL_STYLE) & CS_IME)
        return TRUE;
    char szClassName[16];
    return ::GetClassNameA(hWnd, szClassName, sizeof szClassName) && lstrcmpiA(szClassName, "ime") == 0;
}

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    if (code == HCBT_CREATEWND && state->m_pWndInit != NULL) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        if (!IsImeWindow(hWnd)) {
            CWnd* pWndInit = state->m_pWndInit;
            state->m_pWndInit = NULL;
            pWndInit->Attach(hWnd);
            pWndInit->PreSubclassWindow();
            HookWndProc(pWndInit, hWnd);
        }
    }
    return ::CallNextHookEx(state->m_hHookOldCbtFilter, code, wParam, lParam);
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation hook

void AfxHookWindowCreate(CWnd* pWnd)
{
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    if (state->m_hHookOldCbtFilter == NULL)
        state->m_hHookOldCbtFilter = ::SetWindowsHookExA(WH_CBT, AfxCbtFilterHook, NULL, ::GetCurrentThreadId());
    state->m_pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    if (state->m_pWndInit != NULL) {
        state->m_pWndInit = NULL;
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// The framework window procedure

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    MSG oldState = state->m_lastSentMsg;  // messages nest (sent messages included)
    state->m_lastSentMsg.hwnd = hWnd;
    state->m_lastSentMsg.message = nMsg;
    state->m_lastSentMsg.wParam = wParam;
    state->m_lastSentMsg.lParam = lParam;

    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        CWinThread* pThread = AfxGetThread();
        if (pThread != NULL)
            lResult = pThread->ProcessWndProcException(e, &state->m_lastSentMsg);
        else
            lResult = nMsg == WM_CREATE ? -1 : 0;
        e->Delete();
    }
    state->m_lastSentMsg = oldState;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_QUERYAFXWNDPROC)
        return 1;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL || pWnd->m_hWnd != hWnd)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    LRESULT lResult = AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
    if (nMsg == WM_NCDESTROY) {
        // An OnNcDestroy override that skipped the base class leaves the object
        // attached to a dead handle; take it out of the map at least.
        CWnd* pLeft = CWnd::FromHandlePermanent(hWnd);
        if (pLeft != NULL && pLeft->m_hWnd == hWnd)
            pLeft->Detach();
    }
    return lResult;
}

// ---------------------------------------------------------------------------
// CWnd: construction, handle maps and subclassing

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() : m_hWnd(NULL), m_hWndOwner(NULL), m_nFlags(0), m_pfnSuper(NULL), m_nModalResult(0) {}

CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd), m_hWndOwner(NULL), m_nFlags(0), m_pfnSuper(NULL), m_nModalResult(0) {}

// The placement wrappers above stand for no window and are never in the map.
static bool IsPlacementHandle(HWND hWnd)
{
    return hWnd == HWND_TOP || hWnd == HWND_BOTTOM || hWnd == HWND_TOPMOST || hWnd == HWND_NOTOPMOST;
}

CWnd::~CWnd()
{
    // The placement wrappers die in the DLL's detach, when the process has already cut
    // off its other threads: the map's first use there would wait for the runtime's
    // lock of first initialisations, which such a thread may have held (a program that
    // never made a window then did not end).
    if (!IsPlacementHandle(m_hWnd) && WndMap().LookupPermanent(m_hWnd) == this) {
        // Destroyed while its window lives: take the window along.
        DestroyWindow();
        if (m_hWnd != NULL)
            Detach();
    }
}

HWND CWnd::GetSafeHwnd() const { return AfxIsNullObject(this) ? NULL : m_hWnd; }

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    CWnd* pWnd = WndMap().FromHandle(hWnd, MakeWnd);
    if (pWnd != NULL && pWnd->m_hWnd == NULL)
        pWnd->m_hWnd = hWnd;  // a new temporary wrapper
    return pWnd;
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd != NULL ? WndMap().LookupPermanent(hWnd) : NULL;
}

void PASCAL CWnd::DeleteTempMap() { WndMap().DeleteTemporaries(); }

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == NULL || m_hWnd != NULL)
        return FALSE;
    if (FromHandlePermanent(hWndNew) != NULL)
        return FALSE;  // one object per window
    WndMap().SetPermanent(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != NULL)
        WndMap().RemovePermanent(hWnd, this);
    m_hWnd = NULL;
    return hWnd;
}

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

void CWnd::PreSubclassWindow() {}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;  // the window already has an object: the first one stays
    PreSubclassWindow();
    if (!HookWndProc(this, hWnd)) {
        Detach();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, (int)nID);
    return hWndControl != NULL && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    WNDPROC* ppSuper = GetSuperWndProcAddr();
    if (*ppSuper != NULL) {
        SetWndProc(m_hWnd, *ppSuper, (m_nFlags & WF_UNICODE_PROC) != 0);
        *ppSuper = NULL;
    }
    return Detach();
}

// ---------------------------------------------------------------------------
// Creation and destruction

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>((UINT_PTR)nID), (LPVOID)pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), reinterpret_cast<HMENU>((UINT_PTR)nID),
                    lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCTA cs;
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;

    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();  // the window never existed, so WM_NCDESTROY will not clean up
    return hWnd != NULL;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL) {
        // The framework's default class: double clicks, arrow cursor, no background.
        static const char szAfxWnd[] = "AfxWnd42";
        WNDCLASSA wndcls;
        ZeroMemory(&wndcls, sizeof wndcls);
        wndcls.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wndcls.lpfnWndProc = ::DefWindowProcA;
        wndcls.hInstance = AfxGetInstanceHandle();
        wndcls.hCursor = ::LoadCursorA(NULL, IDC_ARROW);
        wndcls.lpszClassName = szAfxWnd;
        AfxRegisterClass(&wndcls);
        cs.lpszClass = szAfxWnd;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    HWND hWndOrig = m_hWnd;
    BOOL bInPermanentMap = FromHandlePermanent(m_hWnd) == this;
    BOOL bResult = ::DestroyWindow(hWndOrig);
    // A permanent object was detached by OnNcDestroy (and may be gone now).
    if (!bInPermanentMap && m_hWnd == hWndOrig)
        Detach();
    return bResult;
}

void CWnd::PostNcDestroy() {}

void CWnd::OnNcDestroy()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL) {
        if (pThread->m_pMainWnd == this) {
            // The thread's main window is gone: so is the reason for its loop.
            AfxPostQuitMessage(0);
            pThread->m_pMainWnd = NULL;
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = NULL;
    }

    // Default processing, then give the window its own procedure back.
    WNDPROC pfnWndProc = GetWndProc(m_hWnd);
    Default();
    if (GetWndProc(m_hWnd) == pfnWndProc) {
        WNDPROC pfnSuper = *GetSuperWndProcAddr();
        if (pfnSuper != NULL)
            SetWndProc(m_hWnd, pfnSuper, (m_nFlags & WF_UNICODE_PROC) != 0);
    }
    Detach();
    PostNcDestroy();
}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == 0)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

// ---------------------------------------------------------------------------
// Default processing and the current message

LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC pfnSuper = *GetSuperWndProcAddr();
    if (m_nFlags & WF_UNICODE_PROC)
        return pfnSuper != NULL ? ::CallWindowProcW(pfnSuper, m_hWnd, nMsg, wParam, lParam)
                                : ::DefWindowProcW(m_hWnd, nMsg, wParam, lParam);
    return pfnSuper != NULL ? ::CallWindowProcA(pfnSuper, m_hWnd, nMsg, wParam, lParam)
                            : ::DefWindowProcA(m_hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* PASCAL CWnd::GetCurrentMessage()
{
    _AFX_THREAD_STATE* state = AfxGetThreadState();
    state->m_lastSentMsg.time = ::GetMessageTime();
    DWORD pos = ::GetMessagePos();
    state->m_lastSentMsg.pt.x = (short)LOWORD(pos);
    state->m_lastSentMsg.pt.y = (short)HIWORD(pos);
    return &state->m_lastSentMsg;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

BOOL CWnd::IsFrameWnd() const { return FALSE; }
