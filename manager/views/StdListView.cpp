/*
 * Turns the window messages of a report list into calls on the list interface it inherits. Mouse
 * messages feed a mouse state machine, keys go to the list or the open cell editor, and edit
 * commands go to that editor or to a clipboard helper. Rows are drawn into an off-screen bitmap,
 * at a rate held down by a timer; the hover frame has a timer of its own. Start-up ends with a
 * posted message that leads to OnFormReady. Selections and changed values travel to the document's
 * other views as update hints and arrive here through OnUpdate.
 */
#include "StdListView.h"
#include "CellEditorMessages.h"
#include "ListViewClipboard.h"
#include "StdFormInterfaceControl.h"
#include "StdFormInterfaceControlArray.h"
#include "StdListCtrlTip.h"
#include "StdListViewEdit.h"
#include "StdSelection.h"
#include "StdViewUpdate.h"
#include "StdViewUpdateHint.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "Udbh.h"
#include "ViewClassDirectory.h"
#include <algorithm>
#include <windowsx.h>
#undef SubclassWindow

IMPLEMENT_DYNCREATE(CStdListView, CXTListView)

// The view registry creates list screens by the class name in the view table.
static CViewClassRegistration s_registration(RUNTIME_CLASS(CStdListView));

BEGIN_MESSAGE_MAP(CStdListView, CXTListView)
    ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGED, OnItemChanged)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_NOTIFY_REFLECT_EX(LVN_GETDISPINFOA, OnGetDispInfo)
    ON_WM_MOUSEMOVE()
    ON_NOTIFY_REFLECT_EX(NM_CLICK, OnClick)
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_NOTIFY_REFLECT_EX(NM_DBLCLK, OnDblClk)
    ON_WM_LBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_ENABLE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_UPDATE_COMMAND_UI(32902, OnUpdateResetItems)
    ON_COMMAND(32902, OnResetItems)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateEditSelectAll)
    ON_WM_CONTEXTMENU()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_SETCURSOR()
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateEditClear)
    ON_WM_KILLFOCUS()
    ON_WM_SIZE()
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_MESSAGE(0x477, OnEditNotify)
    ON_WM_MOUSEWHEEL()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_APP + 1000, OnLanguageChanged)
    ON_MESSAGE(0x80C8, OnPaneFocusEnter)
    ON_MESSAGE(0x8565, OnAfterInitialUpdate)
    ON_MESSAGE(0x8564, OnStdAfterActivate)
    ON_MESSAGE(0x812C, OnDeferredUpdateViews)
END_MESSAGE_MAP()

namespace {
// With LVS_OWNERDATA the control stores no rows: it knows only a count and asks for contents
// through OnGetDispInfo. LVS_OWNERDRAWFIXED sends each row to DrawItem.
const UINT kOwnerData = LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_OWNERDATA;
}  // namespace

// Both times start at the current tick, so a paint that comes within the interval after
// construction is postponed like any other.
CStdListView::CStdListView(bool mostDerived)
    : CStdListCtrlInterface(mostDerived), m_lastPaint(GetTickCount()), m_pOldBitmap(nullptr),
      m_bAutoMenuEnable(true), m_coolMenu(FALSE), m_lastHover(GetTickCount()),
      m_paintPending(false), m_hoverPending(false)
{
}

CStdListView::~CStdListView()
{
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back before the members are destroyed.
    if (m_dcOffscreen.GetSafeHdc() && m_pOldBitmap)
        m_dcOffscreen.SelectObject(m_pOldBitmap);
}

BOOL CStdListView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The styles must be set before the window exists, since LVS_OWNERDATA cannot be switched on
    // later.
    cs.style |= kOwnerData;
    return CXTListView::PreCreateWindow(cs);
}

int CStdListView::OnCreate(LPCREATESTRUCT create)
{
    if (CXTListView::OnCreate(create) == -1)
        return -1;
    if (m_viewStateImages.Create(kStateBitmapOfView, 16, 0, RGB(255, 0, 255)))
        GetListCtrl().SetImageList(&m_viewStateImages, LVSIL_NORMAL);
    ModifyStyle(0, LVS_SHOWSELALWAYS);
    SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_coolMenu.HookWindow(this);
    static const UINT toolBars[] = {kEditMenuBar};
    m_coolMenu.LoadToolbars(toolBars, 1);
    return 0;
}

