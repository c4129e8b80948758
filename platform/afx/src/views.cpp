// Views made of a control (CCtrlView, CListView) or of a dialog template (CFormView).
#include "afx/views.h"
#include "afx/app.h"
#include "afx/gdi.h"
#include "window_internal.h"
#include <vector>

IMPLEMENT_DYNCREATE(CCtrlView, CView)
IMPLEMENT_DYNCREATE(CListView, CCtrlView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CCtrlView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CCtrlView::CCtrlView(LPCTSTR lpszClass, DWORD dwStyle) : m_strClass(lpszClass), m_dwDefaultStyle(dwStyle) {}

BOOL CCtrlView::PreCreateWindow(CREATESTRUCT& cs)
{
    AfxInitCommonControlClasses();
    cs.lpszClass = m_strClass;
    cs.style |= m_dwDefaultStyle;
    return CView::PreCreateWindow(cs);
}

void CCtrlView::OnDraw(CDC*) {}
void CCtrlView::OnPaint() { Default(); }

CListView::CListView() : CCtrlView(WC_LISTVIEWA, AFX_WS_DEFAULT_VIEW) {}

BOOL CListView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= LVS_SHAREIMAGELISTS;
    return CCtrlView::PreCreateWindow(cs);
}

void CListView::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListView::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult != NULL)
            *pResult = TRUE;
        return TRUE;
    }
    return CCtrlView::OnChildNotify(message, wParam, lParam, pResult);
}

// ---------------------------------------------------------------------------
// Form view

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CFormView::CFormView(UINT nIDTemplate)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_pCreateContext(NULL), m_hWndFocus(NULL)
{
}

CFormView::CFormView(LPCTSTR lpszTemplateName)
    : m_lpszTemplateName(lpszTemplateName), m_pCreateContext(NULL), m_hWndFocus(NULL)
{
}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext)
{
    HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResourceA(hInst, m_lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource != NULL ? ::LoadResource(hInst, hResource) : NULL;
    const BYTE* pTemplate = hTemplate != NULL ? static_cast<const BYTE*>(::LockResource(hTemplate)) : NULL;
    if (pTemplate == NULL) {
        PostNcDestroy();
        return FALSE;
    }
    // A copy whose style makes the dialog a child window, whatever the template says.
    std::vector<BYTE> copy(pTemplate, pTemplate + ::SizeofResource(hInst, hResource));
    BOOL bExtended = copy.size() >= 16 && *reinterpret_cast<WORD*>(&copy[2]) == 0xFFFF;
    DWORD* pStyle = reinterpret_cast<DWORD*>(&copy[bExtended ? 12 : 0]);
    *pStyle = (*pStyle & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE)) |
              WS_CHILD | DS_CONTROL;

    m_pCreateContext = pContext;
    BOOL bCreated = CreateDlgIndirect(reinterpret_cast<LPCDLGTEMPLATE>(copy.data()), pParentWnd, hInst);
    m_pCreateContext = NULL;
    if (!bCreated)
        return FALSE;
    m_nFlags &= ~WF_CONTINUEMODAL;  // a view, not a modal dialog
    SetDlgCtrlID((int)nID);
    // The template's size is the whole form: a smaller view scrolls to reach the rest.
    CRect rectTemplate;
    GetClientRect(&rectTemplate);
    SetScrollSizes(MM_TEXT, rectTemplate.Size());
    // The border of the requested style becomes the view's sunken edge, as for other views.
    if (dwStyle & WS_BORDER)
        ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    SetWindowPos(NULL, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_NORMAL);
    return TRUE;
}

int CFormView::OnCreate(LPCREATESTRUCT lpcs)
{
    // A dialog's creation carries no context of ours: it was kept aside by Create.
    lpcs->lpCreateParams = m_pCreateContext;
    return CScrollView::OnCreate(lpcs);
}

void CFormView::OnDestroy() { CScrollView::OnDestroy(); }

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

void CFormView::OnDraw(CDC*) {}

void CFormView::OnPaint() { Default(); }  // the dialog paints itself

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && ::IsChild(m_hWnd, pMsg->hwnd)) {
        // The dialog manager below takes every key of the form's controls, so the
        // frames get the key first, as in any other view: their accelerators (F5,
        // Ctrl+C ...) and the menu keys (Alt alone, F10, Alt with a letter), which the
        // focused control, with no menu of its own, would otherwise swallow.
        for (CFrameWnd* pFrame = GetParentFrame(); pFrame != NULL; pFrame = pFrame->GetParentFrame())
            if (pFrame->PreTranslateMessage(pMsg))
                return TRUE;
        // Dialog keys (Tab, arrows, mnemonics) for messages to the form's own controls.
        if (::IsDialogMessageA(m_hWnd, pMsg)) {
            ScrollToFocus();
            return TRUE;
        }
    }
    return CScrollView::PreTranslateMessage(pMsg);
}

void CFormView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (!bActivate) {
        HWND hWndFocus = ::GetFocus();
        if (hWndFocus != NULL && ::IsChild(m_hWnd, hWndFocus))
            m_hWndFocus = hWndFocus;  // comes back when the view is active again
    }
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CFormView::OnSetFocus(CWnd*)
{
    if (m_hWndFocus != NULL && ::IsWindow(m_hWndFocus) && ::IsChild(m_hWnd, m_hWndFocus)) {
        ::SetFocus(m_hWndFocus);
    } else {
        HWND hWndFirst = ::GetNextDlgTabItem(m_hWnd, NULL, FALSE);
        if (hWndFirst != NULL)
            ::SetFocus(hWndFirst);
    }
    ScrollToFocus();
}

void CFormView::ScrollToFocus()
{
    HWND hWndFocus = ::GetFocus();
    if (hWndFocus == NULL || !::IsChild(m_hWnd, hWndFocus))
        return;
    // The form's own child that holds the focus (an edit inside a combo box is its child).
    while (::GetParent(hWndFocus) != m_hWnd)
        hWndFocus = ::GetParent(hWndFocus);
    CRect control, client;
    ::GetWindowRect(hWndFocus, &control);
    ScreenToClient(&control);
    GetClientRect(&client);
    CSize by(0, 0);
    if (control.right > client.right)
        by.cx = control.right - client.right;
    if (control.left - by.cx < client.left)
        by.cx = control.left - client.left;
    if (control.bottom > client.bottom)
        by.cy = control.bottom - client.bottom;
    if (control.top - by.cy < client.top)
        by.cy = control.top - client.top;
    if (by.cx != 0 || by.cy != 0)
        OnScrollBy(by);
}
