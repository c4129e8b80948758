// Mouse selection and hit tests: the list's side of the mouse machine, the drag of
// cell blocks, and the mapping between list items and data rows.
#include "StdListCtrlInterface.h"
#include "ListItemMap.h"
#include "StdFormInterfaceControl.h"
#include "StdListCtrlTip.h"
#include "StdViewUpdateHint.h"

// Hands mouse events to m_mouse and carries out the list's part of a press, drag or click.
// StartDrag sets m_ptAnchor and m_ptCurrent to the cursor, DragStep moves m_ptCurrent alone, and
// both call UpdateDragRange to turn the two points into m_dragRanges; EndDrag then moves those
// ranges into m_selection. ApplyMode runs a timer while the mouse is pressed, and OnTimer passes
// its ticks back to m_mouse. The hit tests take client coordinates of the list. ItemToRow and
// RowToItem translate between list items and data rows, depending on m_nListMode.
void CStdListCtrlInterface::OnMouseEvent(int event, const CPoint* point)
{
    m_mouse.OnMouseEvent(event, point);
}

namespace {
// The two weekly time tables: a press starts a drag of quarter hours at once.
const long kViewLcrTimeTable = 51;
const long kViewNightServiceTimeTable = 74;
}  // namespace

CListMouseMachine::EPressKind CStdListCtrlInterface::GetPressKind()
{
    // The cast lets the view enum's constants and the two long constants above share one switch.
    switch (static_cast<long>(GetViewId())) {
    case _PbxViewInfo::EViewExtensionsGeneralList:
    case _PbxViewInfo::EViewHuntingGroupList:
        return CListMouseMachine::PressWholeRows;
    case kViewLcrTimeTable:
    case kViewNightServiceTimeTable:
        return CListMouseMachine::PressDragsAtOnce;
    default:
        return CListMouseMachine::PressPlain;
    }
}

int CStdListCtrlInterface::OnCellClick(const POINT* point)
{
    // A null point means the click happened where the cursor is now.
    CPoint at = point ? CPoint(*point) : GetCursorInList();
    return OnCellClick(at);
}

void CStdListCtrlInterface::ReleaseMouse()
{
    ::ReleaseCapture();
}

// Without a list window there is nothing to convert against, and the point stays in screen
// coordinates.
CPoint CStdListCtrlInterface::GetCursorInList()
{
    CPoint point;
    ::GetCursorPos(&point);
    if (CListCtrl* list = GetListWnd())
        if (list->GetSafeHwnd())
            list->ScreenToClient(&point);
    return point;
}

void CStdListCtrlInterface::StartDrag()
{
    // With both points equal, the first block covers just the cell or value under the cursor.
    m_ptAnchor = m_ptCurrent = GetCursorInList();
    UpdateDragRange();
    CStdViewUpdateHint hint;
    hint.AddType(CStdViewUpdateHint::hintListClick);
    PostHintToViews(hint);
}

void CStdListCtrlInterface::DragStep()
{
    // Without Ctrl, or in a list limited to one item, earlier blocks are dropped at each step and
    // the drag block alone remains. With Ctrl in a multi-item list they stay and the new block is
    // added to them.
    if (!(m_bMultiItem && (m_nMouseFlags & MK_CONTROL)))
        m_selection.RemoveAll();
    m_ptCurrent = GetCursorInList();
    UpdateDragRange();
    CStdViewUpdateHint hint;
    hint.AddType(CStdViewUpdateHint::hintListClick);
    SendHintToViews(hint);
}

void CStdListCtrlInterface::EndDrag()
{
    // The ranges are copied before m_dragRanges is emptied, and OnSelectionChanged comes after
    // both, so it finds the finished selection. The two drag points keep their values here;
    // ClearSelection is what resets them.
    for (int i = 0; i < m_dragRanges.GetSize(); ++i)
        m_selection.Add(m_dragRanges.GetAt(i));
    m_dragRanges.RemoveAll();
    OnSelectionChanged();
    ::ReleaseCapture();
    OnRangeSelected();
}

