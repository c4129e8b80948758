/*
 * Small control classes and the folder dialog. The flat combo box lets the standard control handle
 * each message first and then draws its own frame and drop button over the result, coloured by
 * hover and focus. The extended combo box sends item drawing through DrawComboItem, which falls
 * back to the default drawing. The folder dialog keeps its path in m_strSelPath, which is both the
 * starting selection and the result.
 */
#include "xt/controls.h"
#include <shlobj.h>

IMPLEMENT_DYNAMIC(CXTTreeCtrl, CTreeCtrl)

void CXTTreeCtrl::RefreshItems(int)
{
    if (m_hWnd != NULL)
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CXTComboBoxEx, CComboBoxEx)

LRESULT CXTComboBoxEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The inner combo box asks its parent, this control, to draw each item.
    if (message == WM_DRAWITEM)
        return DrawComboItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return CComboBoxEx::WindowProc(message, wParam, lParam);
}

BOOL CXTComboBoxEx::DrawComboItem(LPDRAWITEMSTRUCT)
{
    return DefaultItemDrawing();
}

BOOL CXTComboBoxEx::DefaultItemDrawing()
{
    // Default passes on the message being handled with its original parameters, so this works only
    // while WM_DRAWITEM is being processed.
    return (BOOL)Default();
}

// ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CXTFlatComboBox, CComboBox)

CXTFlatComboBox::CXTFlatComboBox() : m_bHot(FALSE), m_bTracking(FALSE) {}

LRESULT CXTFlatComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class goes first, since its own painting would otherwise cover the flat frame.
    LRESULT result = CComboBox::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        DrawFlat();
        break;
    case WM_MOUSEMOVE:
        if (!m_bTracking) {
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
            m_bTracking = ::TrackMouseEvent(&tme);
        }
        if (!m_bHot) {
            m_bHot = TRUE;
            DrawFlat();
        }
        break;
    case WM_MOUSELEAVE:
        m_bTracking = FALSE;
        m_bHot = FALSE;
        DrawFlat();
        break;
    }
    return result;
}

void CXTFlatComboBox::DrawFlat()
{
    if (m_hWnd == NULL)
        return;
    CClientDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // In a combo box with an edit field the focus sits in that child window, so children count as
    // well.
    BOOL bActive = m_bHot || ::GetFocus() == m_hWnd || ::IsChild(m_hWnd, ::GetFocus());
    COLORREF frame = bActive ? xtAfxData.clrFrameHot : xtAfxData.clr3DShadow;
    // Over the control's sunken edge: face colour, then one line of the frame colour.
    dc.Draw3dRect(rc, frame, frame);
    rc.DeflateRect(1, 1);
    // The frame colour takes the outermost pixel and the window colour the next one in; the button
    // is then filled over the right end of this inner ring.
    dc.Draw3dRect(rc, xtAfxData.clrWindow, xtAfxData.clrWindow);
    CRect rcButton(rc.right - xtAfxData.cxComboDropButton, rc.top, rc.right, rc.bottom);
    if ((GetStyle() & 0x3) != CBS_SIMPLE) {
        dc.FillSolidRect(rcButton, bActive ? xtAfxData.clrFillHot : xtAfxData.clr3DFace);
        if (bActive)
            dc.Draw3dRect(rcButton, xtAfxData.clrFrameHot, xtAfxData.clrFrameHot);
        // The drop arrow.
        CPoint c = rcButton.CenterPoint();
        // Four rows, each two pixels narrower: around a centre of (50, 10) the first covers x 47
        // to 53 at y 9, the last only x 50 at y 12.
        for (int i = 0; i < 4; i++)
            dc.FillSolidRect(c.x - 3 + i, c.y - 1 + i, 7 - 2 * i, 1, xtAfxData.clrArrow);
    }
}

// ---------------------------------------------------------------------------

CXTBrowseDialog::CXTBrowseDialog(CWnd* pParentWnd) : m_hWndOwner(pParentWnd->GetSafeHwnd())
{
    m_strTitle.LoadString(XT_IDS_FOLDER_TITLE);
}

int CALLBACK CXTBrowseDialog::BrowseCallback(HWND hWnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    const CXTBrowseDialog* pThis = reinterpret_cast<const CXTBrowseDialog*>(lpData);
    // The selection can be set only once the dialog exists, hence the wait for BFFM_INITIALIZED.
    // TRUE tells the shell that the last parameter is a path and not an item list.
    if (uMsg == BFFM_INITIALIZED && !pThis->m_strSelPath.IsEmpty())
        ::SendMessageA(hWnd, BFFM_SETSELECTIONA, TRUE, (LPARAM)(LPCTSTR)pThis->m_strSelPath);
    return 0;
}

INT_PTR CXTBrowseDialog::DoModal()
{
    BROWSEINFOA bi;
    ZeroMemory(&bi, sizeof bi);
    bi.hwndOwner = m_hWndOwner != NULL ? m_hWndOwner : AfxGetMainWnd()->GetSafeHwnd();
    // No display-name buffer: the path comes from the returned item. The shell's
    // ANSI entry point converts its own uninitialised wide copy of that buffer back
    // when the dialog is cancelled, reading past its end.
    bi.pszDisplayName = NULL;
    bi.lpszTitle = m_strTitle;
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = BrowseCallback;
    bi.lParam = reinterpret_cast<LPARAM>(this);
    LPITEMIDLIST pidl = ::SHBrowseForFolderA(&bi);
    if (pidl == NULL)
        return IDCANCEL;
    char path[MAX_PATH] = "";
    // The result is tested only after the item list is freed, so both outcomes release it. An item
    // without a file system path ends as IDCANCEL and leaves m_strSelPath unchanged.
    BOOL bPath = ::SHGetPathFromIDListA(pidl, path);
    ::CoTaskMemFree(pidl);
    if (!bPath)
        return IDCANCEL;
    m_strSelPath = path;
    return IDOK;
}
