// CToolBar: the system tool-bar control, filled from a RT_TOOLBAR resource and
// the bitmap of the same id, updated at idle time, with fly-by prompts.
#include "afx/bars.h"
#include "afx/app.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

namespace {

// RT_TOOLBAR: version 1, image width and height, count, then one id per button.
struct ToolBarData {
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
    WORD items[1];
};

// The state a handler sets on a button: enabled, checked.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        UpdateState(TBSTATE_ENABLED, bOn);
    }
    void SetCheck(int nCheck) override { UpdateState(TBSTATE_CHECKED, nCheck != 0); }
    // Empty on purpose of the override: a handler that sets a menu text leaves the button's label
    // alone.
    void SetText(LPCTSTR) override {}

private:
    // Changes one state bit and keeps the others. Checking an enabled button takes its state from
    // 4 to 5, unchecking it goes back to 4.
    void UpdateState(BYTE fsBit, BOOL bOn)
    {
        HWND hWnd = m_pOther->m_hWnd;
        LRESULT nOld = ::SendMessageA(hWnd, TB_GETSTATE, m_nID, 0);
        // The control answers -1 when it has no button with this command.
        if (nOld == -1)
            return;
        BYTE fsNew = bOn ? (BYTE)(nOld | fsBit) : (BYTE)(nOld & ~fsBit);
        // Updates run at idle time again and again, so an unchanged state is not sent, which
        // spares the control needless redrawing.
        if (fsNew != (BYTE)nOld)
            ::SendMessageA(hWnd, TB_SETSTATE, m_nID, MAKELONG(fsNew, 0));
    }
};

// LR_LOADMAP3DCOLORS maps a bitmap's colour table only: in an image well of true
// colours the light grey of the button faces becomes the face colour here, pixel by
// pixel. The tool bar takes the face colour as its images' transparent one: a grey left
// as it was would stand as a square behind each picture, and a disabled button, drawn
// from the picture's opaque shape, would show a plain grey square.
void MapFaceColour(HBITMAP hbm)
{
    DIBSECTION dib;
    // GetObject fills a whole DIBSECTION only for a DIB section, so the size test rejects other
    // bitmaps, whose pixels cannot be reached directly. Below 24 bits a pixel is not made of
    // separate colour bytes.
    if (::GetObjectA(hbm, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBits == NULL || dib.dsBm.bmBitsPixel < 24)
        return;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const int cbPixel = dib.dsBm.bmBitsPixel / 8;
    ::GdiFlush();
    for (int y = 0; y < dib.dsBm.bmHeight; y++) {
        // Rows are stepped by bmWidthBytes because they are padded to four bytes: 17 pixels of 24
        // bits take 51 bytes but occupy 52.
        BYTE* p = static_cast<BYTE*>(dib.dsBm.bmBits) + (size_t)y * dib.dsBm.bmWidthBytes;
        for (int x = 0; x < dib.dsBm.bmWidth; x++, p += cbPixel) {
            if (p[0] == 192 && p[1] == 192 && p[2] == 192) {  // blue, green, red
                p[0] = GetBValue(face);
                p[1] = GetGValue(face);
                p[2] = GetRValue(face);
            }
        }
    }
}

// Zeroes the button first, so a caller that ignores a FALSE result, as GetButtonInfo does, reads
// zeros and not stack contents.
BOOL GetButton(HWND hWnd, int nIndex, TBBUTTON& button)
{
    ZeroMemory(&button, sizeof button);
    return (BOOL)::SendMessageA(hWnd, TB_GETBUTTON, (WPARAM)nIndex, (LPARAM)&button);
}

}  // namespace

CToolBar::CToolBar() : m_cyFixed(0), m_nFlyByID(0), m_bTrackingLeave(FALSE), m_hbmImageWell(NULL), m_sizeImage(16, 15)
{
}