void CStdListView::OnDestroy()
{
    // The list is deactivated while its window and controls still exist.
    if (IsActive())
        Deactivate();
    if (m_dcOffscreen.GetSafeHdc() && m_pOldBitmap) {
        m_dcOffscreen.SelectObject(m_pOldBitmap);
        // Set to null so that the destructor does not select it a second time.
        m_pOldBitmap = nullptr;
    }
    CXTListView::OnDestroy();
}

void CStdListView::OnInitialUpdate()
{
    CXTListView::OnInitialUpdate();
    // Posted and not called, so OnAfterInitialUpdate runs only after the message now being handled
    // is finished.
    PostMessage(kAfterInitialUpdate, 0, 0);
}

void CStdListView::OnFormReady(WPARAM wParam, LPARAM lParam)
{
    CStdFormListInterface::OnFormReady(wParam, lParam);
    SetColumnImageLists();
    // Tells the other views what is selected at the start, so that they need not wait for a first
    // click.
    OnSelectionChanged();
}

void CStdListView::OnUpdate(CView* sender, LPARAM hint, CObject* object)
{
    CStdFormListInterface::OnUpdate(sender, hint, object);
}

void CStdListView::OnSelectionChanged()
{
    CDocument* document = GetDocument();
    if (!document)
        return;
    CStdViewUpdateHint hint;
    hint.AddType(CStdViewUpdateHint::hintSelectionChanged);
    GetSelectedRowCells(hint.m_selection);
    _PbxViewInfo::CBind* bind = GetBind();
    hint.SetBindId(bind ? bind->GetId() : -1);
    // Passing this view as the sender makes the document leave it out, so the selection does not
    // come back to its origin. A list without a bind sends the id -1.
    document->UpdateAllViews(this, 0, &hint);
}

bool CStdListView::SubclassHeader(bool bBoldFont)
{
    CListCtrl& list = GetListCtrl();
    // Only a report list has a header, and a header that is already subclassed must not be taken
    // twice; a second call therefore returns false.
    if ((list.GetStyle() & LVS_TYPEMASK) != LVS_REPORT || m_wndHeader.GetSafeHwnd())
        return false;
    CHeaderCtrl* header = list.GetHeaderCtrl();
    if (!header || !m_wndHeader.SubclassWindow(header->GetSafeHwnd()))
        return false;
    m_wHeaderWord = 0;
    m_wndHeader.InitializeHeader(bBoldFont);
    return true;
}

bool CStdListView::SortList(int column, bool ascending)
{
    // The caller says ascending while Sort expects descending, hence the negation.
    Sort(column, !ascending);
    return true;
}

bool CStdListView::RefreshColumns()
{
    RebuildColumns();
    return true;
}

void CStdListView::CreateMemoryDC()
{
    if (m_dcArrow.GetSafeHdc())
        m_dcArrow.DeleteDC();
    // The order matters: the bitmap is first taken out of the context, then the context is
    // deleted, and last the bitmap, which could not be deleted while selected.
    if (m_dcOffscreen.GetSafeHdc()) {
        if (m_pOldBitmap)
            m_dcOffscreen.SelectObject(m_pOldBitmap);
        m_dcOffscreen.DeleteDC();
    }
    m_pOldBitmap = nullptr;
    if (m_bmOffscreen.GetSafeHandle())
        m_bmOffscreen.DeleteObject();
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    // A minimised list has a client area of 0 by 0; the bitmap is then made 1 by 1.
    if (m_dcOffscreen.CreateCompatibleDC(&dc) &&
        m_bmOffscreen.CreateCompatibleBitmap(&dc, std::max(1, client.Width()), std::max(1, client.Height())))
        m_pOldBitmap = m_dcOffscreen.SelectObject(&m_bmOffscreen);
    if (m_dcArrow.CreateCompatibleDC(&dc))
        m_dcArrow.SelectObject(&m_arrow);
}

