/*
 * Keeps a set of windows as the pages of a tab control and shows one of them at a time. The page
 * array runs parallel to the tab items, so an index means the same page in both. A tab click and
 * SetActiveView both end in ActivatePage, which hides the other pages before it sizes and shows
 * the chosen one. Pages present when the view gets its initial update receive theirs then, later
 * ones as they are added. CXTTabView supplies the window and forwards its messages to the shared
 * base.
 */
#include "xt/tabview.h"

CXTTabCtrlBaseEx::CXTTabCtrlBaseEx() : m_pActivePage(NULL), m_bInitialUpdate(FALSE), m_nNextPageID(1) {}

CXTTabCtrlBaseEx::~CXTTabCtrlBaseEx() {}

CWnd* CXTTabCtrlBaseEx::GetView(int nIndex) const
{
    // The range check also covers the -1 that GetCurSel gives when no tab is selected, so callers
    // need only test for NULL.
    return nIndex >= 0 && nIndex < m_pages.GetSize() ? static_cast<CWnd*>(m_pages[nIndex]) : NULL;
}

BOOL CXTTabCtrlBaseEx::AddView(LPCTSTR lpszLabel, CView* pView, int nIndex, int nIconIndex)
{
    CTabCtrl& tab = GetTabCtrl();
    if (pView == NULL || tab.m_hWnd == NULL)
        return FALSE;
    if (pView->m_hWnd == NULL) {
        CCreateContext context;
        // When the tab control is itself a view, the new page shares its document; otherwise the
        // page is created without one.
        CView* pSelf = DYNAMIC_DOWNCAST(CView, CWnd::FromHandlePermanent(tab.m_hWnd));
        context.m_pCurrentDoc = pSelf != NULL ? pSelf->GetDocument() : NULL;
        if (!pView->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 0, 0), &tab, m_nNextPageID++, &context))
            return FALSE;
    } else if (pView->GetParent() != &tab) {
        pView->SetParent(&tab);
    }
    // An index out of range appends: with three pages, both -1 and 7 become 3.
    if (nIndex < 0 || nIndex > m_pages.GetSize())
        nIndex = (int)m_pages.GetSize();
    m_pages.InsertAt(nIndex, pView);
    TCITEMA item;
    ZeroMemory(&item, sizeof item);
    item.mask = TCIF_TEXT | (nIconIndex >= 0 ? TCIF_IMAGE : 0);
    item.pszText = const_cast<LPSTR>(lpszLabel);
    item.iImage = nIconIndex;
    tab.InsertItem(nIndex, &item);
    pView->ShowWindow(SW_HIDE);
    ResizeTabView(pView);
    // Before the view's own initial update the page just waits for OnInitialUpdateImpl, which
    // reaches it in its loop.
    if (m_bInitialUpdate)
        pView->SendMessage(WM_INITIALUPDATE);
    if (m_pActivePage == NULL)
        SetActiveView(nIndex);
    return TRUE;
}

BOOL CXTTabCtrlBaseEx::AddView(LPCTSTR lpszLabel, CRuntimeClass* pViewClass, CDocument* pDoc,
                               CCreateContext* pContext, int nIndex, int nIconIndex)
{
    CTabCtrl& tab = GetTabCtrl();
    if (pViewClass == NULL || tab.m_hWnd == NULL)
        return FALSE;
    // The cast is unchecked, so pViewClass must describe a class derived from CView.
    CView* pView = static_cast<CView*>(pViewClass->CreateObject());
    if (pView == NULL)
        return FALSE;
    CCreateContext context;
    if (pContext != NULL)
        context = *pContext;
    context.m_pNewViewClass = pViewClass;
    // An explicit document wins over the one in the caller's context, which was copied and stays
    // unchanged.
    if (pDoc != NULL)
        context.m_pCurrentDoc = pDoc;
    if (!pView->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 0, 0), &tab, m_nNextPageID++, &context))
        return FALSE;  // the view deleted itself
    // The view now has a window with the tab control as parent, so the other overload skips
    // creation and reparenting and goes straight to the insertion.
    return AddView(lpszLabel, pView, nIndex, nIconIndex);
}

void CXTTabCtrlBaseEx::SetActiveView(int nIndex)
{
    CWnd* pPage = GetView(nIndex);
    if (pPage == NULL)
        return;
    // SetCurSel sends no TCN_SELCHANGE, so the page has to be switched explicitly afterwards.
    GetTabCtrl().SetCurSel(nIndex);
    ActivatePage(pPage);
}

void CXTTabCtrlBaseEx::ActivatePage(CWnd* pPage)
{
    for (INT_PTR i = 0; i < m_pages.GetSize(); i++) {
        CWnd* pOther = static_cast<CWnd*>(m_pages[i]);
        if (pOther != pPage && pOther->m_hWnd != NULL)
            pOther->ShowWindow(SW_HIDE);
    }
    m_pActivePage = pPage;
    if (pPage != NULL && pPage->m_hWnd != NULL) {
        ResizeTabView(pPage);
        pPage->ShowWindow(SW_SHOW);
    }
}