// The image well is owned by the bar from a successful SetBitmap until it is replaced or the bar
// is destroyed.
CToolBar::~CToolBar()
{
    if (m_hbmImageWell != NULL)
        ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    m_cxLeftBorder = rcBorders.left;
    m_cyTopBorder = rcBorders.top;
    m_cxRightBorder = rcBorders.right;
    m_cyBottomBorder = rcBorders.bottom;
    // The bar style asks for tool tips, but it is the control that shows them, so the wish is
    // carried over to the control's own style.
    if (dwStyle & CBRS_TOOLTIPS)
        dwCtrlStyle |= TBSTYLE_TOOLTIPS;
    if (!CreateBar(TOOLBARCLASSNAMEA, dwCtrlStyle, dwStyle, pParentWnd, nID))
        return FALSE;
    // Tells the control which version of TBBUTTON this code was built with. It has to be sent
    // before any button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

// Works in the order buttons, sizes, bitmap. The sizes must precede the bitmap, because SetBitmap
// divides the bitmap's width by m_sizeImage.cx. FALSE can come after the buttons have already been
// replaced.
BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_TOOLBAR);
    HRSRC hRsrc = ::FindResourceA(hInst, lpszResourceName, RT_TOOLBAR);
    if (hRsrc == NULL)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    const ToolBarData* pData = hGlobal != NULL ? static_cast<const ToolBarData*>(::LockResource(hGlobal)) : NULL;
    if (pData == NULL || pData->wVersion != 1)
        return FALSE;
    DWORD cbData = ::SizeofResource(hInst, hRsrc);
    // The header takes 8 bytes and each id 2, so three buttons need at least 14 bytes.
    if (cbData < 8 + 2u * pData->wItemCount)
        return FALSE;  // a resource shorter than its count says

    // SetButtons takes UINT ids while the resource stores words, so they are widened into a copy.
    // The extra element only keeps the allocation from being empty.
    UINT* pItems = new UINT[pData->wItemCount + 1];
    for (int i = 0; i < pData->wItemCount; i++)
        pItems[i] = pData->items[i];
    BOOL bResult = SetButtons(pItems, pData->wItemCount);
    delete[] pItems;
    if (bResult) {
        CSize sizeImage(pData->wWidth, pData->wHeight);
        // A button is its image plus 7 pixels each way, so images of 16 by 15 give buttons of 23
        // by 22.
        CSize sizeButton(pData->wWidth + 7, pData->wHeight + 7);
        SetSizes(sizeButton, sizeImage);
        bResult = LoadBitmap(lpszResourceName);
    }
    return bResult;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeImage = sizeImage;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(sizeButton.cx, sizeButton.cy));
    Invalidate();
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    // Light grey, the colour of button faces in the images, becomes the bar's own face colour.
    HBITMAP hbm = static_cast<HBITMAP>(
        ::LoadImageA(hInst, lpszResourceName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    if (hbm == NULL)
        return FALSE;
    MapFaceColour(hbm);
    return SetBitmap(hbm);
}

// Adds the strip of images to the control and keeps the bitmap, which the control refers to by
// handle, for as long as it is in use. A bitmap the control refuses is deleted here, so the caller
// must not use it after that.
BOOL CToolBar::SetBitmap(HBITMAP hbmImageWell)
{
    BITMAP bm;
    if (hbmImageWell == NULL || !::GetObjectA(hbmImageWell, sizeof bm, &bm) || m_sizeImage.cx <= 0)
        return FALSE;
    TBADDBITMAP tbab;
    tbab.hInst = NULL;
    tbab.nID = (UINT_PTR)hbmImageWell;
    // The image count follows from the widths: a strip 160 pixels wide with images of 16 holds 10.
    if (SendMessage(TB_ADDBITMAP, (WPARAM)(bm.bmWidth / m_sizeImage.cx), (LPARAM)&tbab) == -1) {
        ::DeleteObject(hbmImageWell);
        return FALSE;
    }
    if (m_hbmImageWell != NULL)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmImageWell;
    return TRUE;
}

// Replaces all buttons. A NULL array makes nIDCount separators, which the caller can then turn
// into buttons with SetButtonInfo.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    // Deleting index 0 moves the rest down, so the loop ends when no button is left and the
    // message fails.
    while (SendMessage(TB_DELETEBUTTON, 0) != 0) {
    }
    int iImage = 0;
    for (int i = 0; i < nIDCount; i++) {
        TBBUTTON button;
        ZeroMemory(&button, sizeof button);
        button.fsState = TBSTATE_ENABLED;
        if (lpIDArray == NULL || lpIDArray[i] == ID_SEPARATOR) {
            button.fsStyle = TBSTYLE_SEP;
            button.iBitmap = 8;  // the separator's width
        } else {
            button.fsStyle = TBSTYLE_BUTTON;
            button.idCommand = (int)lpIDArray[i];
            // Separators use up no image. For the ids A, separator, B, the buttons get images 0
            // and 1.
            button.iBitmap = iImage++;
        }
        if (!SendMessage(TB_ADDBUTTONSA, 1, (LPARAM)&button))
            return FALSE;
    }
    return TRUE;
}

