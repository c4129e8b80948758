/*
 * Paints a date-time picker through a memory bitmap and lays a border over it that follows
 * pointer, focus and mouse button. A full repaint runs from OnPaint through PaintClient to
 * DrawCurrentBorder, which works out the state afresh. Between repaints, mouse moves start a
 * timer, and TrackHover draws straight onto the window when the state changes. The button and
 * focus handlers set the flags that both paths read, then invalidate or leave the drawing to the
 * timer.
 */
#include "StdDateTimePicker.h"
#include "CellEditorMessages.h"
#include "ItemEditNotice.h"
#include "LongDatePicker.h"
#include "StdSkin.h"
#include <commctrl.h>

IMPLEMENT_DYNCREATE(CStdDateTimePicker, CDateTimeCtrl)

BEGIN_MESSAGE_MAP(CStdDateTimePicker, CDateTimeCtrl)
ON_WM_NCPAINT()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_NOTIFY_REFLECT(DTN_DROPDOWN, OnDropDown)
ON_NOTIFY_REFLECT(DTN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

CStdDateTimePicker::CStdDateTimePicker()
    : m_droppedDown(false), m_hoverTracking(true), m_focused(false), m_pressed(FALSE), m_hot(false)
{
}

CStdDateTimePicker::~CStdDateTimePicker() {}

// Covers pickers created in code; those from a dialog template never pass here and lose their
// border in PreSubclassWindow.
BOOL CStdDateTimePicker::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~WS_BORDER;
    return CDateTimeCtrl::PreCreateWindow(cs);
}

void CStdDateTimePicker::PreSubclassWindow()
{
    CDateTimeCtrl::PreSubclassWindow();
    ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
}

// The window's size moved to the origin, as a window DC expects: a window from (100,50) to
// (220,74) gives (0,0,120,24).
bool CStdDateTimePicker::GetWindowBounds(RECT* bounds) const
{
    CRect window;
    GetWindowRect(&window);
    *bounds = CRect(0, 0, window.Width(), window.Height());
    return true;
}

LRESULT CStdDateTimePicker::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // A message taken here never reaches the message map or the native control; result is then the
    // answer.
    if (TakeCellEditorMessage(*this, CellEditorPicker, message, wParam, lParam, result))
        return result;
    return CDateTimeCtrl::WindowProc(message, wParam, lParam);
}

// Paints the two-pixel frame without calling the base class. A spin picker gets a shaded outer
// ring and a window-coloured inner one, the others two window-coloured rings.
void CStdDateTimePicker::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rect;
    GetWindowBounds(&rect);
    if (GetStyle() & DTS_UPDOWN) {
        dc.Draw3dRect(&rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_3DLIGHT));
        rect.DeflateRect(1, 1);
        dc.Draw3dRect(&rect, ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOW));
    } else {
        for (int ring = 0; ring < 2; ++ring) {
            dc.Draw3dRect(&rect, ::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOW));
            rect.DeflateRect(1, 1);
        }
    }
}

void CStdDateTimePicker::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    PaintClient(&memory);
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory DC, and GDI does not delete a bitmap that is still
    // selected, so the old one goes back first.
    memory.SelectObject(old);
}

// Everything in client coordinates: the control's own painting, then the border.
void CStdDateTimePicker::PaintClient(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // Needed because OnEraseBkgnd erases nothing, and a new bitmap has no defined background.
    dc->FillSolidRect(&client, ::GetSysColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_3DFACE));
    // With a DC in wParam the native control draws into the bitmap. Calling DefWindowProc goes
    // past the message map, so OnPaint is not entered again.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), 0);
    LongDatePicker::DrawDate(m_hWnd, dc->GetSafeHdc());
    if (m_hoverTracking)
        DrawCurrentBorder(dc);
}