void CXTTabCtrlBaseEx::OnSelchangeImpl()
{
    CWnd* pPage = GetView(GetTabCtrl().GetCurSel());
    if (pPage != NULL)
        ActivatePage(pPage);
}

BOOL CXTTabCtrlBaseEx::SetTabText(int nIndex, const char* lpszText)
{
    if (GetView(nIndex) == NULL)
        return FALSE;
    TCITEMA item;
    ZeroMemory(&item, sizeof item);
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPSTR>(lpszText);
    return GetTabCtrl().SetItem(nIndex, &item);
}

void CXTTabCtrlBaseEx::RemoveAllTabs()
{
    CTabCtrl& tab = GetTabCtrl();
    CFrameWnd* pFrame = tab.m_hWnd != NULL ? tab.GetParentFrame() : NULL;
    CPtrArray pages;
    // The members are emptied before any window is destroyed, so a message handled during the
    // destruction, such as WM_SIZE, finds no page that is about to go.
    pages.Copy(m_pages);
    m_pages.RemoveAll();
    m_pActivePage = NULL;
    if (tab.m_hWnd != NULL)
        tab.DeleteAllItems();
    for (INT_PTR i = 0; i < pages.GetSize(); i++) {
        CWnd* pPage = static_cast<CWnd*>(pages[i]);
        // The frame must not keep a pointer to a view that deletes itself below.
        if (pFrame != NULL && pFrame->GetActiveView() == pPage)
            pFrame->SetActiveView(NULL);
        if (pPage->m_hWnd != NULL)
            pPage->DestroyWindow();  // a view deletes itself
    }
}

void CXTTabCtrlBaseEx::ResizeTabView(CWnd* pView)
{
    CTabCtrl& tab = GetTabCtrl();
    if (pView == NULL || pView->m_hWnd == NULL || tab.m_hWnd == NULL)
        return;
    CRect rc;
    tab.GetClientRect(&rc);
    // With FALSE, AdjustRect turns the whole client area into the part left free by the tabs;
    // pages are children, so these coordinates fit MoveWindow directly.
    tab.AdjustRect(FALSE, &rc);
    pView->MoveWindow(&rc);
}

void CXTTabCtrlBaseEx::ResizeAllPages()
{
    for (INT_PTR i = 0; i < m_pages.GetSize(); i++)
        ResizeTabView(static_cast<CWnd*>(m_pages[i]));
}

void CXTTabCtrlBaseEx::OnInitialUpdateImpl()
{
    m_bInitialUpdate = TRUE;
    for (INT_PTR i = 0; i < m_pages.GetSize(); i++) {
        CWnd* pPage = static_cast<CWnd*>(m_pages[i]);
        if (DYNAMIC_DOWNCAST(CView, pPage) != NULL)
            pPage->SendMessage(WM_INITIALUPDATE);
    }
    if (m_pActivePage == NULL && m_pages.GetSize() > 0)
        SetActiveView(0);
}

// ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CXTTabView, CCtrlView)

BEGIN_MESSAGE_MAP(CXTTabView, CCtrlView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_NOTIFY_REFLECT(TCN_SELCHANGE, OnSelchange)
    ON_MESSAGE(WM_NOTIFYFORMAT, OnNotifyFormat)
END_MESSAGE_MAP()

CXTTabView::CXTTabView() : CCtrlView(WC_TABCONTROLA, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | TCS_TABS) {}

CXTTabView::~CXTTabView() {}

BOOL CXTTabView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the tab control from painting over its pages, even if the creator passed a style
    // without this bit.
    cs.style |= WS_CLIPCHILDREN;
    return CCtrlView::PreCreateWindow(cs);
}

int CXTTabView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CCtrlView::OnCreate(lpcs) == -1)
        return -1;
    SetFont(&xtAfxData.font);
    return 0;
}

void CXTTabView::OnInitialUpdate()
{
    CCtrlView::OnInitialUpdate();
    OnInitialUpdateImpl();
}

void CXTTabView::OnSize(UINT nType, int cx, int cy)
{
    CCtrlView::OnSize(nType, cx, cy);
    // Hidden pages are sized too. During creation the array is still empty and this does nothing.
    ResizeAllPages();
}

LRESULT CXTTabView::OnNotifyFormat(WPARAM, LPARAM lParam)
{
    // The pages' controls notify the tab control, which hands the notices on to the
    // framework's (ANSI) handlers: they must come as ANSI notices.
    if (lParam == NF_QUERY)
        return NFR_ANSI;
    return Default();
}

void CXTTabView::OnSelchange(NMHDR*, LRESULT* pResult)
{
    OnSelchangeImpl();
    *pResult = 0;
}