int CToolBar::GetCount() const { return (int)SendMessage(TB_BUTTONCOUNT); }

int CToolBar::CommandToIndex(UINT nIDFind) const { return (int)SendMessage(TB_COMMANDTOINDEX, nIDFind); }

// Zero stands for an index that is out of range.
UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button;
    if (!GetButton(m_hWnd, nIndex, button))
        return 0;
    return (button.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : (UINT)button.idCommand;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (!SendMessage(TB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect))
        ::SetRectEmpty(lpRect);
}

// Packs the style into the low word and the state into the high word, the layout that
// SetButtonStyle and SetButtonInfo expect. An enabled plain button gives 0x00040000.
UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button;
    if (!GetButton(m_hWnd, nIndex, button))
        return 0;
    return MAKELONG(button.fsStyle, button.fsState);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTONINFOA info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    // TBIF_BYINDEX makes the control read wParam as a position; without it the number would be
    // taken for a command id.
    info.dwMask = TBIF_STYLE | TBIF_STATE | TBIF_BYINDEX;
    info.fsStyle = (BYTE)LOWORD(nStyle);
    info.fsState = (BYTE)HIWORD(nStyle);
    SendMessage(TB_SETBUTTONINFOA, (WPARAM)nIndex, (LPARAM)&info);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button;
    GetButton(m_hWnd, nIndex, button);
    nID = (UINT)button.idCommand;
    nStyle = MAKELONG(button.fsStyle, button.fsState);
    iImage = button.iBitmap;
}

// Writes id, style, state and image in one message. nStyle carries the state in its high word, so
// a value with only a style in it clears the state, including TBSTATE_ENABLED.
void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTONINFOA info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.dwMask = TBIF_COMMAND | TBIF_STYLE | TBIF_STATE | TBIF_IMAGE | TBIF_BYINDEX;
    info.idCommand = (int)nID;
    info.fsStyle = (BYTE)LOWORD(nStyle);
    info.fsState = (BYTE)HIWORD(nStyle);
    info.iImage = iImage;
    SendMessage(TB_SETBUTTONINFOA, (WPARAM)nIndex, (LPARAM)&info);
}

BOOL CToolBar::SetButtonText(int nIndex, LPCTSTR lpszText)
{
    TBBUTTONINFOA info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
    info.pszText = const_cast<LPSTR>(lpszText);
    if (!SendMessage(TB_SETBUTTONINFOA, (WPARAM)nIndex, (LPARAM)&info))
        return FALSE;
    // A new label can change the button sizes, so the control measures itself again and the frame,
    // if there is one, is asked to lay out its bars.
    SendMessage(TB_AUTOSIZE);
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL)
        pFrame->DelayRecalcLayout();
    return TRUE;
}

CString CToolBar::GetButtonText(int nIndex) const
{
    CString strText;
    UINT nID = GetItemID(nIndex);
    // The text message goes by command id, not by index. The first call passes no buffer and only
    // asks for the length, which is -1 on failure.
    int nLen = (int)SendMessage(TB_GETBUTTONTEXTA, nID, 0);
    if (nID == 0 || nLen <= 0)
        return strText;
    SendMessage(TB_GETBUTTONTEXTA, nID, (LPARAM)strText.GetBufferSetLength(nLen));
    strText.ReleaseBuffer();
    return strText;
}

