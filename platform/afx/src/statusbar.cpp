// CStatusBar: the system status-bar control with panes: a stretching first pane
// for prompts and indicators as wide as their texts, updated at idle time.
#include "afx/bars.h"
#include "afx/app.h"
#include "afx/gdi.h"

// Keeps each pane's text, style and text width in an array and passes them to the system control.
// SetIndicators builds the array; UpdateAllPanes turns the widths into part positions, and
// ShowPaneText sends the texts. The bar's own updates go through DefWindowProc and so bypass
// OnSetTextMsg, which stores texts sent from outside. At idle time OnUpdateCmdUI lets the command
// handlers change each pane through CStatusCmdUI.
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(SB_SETTEXTA, OnSetTextMsg)
END_MESSAGE_MAP()

namespace {

// An indicator shows its text while enabled and nothing while disabled.
class CStatusCmdUI : public CCmdUI {
public:
    // Changes only the disabled bit, never the stored text, so the text comes back when the pane
    // is enabled again. Comparing first spares a redraw on idle passes that change nothing.
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        CStatusBar* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT nStyle = pBar->GetPaneStyle((int)m_nIndex);
        UINT nNew = bOn ? (nStyle & ~SBPS_DISABLED) : (nStyle | SBPS_DISABLED);
        if (nNew != nStyle)
            pBar->SetPaneStyle((int)m_nIndex, nNew);
    }
    // Any nonzero state, so also the indeterminate one, gives the raised look.
    void SetCheck(int nCheck) override
    {
        CStatusBar* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT nStyle = pBar->GetPaneStyle((int)m_nIndex);
        UINT nNew = nCheck ? (nStyle | SBPS_POPOUT) : (nStyle & ~SBPS_POPOUT);
        if (nNew != nStyle)
            pBar->SetPaneStyle((int)m_nIndex, nNew);
    }
    // The pane keeps its width, which was measured in SetIndicators or set through SetPaneInfo; a
    // longer text does not widen it.
    void SetText(LPCTSTR lpszText) override
    {
        CStatusBar* pBar = static_cast<CStatusBar*>(m_pOther);
        if (pBar->GetPaneText((int)m_nIndex) != lpszText)
            pBar->SetPaneText((int)m_nIndex, lpszText);
    }
};

const int cxPaneGap = 6;  // border and padding around a pane's text

}  // namespace

CStatusBar::CStatusBar() : m_pPanes(NULL), m_nCount(0) {}

CStatusBar::~CStatusBar() { delete[] m_pPanes; }

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, nID); }

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // The status bar belongs at the bottom unless asked otherwise.
    if ((dwStyle & CBRS_ALIGN_ANY) == 0)
        dwStyle |= CBRS_BOTTOM;
    return CreateBar(STATUSCLASSNAMEA, dwCtrlStyle, dwStyle, pParentWnd, nID);
}

// Replaces all panes. With a NULL array every pane becomes a separator. A string that cannot be
// loaded makes the result FALSE, but the remaining panes are still set up.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    delete[] m_pPanes;
    m_pPanes = NULL;
    m_nCount = 0;
    if (nIDCount <= 0)
        return TRUE;
    m_pPanes = new Pane[nIDCount];
    m_nCount = nIDCount;

    CClientDC dc(this);
    // Measured in the control's own font; the DC's default font would give widths that don't fit
    // the text drawn.
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), (HGDIOBJ)SendMessage(WM_GETFONT));
    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount; i++) {
        Pane& pane = m_pPanes[i];
        pane.nID = lpIDArray != NULL ? lpIDArray[i] : ID_SEPARATOR;
        pane.nStyle = SBPS_NORMAL;
        pane.cxText = 0;
        if (pane.nID != ID_SEPARATOR) {
            if (!pane.strText.LoadString(pane.nID))
                bResult = FALSE;
            SIZE size = {0, 0};
            ::GetTextExtentPoint32A(dc.GetSafeHdc(), pane.strText, pane.strText.GetLength(), &size);
            pane.cxText = size.cx;
        }
    }
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    if (m_pPanes[0].nID == ID_SEPARATOR) {
        // The first pane stretches and shows the prompts, starting with the idle text.
        m_pPanes[0].nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
        CFrameWnd* pFrame = GetDockingFrame();
        if (pFrame != NULL)
            pFrame->GetMessageString(AFX_IDS_IDLEMESSAGE, m_pPanes[0].strText);
    }
    UpdateAllPanes(TRUE, TRUE);
    return bResult;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < m_nCount; i++) {
        if (m_pPanes[i].nID == nIDFind)
            return i;
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? m_pPanes[nIndex].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (!SendMessage(SB_GETRECT, (WPARAM)nIndex, (LPARAM)lpRect))
        ::SetRectEmpty(lpRect);
}