void CStdListCtrlInterface::ApplyMode(int mode)
{
    CListCtrl* list = GetListWnd();
    const bool window = list && list->GetSafeHwnd();
    if (mode == CListMouseMachine::ModePressed) {
        // The null callback makes Windows deliver the ticks as WM_TIMER messages to the list
        // window.
        if (window)
            list->SetTimer(TimerDrag, CListMouseMachine::kDragStepInterval, nullptr);
    } else if (window) {
        list->KillTimer(TimerDrag);
    }
    // The tip stays off during a drag and comes back with the next change to another mode.
    if (m_pTip)
        m_pTip->Enable(mode != CListMouseMachine::ModeDragging);
}

void CStdListCtrlInterface::OnClickAt(int x, int y)
{
    // TakeClickTest decides whether this click still counts, so it has to be asked before the hit
    // test. After that, a hit on the check box toggles the cell; a hit on an image or text changes
    // nothing here.
    if (!m_mouse.TakeClickTest())
        return;
    int item = -1, column = -1, part = 0;
    HitTest(x, y, &item, &column, &part);
    if (part == PartCheck)
        ToggleCellCheck(item, column);
}

void CStdListCtrlInterface::OnTimer(UINT id)
{
    if (id == TimerDrag) {
        OnMouseEvent(CListMouseMachine::EventTick, nullptr);
    } else if (id == TimerReload) {
        // A window timer repeats until it is killed, so the KillTimer below turns the reload into
        // a single run.
        OnItemsChanged(CPbxCfgItemInfoArray());
        if (CWnd* wnd = GetWnd())
            if (wnd->GetSafeHwnd())
                wnd->KillTimer(TimerReload);
    }
}

// --- Hit tests ------------------------------------------------------------------------

void CStdListCtrlInterface::HitTest(int x, int y, int* item, int* column, int* part)
{
    *item = -1;
    *column = -1;
    *part = PartNone;
    // The outputs already hold a miss, so the early returns below need no further work.
    CListCtrl* list = GetListWnd();
    if (!list || !list->GetSafeHwnd())
        return;
    UINT flags = 0;
    const int hit = list->HitTest(CPoint(x, y), &flags);
    if (hit < 0 || !(flags & LVHT_ONITEM))
        return;
    // A new client DC starts with the system font. The list's own font is selected for measuring
    // the parts, and the old one has to go back before the DC is destroyed.
    CClientDC dc(list);
    CFont* old = dc.SelectObject(list->GetFont());
    const CPoint point(x, y);
    for (int i = 0; i < GetColumnCount(); ++i) {
        CRect rect;
        int found = PartNone;
        // The first match wins: check box, then image, then value area. Where rectangles overlap,
        // the check box therefore takes the click. A value area counts as PartValueArea if the
        // column has a control for this item, otherwise as PartText.
        if (GetCellPartRect(&dc, &rect, hit, i, PartCheck) && rect.PtInRect(point))
            found = PartCheck;
        else if (GetCellPartRect(&dc, &rect, hit, i, PartImage) && rect.PtInRect(point))
            found = PartImage;
        else if (GetCellPartRect(&dc, &rect, hit, i, PartValueArea) && rect.PtInRect(point))
            found = GetColumnControl(hit, i) ? PartValueArea : PartText;
        if (found != PartNone) {
            *item = hit;
            *column = i;
            *part = found;
            break;
        }
    }
    dc.SelectObject(old);
}