BOOL CStdListView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The cell editors' notifications save their values.
    if (OnControlCommand(wParam, lParam))
        return TRUE;
    return CXTListView::OnCommand(wParam, lParam);
}

BOOL CStdListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    const bool fromHeader = m_wndHeader.GetSafeHwnd() && header->hwndFrom == m_wndHeader.GetSafeHwnd();
    // A double click on a divider fits the column to its contents, unless column sizing is
    // switched off.
    if (fromHeader && (header->code == HDN_DIVIDERDBLCLICKA || header->code == HDN_DIVIDERDBLCLICKW) &&
        !m_bNoColSizing) {
        const int column = reinterpret_cast<NMHEADERA*>(lParam)->iItem;
        GetListCtrl().SetColumnWidth(column, LOWORD(GetColumnFitWidth(column)));
        *result = 1;
        return TRUE;
    }
    // A header click sorts by that column, the same column again the other way.
    if (fromHeader && (header->code == HDN_ITEMCLICKA || header->code == HDN_ITEMCLICKW)) {
        OnMouseEvent(CListMouseMachine::EventButtonUp, nullptr);
        const int column = reinterpret_cast<NMHEADERA*>(lParam)->iItem;
        // A new column starts ascending. Clicking column 2 three times in a list sorted by column
        // 0 gives ascending, descending, ascending.
        const bool ascending = column == m_nSortedCol ? !m_bAscending : true;
        Sort(column, !ascending);
        m_nSortedCol = column;
        m_bAscending = ascending;
        m_wndHeader.SetSortImage(column, ascending);
        m_wndHeader.Invalidate();
        *result = 0;
        return TRUE;
    }
    return CXTListView::OnNotify(wParam, lParam, result);
}

BOOL CStdListView::PreTranslateMessage(MSG* msg)
{
    // The tip sees each message first but does not consume any, since RelayEvent returns false.
    if (m_pTip)
        m_pTip->RelayEvent(msg);
    // The list's own cell edits, combos and pickers offer every message through
    // WM_STD_EDIT_NOTIFY; a plain bound edit laid over a cell has its keys taken here,
    // so that they move between cells before the edit sees them.
    CWnd* editor = GetEditingWnd();
    CStdFormInterfaceControl* record = GetEditingControl();
    // Combo boxes and the list's own edits are left out because their messages already come
    // through OnEditNotify; otherwise a key would be handled twice.
    if (editor != nullptr && msg->hwnd == editor->GetSafeHwnd() && record != nullptr
        && !record->IsKind(CStdFormInterfaceControl::EKindComboBox) && dynamic_cast<CStdListViewEdit*>(editor) == nullptr
        && PreTranslateEditMessage(msg))
        return TRUE;
    return CXTListView::PreTranslateMessage(msg);
}

void CStdListView::DrawItem(LPDRAWITEMSTRUCT draw)
{
    CRect clip;
    ::GetClipBox(draw->hDC, &clip);
    CRect row(draw->rcItem);
    // Rows outside the clip box are not drawn. An empty clip box says nothing about what is
    // needed, so the row is drawn then.
    if (clip.IsRectEmpty() || CRect().IntersectRect(&row, &clip))
        CStdListCtrlInterface::DrawItem(draw);
}

// --- Notifications and mouse -------------------------------------------------------------

BOOL CStdListView::OnItemChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    // FALSE from a reflected handler lets the parent see the notification as well; OnGetDispInfo
    // and OnClick return TRUE and keep it to themselves.
    return FALSE;
}

BOOL CStdListView::OnGetDispInfo(NMHDR* header, LRESULT* result)
{
    CStdListCtrlInterface::OnGetDispInfo(reinterpret_cast<NMLVDISPINFOA*>(header), result);
    return TRUE;
}