void CToolBar::HideButton(UINT nID, BOOL bHide)
{
    // A hidden button stays in the control and keeps its index; only the space it took is freed,
    // hence the new layout.
    SendMessage(TB_HIDEBUTTON, nID, MAKELONG(bHide, 0));
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame != NULL)
        pFrame->DelayRecalcLayout();
}

// Computes the size the bar wants, borders included. A stretched bar asks for 32767 in its long
// direction, meaning as much as there is.
CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The buttons' extent: the union of their rectangles.
    CRect rcAll(0, 0, 0, 0);
    int nCount = GetCount();
    for (int i = 0; i < nCount; i++) {
        CRect rc;
        // A button without a rectangle adds nothing, and UnionRect ignores the empty starting
        // rectangle, so rcAll begins at the first real button.
        if (SendMessage(TB_GETITEMRECT, (WPARAM)i, (LPARAM)&rc))
            rcAll.UnionRect(&rcAll, &rc);
    }
    DWORD dwSize = (DWORD)SendMessage(TB_GETBUTTONSIZE);
    // A bar with no buttons yet falls back on the control's nominal button height, so that it does
    // not collapse to its borders.
    int cyButton = rcAll.Height() > 0 ? rcAll.bottom : (int)HIWORD(dwSize);
    int cxButton = (int)LOWORD(dwSize);
    CSize size;
    if (bHorz) {
        size.cx = bStretch ? 32767 : rcAll.right + m_cxLeftBorder + m_cxRightBorder;
        // A positive m_cyFixed overrides the measured height of a horizontal bar; the vertical
        // case does not use it.
        size.cy = (m_cyFixed > 0 ? m_cyFixed : cyButton) + m_cyTopBorder + m_cyBottomBorder;
    } else {
        size.cx = cxButton + m_cxLeftBorder + m_cxRightBorder;
        size.cy = bStretch ? 32767 : rcAll.Height() + m_cyTopBorder + m_cyBottomBorder;
    }
    return size;
}

// Offers each button's command to pTarget in turn. One CToolCmdUI serves them all, with index and
// id set anew for each, and separators are skipped because they have no command.
void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        TBBUTTON button;
        if (!GetButton(m_hWnd, (int)state.m_nIndex, button) || (button.fsStyle & TBSTYLE_SEP))
            continue;
        state.m_nID = (UINT)button.idCommand;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// ---------------------------------------------------------------------------
// Fly-by prompts: the hovered button's prompt, the idle text once the pointer leaves.

void CToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_dwStyle & CBRS_FLYBY) {
        POINT pt = point;
        // The hit test gives a negative number off the buttons and on separators, which becomes id
        // 0, "no prompt".
        int nHit = (int)SendMessage(TB_HITTEST, 0, (LPARAM)&pt);
        UINT nID = nHit >= 0 ? GetItemID(nHit) : 0;
        // The frame hears only of a change of button, so moving about within one button sends
        // nothing.
        if (nID != m_nFlyByID) {
            m_nFlyByID = nID;
            CFrameWnd* pFrame = GetDockingFrame();
            if (pFrame != NULL) {
                if (nID != 0)
                    pFrame->SetMessageText(nID);
                else
                    pFrame->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
            }
        }
        // A tracking request is good for one WM_MOUSELEAVE. The flag avoids repeating it at each
        // move, and storing the call's result means a failed request is tried again at the next
        // move.
        if (!m_bTrackingLeave) {
            TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, m_hWnd, 0};
            m_bTrackingLeave = ::TrackMouseEvent(&tme);
        }
    }
    CControlBar::OnMouseMove(nFlags, point);
}

LRESULT CToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    // The request was used up by this message, so the next OnMouseMove must be free to make a new
    // one.
    m_bTrackingLeave = FALSE;
    // Zero here means the pointer had already left the buttons and OnMouseMove has restored the
    // idle text.
    if (m_nFlyByID != 0) {
        m_nFlyByID = 0;
        CFrameWnd* pFrame = GetDockingFrame();
        if (pFrame != NULL)
            pFrame->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
    return Default();
}