// Finds the row by its full bounds, not by the control's own hit test, so a point beside the text
// still belongs to the row. It then looks for a single value in the cell and falls back to HitTest
// if there is none.
void CStdListCtrlInterface::HitTestValue(int x, int y, int* item, int* column, int* value, int* part)
{
    *item = *column = *value = -1;
    *part = PartNone;
    CListCtrl* list = GetListWnd();
    if (!list || !list->GetSafeHwnd())
        return;
    const CPoint point(x, y);
    const int top = list->GetTopIndex();
    // GetCountPerPage counts fully visible items, so the inclusive end adds one partly visible
    // item. With top 10, 5 per page and 100 items, items 10 to 15 are tested. An empty list gives
    // -1 and the loop does not run.
    const int last = std::min(top + list->GetCountPerPage(), list->GetItemCount() - 1);
    int hit = -1;
    for (int i = top; i <= last && hit < 0; ++i) {
        CRect bounds;
        if (list->GetItemRect(i, &bounds, LVIR_BOUNDS) && bounds.PtInRect(point))
            hit = i;
    }
    if (hit < 0)
        return;
    CClientDC dc(list);
    CFont* old = dc.SelectObject(list->GetFont());
    for (int i = 0; i < GetColumnCount() && *part == PartNone; ++i) {
        CRect cell;
        const int n = GetValueCount(hit, i);
        if (n <= 0 || !GetCellPartRect(&dc, &cell, hit, i, PartCell) || !cell.PtInRect(point))
            continue;
        CColumn* col = GetDisplayColumn(i);
        // Bar columns are tested by their bars, other columns by the image of the value.
        const bool bars = col && (col->m_drawKind == DrawKindBar || col->m_drawKind == DrawKindValueBar);
        for (int k = 0; k < n && *part == PartNone; ++k) {
            CRect rect;
            if (bars) {
                if (GetValuePartRect(&dc, &rect, hit, i, k, PartBar, true) && rect.PtInRect(point))
                    *part = PartBar;
            } else if (GetValuePartRect(&dc, &rect, hit, i, k, PartImage, false) && rect.PtInRect(point)) {
                *part = PartImage;
            }
            if (*part != PartNone) {
                *item = hit;
                *column = i;
                *value = k;
            }
        }
    }
    dc.SelectObject(old);
    if (*part == PartNone) {
        HitTest(x, y, item, column, part);
        *value = -1;
        // A point in a row but outside any part still counts for the drag block's row.
        if (*item < 0)
            *item = hit;
    }
}

// --- Items and rows ----------------------------------------------------------------------

int CStdListCtrlInterface::ItemToRow(int item)
{
    // In modes 1 to 5 both maps are needed; in mode 0 m_itemMap alone gives the row, and other
    // modes have no rows.
    if (m_nListMode >= 1 && m_nListMode <= 5)
        return ListItemMap::ItemToMappedRow(m_itemMap, m_rowMap, item);
    if (m_nListMode != 0)
        return -1;
    if (item >= 0 && item < static_cast<int>(m_itemMap.size()))
        return m_itemMap[item];
    // Reached for items outside m_itemMap, such as the extra append item. The row count is fetched
    // just for items from 0 upwards.
    return ListItemMap::ItemToRow(m_itemMap, item, m_functions.Has(FunctionAppendItem),
                                  item >= 0 ? GetRowCount() : 0);
}

// Searches from the top, so the first item wins if several show the same row. Pass a real row: -1
// would match the first item that has none.
int CStdListCtrlInterface::RowToItem(int row)
{
    const int count = GetControlItemCount();
    for (int item = 0; item < count; ++item)
        if (ItemToRow(item) == row)
            return item;
    return -1;
}

int CStdListCtrlInterface::GetSelectedItem()
{
    if (m_bRowSelection) {
        CListCtrl* list = GetListWnd();
        if (!list || !list->GetSafeHwnd())
            return -1;
        const int first = list->GetNextItem(-1, LVNI_SELECTED);
        // The item counts only if no second selected item follows it; otherwise the answer is -1,
        // as for an empty selection.
        return first >= 0 && list->GetNextItem(first, LVNI_SELECTED) < 0 ? first : -1;
    }
    // In block mode one range over one item is enough, however many columns it covers.
    if (m_selection.GetSize() == 1 && m_selection.GetAt(0).m_first == m_selection.GetAt(0).m_last)
        return m_selection.GetAt(0).m_first;
    return -1;
}