BOOL CStdListView::OnClick(NMHDR*, LRESULT* result)
{
    const DWORD position = GetMessagePos();
    // The position is in screen coordinates. The signed macros matter on a second monitor to the
    // left of or above the main one, where coordinates are negative.
    CPoint point(GET_X_LPARAM(position), GET_Y_LPARAM(position));
    ScreenToClient(&point);
    OnClickAt(point.x, point.y);
    // The list control tracks the button itself after a press and can take the release, so the
    // click notification passes the button-up to the mouse machine.
    OnMouseEvent(CListMouseMachine::EventButtonUp, &point);
    *result = 1;
    return TRUE;
}

BOOL CStdListView::OnDblClk(NMHDR*, LRESULT* result)
{
    const DWORD position = GetMessagePos();
    CPoint point(GET_X_LPARAM(position), GET_Y_LPARAM(position));
    ScreenToClient(&point);
    OnMouseEvent(CListMouseMachine::EventButtonUp, &point);
    *result = 0;
    return FALSE;
}

void CStdListView::OnMouseMove(UINT flags, CPoint point)
{
    SetMouseFlags(flags);
    OnMouseEvent(CListMouseMachine::EventMove, &point);
    TrackHover();
    CXTListView::OnMouseMove(flags, point);
}

// The hover frame is redrawn at most every 100 ms. A move within the interval is drawn
// when the interval is over, where the cursor is then: the pointer often comes to rest
// with such a move, and no later move would bring the frame to the cell it rests on.
void CStdListView::TrackHover()
{
    // The unsigned difference stays right when GetTickCount wraps round to 0.
    const DWORD since = GetTickCount() - m_lastHover;
    if (since > kHoverInterval) {
        RedrawHover();
        return;
    }
    // One timer serves all moves within the interval. With an interval of 100, a move 30 ms after
    // the last redraw sets it to 71 ms, and later moves wait for the same timer.
    if (!m_hoverPending) {
        m_hoverPending = true;
        SetTimer(kHoverTimer, kHoverInterval + 1 - since, nullptr);
    }
}

// Redraws the rows around the cell under the cursor and those around every frame drawn
// since the last hover redraw (a paint draws the frame wherever the cursor is).
void CStdListView::RedrawHover()
{
    m_lastHover = GetTickCount();
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    int item = -1, column = -1, part = 0;
    HitTest(point.x, point.y, &item, &column, &part);
    int first = item, last = item, framedFirst = -1, framedLast = -1;
    if (TakeFramedItems(framedFirst, framedLast)) {
        // An item of -1 means that the cursor is over no row, so it must not take part in the
        // minimum. With the cursor on item 5 and frames on items 2 to 3, the range becomes 2 to 5,
        // and items 1 to 6 are redrawn.
        first = first < 0 ? framedFirst : std::min(first, framedFirst);
        last = std::max(last, framedLast);
    }
    if (first >= 0)
        RedrawItems(first - 1, last + 1);
}

void CStdListView::OnLButtonDown(UINT flags, CPoint point)
{
    SetMouseFlags(flags);
    // The mouse machine sees the press before the list control, whose own handling may not return
    // until the button is released.
    OnMouseEvent(CListMouseMachine::EventButtonDown, &point);
    CXTListView::OnLButtonDown(flags, point);
}

void CStdListView::OnLButtonUp(UINT flags, CPoint point)
{
    SetMouseFlags(flags);
    OnMouseEvent(CListMouseMachine::EventButtonUp, &point);
    CXTListView::OnLButtonUp(flags, point);
}

void CStdListView::OnTimer(UINT_PTR id)
{
    if (id == kHoverTimer) {
        // The view's two timers are one-shot and end here; any other id goes on to both base
        // classes.
        KillTimer(kHoverTimer);
        m_hoverPending = false;
        RedrawHover();
        return;
    }
    if (id == kPaintTimer) {
        KillTimer(kPaintTimer);
        // Reset before the rows are invalidated, so that a paint which again comes too early can
        // set the timer anew.
        m_paintPending = false;
        InvalidateRows();
        return;
    }
    CStdFormListInterface::OnTimer(static_cast<UINT>(id));
    CXTListView::OnTimer(id);
}