// The width is that of the text alone, as SetPaneInfo takes it; UpdateAllPanes adds the gap.
void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    const Pane& pane = m_pPanes[nIndex];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    Pane& pane = m_pPanes[nIndex];
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxText = cxWidth;
    UpdateAllPanes(TRUE, TRUE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? m_pPanes[nIndex].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= m_nCount || m_pPanes[nIndex].nStyle == nStyle)
        return;
    // XOR keeps the bits that differ. Only a change of the stretch bit moves the pane edges; for
    // the others, redrawing one pane is enough.
    BOOL bWidthChanged = (m_pPanes[nIndex].nStyle ^ nStyle) & SBPS_STRETCH;
    m_pPanes[nIndex].nStyle = nStyle;
    if (bWidthChanged)
        UpdateAllPanes(TRUE, TRUE);
    else
        ShowPaneText(nIndex);
}

// Returns the stored text even while the pane is disabled and shows nothing.
CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? m_pPanes[nIndex].strText : CString();
}

// With bUpdate FALSE the text is only stored, and appears the next time the pane is shown. NULL
// counts as empty text.
BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return FALSE;
    m_pPanes[nIndex].strText = lpszNewText != NULL ? lpszNewText : "";
    if (bUpdate)
        ShowPaneText(nIndex);
    return TRUE;
}

// The message carries the pane index in the low byte of WPARAM and the drawing style in the bits
// above it.
void CStatusBar::ShowPaneText(int nIndex)
{
    const Pane& pane = m_pPanes[nIndex];
    LPCTSTR lpszText = (pane.nStyle & SBPS_DISABLED) ? "" : (LPCTSTR)pane.strText;
    // The control's own message; OnSetTextMsg only keeps texts that others send.
    DefWindowProc(SB_SETTEXTA, (WPARAM)(nIndex | (pane.nStyle & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW))),
                  (LPARAM)lpszText);
}

void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (m_nCount == 0 || m_hWnd == NULL)
        return;
    if (bUpdateRects) {
        // Right edges of the parts: fixed panes at their text width, the stretching one takes the rest.
        CRect rcClient;
        GetClientRect(&rcClient);
        int cxFixed = 0;
        int nStretch = -1;
        for (int i = 0; i < m_nCount; i++) {
            // Only the first pane with the stretch style stretches; further ones count as fixed.
            if ((m_pPanes[i].nStyle & SBPS_STRETCH) && nStretch < 0)
                nStretch = i;
            else
                cxFixed += m_pPanes[i].cxText + cxPaneGap;
        }
        int* pRights = new int[m_nCount];
        int x = 0;
        // In a client area 400 wide with a stretching pane and texts of 30 and 40, the fixed panes
        // take 36 + 46 = 82, the first gets 318, and the right edges are 318, 354 and 400.
        for (int i = 0; i < m_nCount; i++) {
            int cx = i == nStretch ? rcClient.Width() - cxFixed : m_pPanes[i].cxText + cxPaneGap;
            // In a bar narrower than its fixed panes the stretching width would be negative; zero
            // keeps the edges from running backwards.
            x += cx > 0 ? cx : 0;
            pRights[i] = x;
        }
        if (nStretch < 0)
            pRights[m_nCount - 1] = -1;  // the last pane reaches the edge
        DefWindowProc(SB_SETPARTS, (WPARAM)m_nCount, (LPARAM)pRights);
        delete[] pRights;
    }
    if (bUpdateText) {
        for (int i = 0; i < m_nCount; i++)
            ShowPaneText(i);
    }
}

LRESULT CStatusBar::OnSetTextMsg(WPARAM wParam, LPARAM lParam)
{
    // Texts sent straight to the control (the frame's prompts) are kept as the pane's text.
    int nIndex = (int)(wParam & 0xFF);
    // An index beyond the panes is not stored, but still goes to the control.
    if (nIndex >= 0 && nIndex < m_nCount) {
        m_pPanes[nIndex].strText = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
        // The text is kept for when the pane is enabled; the sender is told it succeeded although
        // nothing is drawn.
        if (m_pPanes[nIndex].nStyle & SBPS_DISABLED)
            return TRUE;
    }
    return Default();
}

// Only the edges depend on the bar's width; the control still holds the texts.
void CStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    UpdateAllPanes(TRUE, FALSE);
}

// The width comes from the base class, the height from the font: with a height of 16, internal
// leading of 3 and a border of 1, it is 16 - 3 + 2 + 10 = 25.
CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CClientDC dc(NULL);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), (HGDIOBJ)SendMessage(WM_GETFONT));
    TEXTMETRICA tm;
    ::GetTextMetricsA(dc.GetSafeHdc(), &tm);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    size.cy = tm.tmHeight - tm.tmInternalLeading + 2 * ::GetSystemMetrics(SM_CYBORDER) + 10;
    return size;
}

// One CStatusCmdUI serves all panes in turn. Its methods find the pane through m_pOther and
// m_nIndex, so both must be set before DoUpdate.
void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)m_nCount;
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = m_pPanes[state.m_nIndex].nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