void CStdDateTimePicker::DrawCurrentBorder(CDC* dc)
{
    if (IsPointerInside() || m_focused)
        DrawBorder(dc, BorderHot, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
    else
        DrawBorder(dc, BorderNormal, ::GetSysColor(COLOR_3DFACE), ::GetSysColor(COLOR_3DFACE));
}

// With a skin proxy the colours are ignored and the proxy learns only whether the state is hot.
// Otherwise two rings are drawn around the client area and then the edge of the drop-down button.
void CStdDateTimePicker::DrawBorder(CDC* dc, int state, COLORREF topLeft, COLORREF bottomRight)
{
    if (IStdSkin* skin = IStdSkin::GetInstance()) {
        if (IStdFlatComboProxy* proxy = skin->GetFlatComboProxy()) {
            proxy->DrawDateTimePicker(this, dc, state == BorderHot);
            return;
        }
    }
    const bool enabled = IsWindowEnabled() != FALSE;
    const COLORREF face = ::GetSysColor(COLOR_3DFACE);
    const COLORREF shadow = ::GetSysColor(COLOR_3DSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_3DHILIGHT);
    CRect rect;
    GetClientRect(&rect);
    dc->Draw3dRect(&rect, topLeft, bottomRight);
    rect.DeflateRect(1, 1);
    dc->Draw3dRect(&rect, enabled ? face : light, enabled ? face : light);
    rect.DeflateRect(1, 1);
    // The drop-down button area at the right end; a spin picker has none (its arrows
    // are a window of their own).
    if (GetStyle() & DTS_UPDOWN)
        return;
    // In a client area 120 wide the two rings leave right at 118; with a scroll bar width of 17
    // the button area runs from 101 to 118.
    rect.left = rect.right - ::GetSystemMetrics(SM_CXVSCROLL);
    dc->Draw3dRect(&rect, face, face);
    rect.DeflateRect(1, 1);
    dc->Draw3dRect(&rect, face, face);
    if (!enabled)
        return;
    // Grows back only upwards and downwards: the edge spans the full height but stays one pixel in
    // at the sides.
    rect.InflateRect(0, 1);
    switch (state) {
    case BorderHot:
        dc->Draw3dRect(&rect, light, shadow);
        break;
    case BorderPressed:
        rect.OffsetRect(1, 1);
        dc->Draw3dRect(&rect, shadow, light);
        break;
    default:
        dc->Draw3dRect(&rect, light, light);
        rect.left -= 1;
        dc->Draw3dRect(&rect, light, light);
        break;
    }
}

// Compares in screen coordinates and over the whole window, so the frame counts as inside.
bool CStdDateTimePicker::IsPointerInside() const
{
    CPoint pointer;
    ::GetCursorPos(&pointer);
    CRect window;
    GetWindowRect(&window);
    return window.PtInRect(pointer) != FALSE;
}

// m_hot remembers what was drawn last here, so the border is redrawn only on a change and not on
// every 10 ms tick. The timer stops on a press, or once the pointer is outside and the focus is
// gone.
void CStdDateTimePicker::TrackHover()
{
    CClientDC dc(this);
    if (m_pressed) {
        KillTimer(TimerHover);
        if (m_hot) {
            DrawBorder(&dc, BorderPressed, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
            m_hot = false;
        }
        return;
    }
    if (!IsPointerInside() && !m_focused) {
        KillTimer(TimerHover);
        if (m_hot) {
            DrawBorder(&dc, BorderNormal, ::GetSysColor(COLOR_3DFACE), ::GetSysColor(COLOR_3DFACE));
            m_hot = false;
        }
    } else if (!m_hot) {
        DrawBorder(&dc, BorderHot, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
        m_hot = true;
    }
}

BOOL CStdDateTimePicker::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (m_hoverTracking && message == WM_MOUSEMOVE && IsPointerInside()) {
        // WM_SETCURSOR stops coming once the pointer has left, so the timer has to notice the
        // leaving. Setting the same id again restarts the timer instead of adding one.
        SetTimer(TimerHover, 10, nullptr);
        TrackHover();
    }
    return CDateTimeCtrl::OnSetCursor(window, hitTest, message);
}

void CStdDateTimePicker::OnTimer(UINT_PTR id)
{
    if (id == TimerHover) {
        TrackHover();
        return;
    }
    if (id == TimerRelease) {
        // Windows timers repeat; killing it makes this a single repaint, 200 ms after the button
        // is released.
        KillTimer(TimerRelease);
        Invalidate();
        return;
    }
    CDateTimeCtrl::OnTimer(id);
}

void CStdDateTimePicker::OnLButtonDown(UINT flags, CPoint point)
{
    m_pressed = TRUE;
    CDateTimeCtrl::OnLButtonDown(flags, point);
}

void CStdDateTimePicker::OnLButtonUp(UINT flags, CPoint point)
{
    m_pressed = FALSE;
    SetTimer(TimerRelease, 200, nullptr);
    Invalidate();
    CDateTimeCtrl::OnLButtonUp(flags, point);
}

void CStdDateTimePicker::OnSetFocus(CWnd* old)
{
    CDateTimeCtrl::OnSetFocus(old);
    m_focused = true;
    Invalidate();
}

void CStdDateTimePicker::OnKillFocus(CWnd* next)
{
    CDateTimeCtrl::OnKillFocus(next);
    m_focused = false;
    Invalidate();
}

void CStdDateTimePicker::OnDropDown(NMHDR*, LRESULT* result)
{
    m_droppedDown = true;
    Invalidate();
    *result = 0;
}

void CStdDateTimePicker::OnCloseUp(NMHDR*, LRESULT* result)
{
    m_droppedDown = false;
    Invalidate();
    *result = 0;
}