void CStdListView::OnSetFocus(CWnd* old)
{
    CXTListView::OnSetFocus(old);
    // Marked cells take the highlight only while the list has the focus; the list
    // control itself repaints only its focused item.
    RepaintMarkedCells();
    // FALSE makes this the active view without a further activation notice.
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this, FALSE);
    // While a cell is being edited the focus belongs to its editor, so it is handed on if that
    // window can be seen.
    if (GetEditingControl()) {
        CWnd* editor = GetEditingWnd();
        if (editor && editor->GetSafeHwnd() && editor->IsWindowVisible())
            editor->SetFocus();
    }
}

void CStdListView::OnKillFocus(CWnd* next)
{
    CXTListView::OnKillFocus(next);
    RepaintMarkedCells();
}

void CStdListView::RepaintMarkedCells()
{
    // RDW_UPDATENOW sends WM_PAINT at once, but OnPaint can still postpone the drawing until its
    // timer fires.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CStdListView::OnEnable(BOOL enable)
{
    CXTListView::OnEnable(enable);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CStdListView::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased: PaintNow erases in the off-screen bitmap, and erasing the
    // screen as well would make the rows flicker.
    return TRUE;
}

// --- Painting -----------------------------------------------------------------------------

void CStdListView::OnPaint()
{
    const DWORD now = GetTickCount();
    const DWORD since = now - m_lastPaint;
    if (since < kPaintInterval) {
        // Too soon after the last paint: take the invalid region now (WM_PAINT would
        // otherwise come back at once) and paint it all when the interval is over.
        CPaintDC validate(this);
        if (!m_paintPending) {
            m_paintPending = true;
            // The timer covers just the rest of the interval. Later paints within it only validate
            // their region, because the timer repaints all rows anyway.
            SetTimer(kPaintTimer, kPaintInterval - since, nullptr);
        }
        return;
    }
    m_lastPaint = now;
    PaintNow();
}

// The header is a child window that paints itself when it changes; invalidating the
// list alone would take it along (the list does not clip its children).
void CStdListView::InvalidateRows()
{
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
}

void CStdListView::PaintNow()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CRect rect(paint.m_ps.rcPaint);
    // An empty paint rectangle is taken as the whole client area.
    if (rect.IsRectEmpty())
        rect = client;
    if (!m_dcOffscreen.GetSafeHdc())
        CreateMemoryDC();
    if ((GetStyle() & LVS_TYPEMASK) == LVS_REPORT && m_wndHeader.GetSafeHwnd()) {
        CRect header;
        m_wndHeader.GetWindowRect(&header);
        ScreenToClient(&header);
        // The header's area is cut out of the target, so the copy at the end does not paint over
        // it.
        paint.ExcludeClipRect(header);
    }
    CRgn clip;
    clip.CreateRectRgnIndirect(rect);
    // Erasing and drawing are limited to the damaged rectangle; the rest of the bitmap stays as it
    // was.
    m_dcOffscreen.SelectClipRgn(&clip);
    // The control's own erase and paint code runs with the off-screen context passed in wParam, so
    // its output lands in the bitmap. A disabled list gets a flat grey background instead.
    if (IsWindowEnabled())
        DefWindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(m_dcOffscreen.GetSafeHdc()), 0);
    else
        m_dcOffscreen.FillSolidRect(client, GetSysColor(COLOR_3DLIGHT));
    {
        CRowsPaintScope rows(*this);
        DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(m_dcOffscreen.GetSafeHdc()), 0);
    }
    // The clip is removed, so the next use of the context starts without it.
    m_dcOffscreen.SelectClipRgn(nullptr);
    // The whole bitmap is named, but the paint context limits the copy to the damaged region
    // without the header.
    paint.BitBlt(0, 0, client.Width(), client.Height(), &m_dcOffscreen, 0, 0, SRCCOPY);
}

void CStdListView::OnSize(UINT type, int cx, int cy)
{
    CXTListView::OnSize(type, cx, cy);
    // The off-screen bitmap has the size of the client area, so each new size needs a new one.
    CreateMemoryDC();
}

