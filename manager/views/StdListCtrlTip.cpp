/*
 * Shows a small balloon window for the list cell under the mouse. Mouse messages handed to
 * RelayEvent become a hovered cell, and entering a cell with a tip starts the show timer. When
 * that timer fires, the hovered cell becomes the shown one, the owner supplies its text and
 * rectangle, and the window is sized, cut to shape and shown without taking the focus. A second
 * timer hides it again. Nothing appears until Create has made the window and Enable(true) has been
 * called.
 */
#include "StdListCtrlTip.h"
#include "ListGeometry.h"
#include "StdListCtrlInterface.h"

BEGIN_MESSAGE_MAP(CStdListCtrlTip, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
const COLORREF kStemColour = RGB(0, 120, 180);
const COLORREF kBodyColour = RGB(220, 240, 250);
const COLORREF kTextColour = RGB(0, 60, 90);
}  // namespace

CStdListCtrlTip::CStdListCtrlTip(CStdListCtrlInterface* owner)
    : m_owner(owner), m_hoveredItem(-1), m_hoveredColumn(-1), m_shownItem(-1), m_shownColumn(-1),
      m_body(ListGeometry::kTipBodyOffset, ListGeometry::kTipBodyOffset), m_enabled(false)
{
}

CStdListCtrlTip::~CStdListCtrlTip()
{
    // Destroyed here, while the object is still a CStdListCtrlTip, so that OnDestroy is reached
    // and frees the font.
    if (GetSafeHwnd())
        DestroyWindow();
}

bool CStdListCtrlTip::Create()
{
    // The font also marks that Create has run: a further call returns false until OnDestroy
    // deletes it.
    if (m_font.GetSafeHandle())
        return false;
    m_font.CreatePointFont(100, "Arial");
    const CString windowClass = AfxRegisterWndClass(0);
    return CreateEx(WS_EX_TOOLWINDOW, windowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr) != FALSE;
}

bool CStdListCtrlTip::RelayEvent(MSG* msg)
{
    // Every path returns false: the tip only watches the message, which then takes its normal way.
    if (!GetSafeHwnd() || (msg->message != WM_MOUSEMOVE && msg->message != WM_SETCURSOR))
        return false;
    CListCtrl* list = m_owner->GetListWnd();
    if (!list || !list->GetSafeHwnd())
        return false;
    if (msg->message == WM_MOUSEMOVE) {
        OnPoint(CPoint(LOWORD(msg->lParam), HIWORD(msg->lParam)));
    } else if (LOWORD(msg->lParam) == HTCLIENT) {
        // WM_SETCURSOR carries a hit-test code but no position, so the cursor itself is asked.
        CPoint point;
        ::GetCursorPos(&point);
        list->ScreenToClient(&point);
        OnPoint(point);
    }
    return false;
}

void CStdListCtrlTip::OnPoint(CPoint point)
{
    int item = -1, column = -1, part = 0;
    m_owner->HitTest(point.x, point.y, &item, &column, &part);
    CString text;
    // A cell arms the tip when an editor edits it or a screen gives it a text of its own.
    const bool hasTip = part == CStdListCtrlInterface::PartValueArea ||
                        (item >= 0 && column >= 0 && m_owner->GetCellTipText(text, item, column));
    if (hasTip) {
        // Moves within one cell leave the timer alone, so the delay counts from entering the cell.
        if (item == m_hoveredItem && column == m_hoveredColumn)
            return;
        m_hoveredItem = item;
        m_hoveredColumn = column;
        KillTimer(TimerShow);
        Hide();
        SetTimer(TimerShow, kShowDelay, nullptr);
        return;
    }
    // A show timer still pending keeps running; when it fires it takes this cell, and Show gives
    // up if the owner has no text for it.
    m_hoveredItem = item;
    m_hoveredColumn = column;
    Hide();
}

void CStdListCtrlTip::Enable(bool on)
{
    m_enabled = on;
    if (!on)
        Hide();
}

bool CStdListCtrlTip::Hide()
{
    if (GetSafeHwnd())
        ShowWindow(SW_HIDE);
    return true;
}