// --- Keys, scrolling, cursor, colours ---------------------------------------------------------

void CStdListView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // F2 counts as used only if an editor really opened; otherwise it goes on like any other key.
    // OnListKeyDown comes next and can keep a key from the steps below, Delete included.
    if (key == VK_F2 && EditFocusedCell())
        return;
    if (OnListKeyDown(key, repeat, flags))
        return;
    if (key == VK_DELETE && IsClearEnabled())
        OnEditClear();
    CXTListView::OnKeyDown(key, repeat, flags);
}

void CStdListView::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    OnListKeyUp(key, repeat, flags);
    CXTListView::OnKeyUp(key, repeat, flags);
}

bool CStdListView::EditFocusedCell()
{
    if (m_selection.IsEmpty())
        return false;
    // Only the first range counts: its first item and the first column of its first column span
    // name the cell.
    const CItemRange& range = m_selection.GetAt(0);
    if (range.m_first > range.m_last || range.m_columns.empty())
        return false;
    const int item = range.m_first;
    const int column = range.m_columns.front().m_first;
    if (!IsCellEditableAt(item, column))
        return false;
    GoToCell(item, column, OpenedByMouse);
    return GetEditingControl() != nullptr;
}

// The cell editors offer each of their messages here first: wParam 0 from an edit, 1
// from a flat combo box, 2 from a date-time picker.
LRESULT CStdListView::OnEditNotify(WPARAM wParam, LPARAM lParam)
{
    // The lParam must point to a MSG. The answer 1 means that the message was used here, and 0
    // that it was not, which is also the answer for a null pointer or an unknown sender kind.
    MSG* message = reinterpret_cast<MSG*>(lParam);
    if (message == nullptr)
        return 0;
    switch (wParam) {
    case CellEditorEdit:
        return PreTranslateEditMessage(message) ? 1 : 0;
    case CellEditorComboBox:
    case CellEditorPicker:
        return PreTranslateValueControlMessage(message) ? 1 : 0;
    default:
        return 0;
    }
}

void CStdListView::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    // The editor lies over its cell, so editing ends before the rows move away beneath it; the
    // other scroll handlers do the same.
    EndEdit();
    CXTListView::OnHScroll(code, position, bar);
}

void CStdListView::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    EndEdit();
    CXTListView::OnVScroll(code, position, bar);
}

BOOL CStdListView::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    EndEdit();
    return CXTListView::OnMouseWheel(flags, delta, point);
}

BOOL CStdListView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (hitTest == HTCLIENT) {
        const DWORD position = GetMessagePos();
        CPoint point(GET_X_LPARAM(position), GET_Y_LPARAM(position));
        ScreenToClient(&point);
        int item = -1, column = -1, part = 0;
        HitTest(point.x, point.y, &item, &column, &part);
        if (part == PartValueArea) {
            ::SetCursor(::LoadCursor(nullptr, IDC_IBEAM));
            // TRUE stops further handling, so the default arrow does not replace the I-beam.
            return TRUE;
        }
    }
    return CXTListView::OnSetCursor(wnd, hitTest, message);
}

HBRUSH CStdListView::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind)
{
    CStdFormInterfaceControlArray* controls = GetFormControls();
    // Only the cell edits take the tint: a combo box's selection field asks as an edit
    // too, and would show the red text background.
    if (kind == CTLCOLOR_EDIT && controls && dynamic_cast<CStdEdit*>(wnd) != nullptr
        && controls->FindControl(wnd->GetDlgCtrlID())) {
        const HWND focus = ::GetFocus();
        // The full tint shows while the edit or the list has the focus, the grey one otherwise.
        // The brush stays a member of the view, and the caller only borrows its handle.
        CBrush& brush = focus == wnd->GetSafeHwnd() || focus == GetSafeHwnd() ? m_brTint : m_brTintGrey;
        dc->SetBkMode(TRANSPARENT);
        dc->SetBkColor(RGB(255, 120, 120));
        return static_cast<HBRUSH>(brush.GetSafeHandle());
    }
    return CXTListView::OnCtlColor(dc, wnd, kind);
}

LRESULT CStdListView::OnLanguageChanged(WPARAM wParam, LPARAM)
{
    if (wParam == 12)
        RefreshColumns();
    return 0;
}

LRESULT CStdListView::OnPaneFocusEnter(WPARAM wParam, LPARAM)
{
    return ForwardCtrlTab(static_cast<UINT>(wParam));
}

LRESULT CStdListView::OnAfterInitialUpdate(WPARAM wParam, LPARAM lParam)
{
    OnFormReady(wParam, lParam);
    return 1;
}

LRESULT CStdListView::OnStdAfterActivate(WPARAM, LPARAM)
{
    // The cell editors are the form's control windows, hidden until a cell is edited.
    CreateControls();
    // Values can be filled in only once the controls exist, and EndEdit comes last.
    FillAllControls();
    EndEdit();
    return 0;
}

LRESULT CStdListView::OnDeferredUpdateViews(WPARAM, LPARAM lParam)
{
    // The sender posts an update made with new and gives it up: this handler deletes it after use,
    // so it must not be shared or sent twice.
    CStdViewUpdate* update = reinterpret_cast<CStdViewUpdate*>(lParam);
    if (update) {
        OnUpdate(update->m_sender, update->m_hintCode, &update->m_hint);
        delete update;
    }
    return 0;
}

// --- Context menu -------------------------------------------------------------------------

void CStdListView::OnContextMenu(CWnd*, CPoint point)
{
    CWnd* main = AfxGetMainWnd();
    CXTFrameWnd* frame = dynamic_cast<CXTFrameWnd*>(main);
    CXTMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    CXTMenu* menu = bar ? bar->GetMenu() : nullptr;
    // The menu shown is the second one in the main frame's menu bar, so its place there matters.
    // If any link of the chain is missing, no menu appears.
    CXTMenu* edit = menu ? menu->GetSubMenu(1) : nullptr;
    if (edit)
        edit->TrackPopupMenu(0, point.x, point.y, this, TRUE);
}

// --- Edit commands --------------------------------------------------------------------------

void CStdListView::OnUpdateEditCopy(CCmdUI* ui)
{
    ui->Enable(CanUseClipboard());
}

void CStdListView::OnUpdateEditPaste(CCmdUI* ui)
{
    // Paste needs either rows copied in this view or text on the clipboard, and in both cases the
    // list must allow clipboard use.
    if (m_copiedRows.empty() && !::IsClipboardFormatAvailable(CF_TEXT))
        ui->Enable(FALSE);
    else
        ui->Enable(CanUseClipboard());
}

void CStdListView::OnEditCopy()
{
    // While a cell is edited the command concerns the text in the editor, and the selected cells
    // are left alone.
    if (GetMouseMode() == CListMouseMachine::ModeEditing) {
        ForwardEditCommand(2);
        return;
    }
    CUdbh* udbh = GetListUdbh();
    if (!udbh)
        return;
    CListViewClipboard clipboard(*this, *udbh);
    CString text;
    // The copy is kept twice: m_copiedRows stays in the view for pasting within the list, and the
    // text goes to the clipboard for others.
    if (!clipboard.Copy(m_copiedRows, text) || text.IsEmpty())
        return;
    if (!OpenClipboard())
        return;
    ::EmptyClipboard();
    // One byte more than the length, for the closing NUL that CF_TEXT requires.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, text.GetLength() + 1);
    if (block) {
        char* data = static_cast<char*>(::GlobalLock(block));
        memcpy(data, static_cast<const char*>(text), text.GetLength() + 1);
        ::GlobalUnlock(block);
        // After a successful call the system owns the block, so it is freed here only if the call
        // failed.
        if (!::SetClipboardData(CF_TEXT, block))
            ::GlobalFree(block);
    }
    ::CloseClipboard();
}