void CStdListCtrlTip::Show(int item, int column)
{
    if (!m_enabled || !GetSafeHwnd())
        return;
    // Setting a timer id that is already running restarts it, so a new tip gets the full hide
    // delay.
    SetTimer(TimerHide, kHideDelay, nullptr);
    m_text.Empty();
    if (item < 0 || column < 0 || !m_owner->GetCellTipText(m_text, item, column))
        return;
    CListCtrl* list = m_owner->GetListWnd();
    if (!list)
        return;
    CClientDC dc(list);
    CRect cell;
    if (!m_owner->GetCellPartRect(&dc, &cell, item, column, CStdListCtrlInterface::PartCell))
        return;
    const POINT stem = ListGeometry::TipStem(cell);
    m_stem = CPoint(stem.x, stem.y);
    m_body = CPoint(ListGeometry::kTipBodyOffset, ListGeometry::kTipBodyOffset);
    RECT balloon = cell;
    CalcTipRect(&dc, balloon, m_text);
    CRect screen(balloon);
    list->ClientToScreen(&screen);
    SetWindowPos(&CWnd::wndTopMost, screen.left, screen.top, screen.Width(), screen.Height(), SWP_NOACTIVATE);
    // Needed besides OnSize, because a balloon of the same size as the last one brings no WM_SIZE.
    SetBalloonRegion();
    ShowWindow(SW_SHOWNOACTIVATE);
}

bool CStdListCtrlTip::ShowPending()
{
    Show(m_shownItem, m_shownColumn);
    return true;
}

bool CStdListCtrlTip::CalcTipRect(CDC* dc, RECT& rect, const CString& text)
{
    CFont* old = dc->SelectObject(&m_font);
    const CSize extent = dc->GetTextExtent(text);
    dc->SelectObject(old);
    rect = ListGeometry::TipBalloon(rect, extent);
    return true;
}

void CStdListCtrlTip::SetBalloonRegion()
{
    CRect client;
    GetClientRect(&client);
    const int dx = m_body.x, dy = m_body.y;
    // The outline is a pointed stem from the top left corner joined to the body. With offsets of
    // 10 and a client area of 100 by 40 the points are (0,0), (20,10), (100,10), (100,40), (10,40)
    // and (10,20).
    POINT points[6] = {{client.left, client.top},           {client.left + 2 * dx, client.top + dy},
                       {client.right, client.top + dy},     {client.right, client.bottom},
                       {client.left + dx, client.bottom},   {client.left + dx, client.top + 2 * dy}};
    // The region belongs to the system once SetWindowRgn has taken it, so it is not deleted here.
    HRGN region = ::CreatePolygonRgn(points, 6, ALTERNATE);
    ::SetWindowRgn(GetSafeHwnd(), region, TRUE);
}

void CStdListCtrlTip::OnPaint()
{
    CPaintDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(0, 0, 2 * m_body.x, 2 * m_body.y, kStemColour);
    CRect body;
    GetClientRect(&body);
    body.left = m_body.x;
    body.top = m_body.y;
    dc.FillSolidRect(body, kBodyColour);
    dc.Draw3dRect(body, kStemColour, kStemColour);
    dc.SetTextColor(kTextColour);
    body.DeflateRect(2, 2);
    dc.DrawText(m_text, body, DT_BOTTOM | DT_END_ELLIPSIS);
    dc.SelectObject(old);
}

void CStdListCtrlTip::OnTimer(UINT_PTR id)
{
    // Windows timers repeat, so each is killed after it has done its work once.
    if (id == TimerHide) {
        Hide();
        KillTimer(TimerHide);
    } else if (id == TimerShow) {
        m_shownItem = m_hoveredItem;
        m_shownColumn = m_hoveredColumn;
        ShowPending();
        KillTimer(TimerShow);
    }
    CWnd::OnTimer(id);
}

void CStdListCtrlTip::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    SetBalloonRegion();
}

void CStdListCtrlTip::OnDestroy()
{
    CWnd::OnDestroy();
    m_font.DeleteObject();
}