void CStdListView::OnEditPaste()
{
    if (GetMouseMode() == CListMouseMachine::ModeEditing) {
        ForwardEditCommand(3);
        return;
    }
    CUdbh* udbh = GetListUdbh();
    if (!udbh)
        return;
    CListViewClipboard clipboard(*this, *udbh);
    CStdViewUpdateHint hint;
    hint.AddType(CStdViewUpdateHint::hintValueChanged);
    // Emptying the clipboard in OnEditCopy makes this window its owner. Another owner with text on
    // offer means that something was copied elsewhere since, and that text then replaces the
    // view's own copied rows.
    const bool outside = ::GetClipboardOwner() != GetSafeHwnd() && ::IsClipboardFormatAvailable(CF_TEXT);
    if (outside) {
        CString text;
        if (OpenClipboard()) {
            if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
                // Read within the block: another program's text need not end in a NUL.
                if (const char* block = static_cast<const char*>(::GlobalLock(data))) {
                    text = ListClipboardText::FromBlock(block, ::GlobalSize(data));
                    ::GlobalUnlock(data);
                }
            }
            ::CloseClipboard();
        }
        clipboard.BindOutsideText(text, m_copiedRows);
        hint.AddType(CStdViewUpdateHint::hintPaste);
    }
    EndEdit();
    // Tested after the outside text has been bound, since that step can leave nothing to paste.
    if (m_copiedRows.empty())
        return;
    const int leftOut = clipboard.Paste(m_copiedRows, outside, hint);
    // One hint names all the cells written, so the views update once and not once per cell.
    if (hint.m_items.GetSize() > 0)
        SendHintToViews(hint);
    if (leftOut > 0)
        ReportCellsLeftOut(leftOut);
}

void CStdListView::ReportCellsLeftOut(int)
{
    ShowListMessage(kTextOutsideCellsLeft, MB_ICONINFORMATION);
}

void CStdListView::OnEditClear()
{
    // Clearing cells has priority over deleting rows; rows are deleted only when nothing can be
    // cleared and the option allows it. With an editor open, either branch clears the selected
    // text in it.
    if (CanClear()) {
        if (GetMouseMode() == CListMouseMachine::ModeEditing)
            ForwardEditCommand(5);
        else
            ClearSelectedCells();
    } else if (GetOptionFlag1()) {
        if (GetMouseMode() == CListMouseMachine::ModeEditing)
            ForwardEditCommand(4);
        else
            DeleteSelectedRows();
    }
}

void CStdListView::OnUpdateEditClear(CCmdUI* ui)
{
    // Mirrors the two branches of OnEditClear, so the command is enabled just when one of them
    // would run.
    ui->Enable(CanClear() || GetOptionFlag1());
}

void CStdListView::OnEditCut()
{
    // Cutting works only on the text of an open editor; with whole cells selected the command does
    // nothing.
    if (GetMouseMode() == CListMouseMachine::ModeEditing)
        ForwardEditCommand(1);
}

void CStdListView::OnEditSelectAll()
{
    SelectAllRows();
    // The other views are told explicitly once all rows are selected.
    OnSelectionChanged();
}

void CStdListView::OnUpdateEditSelectAll(CCmdUI* ui)
{
    ui->Enable(CanSelectAll());
}

bool CStdListView::IsDemonstration()
{
    CTavrelApp* app = CTavrelApp::GetApp();
    // Without an application object the answer is false, so the reset command then depends on the
    // option alone.
    return app && app->IsDemoMode();
}

void CStdListView::OnUpdateResetItems(CCmdUI* ui)
{
    ui->Enable(!IsDemonstration() && GetOptionFlag2());
}

void CStdListView::OnResetItems()
{
    CUdbh* udbh = GetListUdbh();
    if (!udbh)
        return;
    CListViewClipboard clipboard(*this, *udbh);
    CUdbhFactoryStandardRequest request;
    bool blockUndo = false;
    // BuildReset fills the request and also reports whether undo has to be blocked for it.
    clipboard.BuildReset(request, blockUndo);
    // The block is set before the request goes out. It is only switched on here, so a reset that
    // does not ask for it leaves an earlier block in force.
    if (blockUndo)
        udbh->m_undoBlocked = true;
    udbh->SetFactoryStandard(request);
}
