#include "TimeTableListView.h"
#include "DBInterface.h"
#include "Ldbh.h"
#include "PbxFormat.h"
#include "StdFormInterface.h"
#include <algorithm>

namespace {
const int kWeekdayWidth = 100;
// Wide enough for the caption "23:00" in the header's font.
const int kHourWidth = 44;
const int kNoDataInfo = -2;
}  // namespace

IMPLEMENT_DYNAMIC(CTimeTableListView, CStdListView)

BEGIN_MESSAGE_MAP(CTimeTableListView, CStdListView)
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_COMMAND(ID_EDIT_COPY, OnNoClipboard)
    ON_COMMAND(ID_EDIT_PASTE, OnNoClipboard)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopyPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditCopyPaste)
END_MESSAGE_MAP()

CTimeTableListView::CTimeTableListView(const CVariant& variant) : m_variant(variant), m_deletePick(false)
{
    SetViewId(static_cast<_PbxViewInfo::EView>(variant.view));
    // A drag stays in the weekday where it began.
    SetMultiItem(false);
}

int CTimeTableListView::HourColumn(int quarter) { return quarter / CTimeInterval::kValuesPerHour + 1; }

int CTimeTableListView::QuarterOfHour(int quarter) { return quarter % CTimeInterval::kValuesPerHour; }

bool CTimeTableListView::CreateColumns()
{
    CColumn weekday;
    weekday.m_captionId = m_variant.weekdayCaption;
    weekday.m_width = kWeekdayWidth;
    weekday.m_dataType = m_variant.weekdays;
    AddColumn(weekday, true);
    for (int hour = 0; hour < 24; ++hour) {
        CColumn column;
        column.m_captionIsText = true;
        column.m_caption.Format("%d:00", hour);
        column.m_width = kHourWidth;
        column.m_dataInfo = kNoDataInfo;
        column.SetDrawKind(DrawKindValueBar);
        AddColumn(column, true);
    }
    AddDataInfos();
    return true;
}

int CTimeTableListView::GetValueCount(int, int column)
{
    return column == 0 ? 0 : CTimeInterval::kValuesPerHour;
}

int CTimeTableListView::GetQuarterMark(int weekday, int quarter) const
{
    if (weekday < 0 || weekday >= static_cast<int>(m_grid.size()) || quarter < 0 ||
        quarter >= static_cast<int>(m_grid[weekday].size()))
        return FreeQuarter;
    return m_grid[weekday][quarter];
}

// The bar's colour; -1 leaves the quarter empty.
int CTimeTableListView::GetBarMarker(int item, int column, int value)
{
    if (column < 1 || value < 0 || value >= CTimeInterval::kValuesPerHour)
        return FreeQuarter;
    return GetQuarterMark(GetCellRow(item, column), (column - 1) * CTimeInterval::kValuesPerHour + value);
}

int CTimeTableListView::WeekdayCount()
{
    CPbxFormat* format = GetListFormat();
    CPbxDataTypeSet* types = format != nullptr ? format->GetDataTypeSet() : nullptr;
    return types != nullptr ? std::max(types->GetCount(m_variant.weekdays), 0) : 0;
}

void CTimeTableListView::RebuildGrid()
{
    m_grid.assign(WeekdayCount(), std::vector<int>());
    for (size_t weekday = 0; weekday < m_grid.size(); ++weekday) {
        m_grid[weekday] = ReadDay(static_cast<int>(weekday));
        m_grid[weekday].resize(CTimeInterval::kValuesPerDay, FreeQuarter);
    }
}

// The grid follows the cache: every change of the items read rebuilds it.
void CTimeTableListView::OnItemsChanged(const CPbxCfgItemInfoArray&)
{
    if (!IsActive() || !GetListCtrl().GetSafeHwnd())
        return;
    const int weekdays = WeekdayCount();
    if (GetControlItemCount() != weekdays)
        SetRowCount(weekdays);
    RebuildGrid();
    RedrawItems(0, weekdays - 1);
}

void CTimeTableListView::ClearAndRepaint()
{
    ClearSelection();
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

int CTimeTableListView::QuarterOfHit(const int hit[3], bool towardsEnd)
{
    const int column = hit[1];
    if (column < 1)
        return -1;
    // A point beside the bars counts for the whole hour, in the drag's direction.
    const int value = hit[2] >= 0 ? hit[2] : (towardsEnd ? CTimeInterval::kValuesPerHour - 1 : 0);
    return (column - 1) * CTimeInterval::kValuesPerHour + value;
}

// The drag's own two ends give the interval, so a drag to the left adds what it covers.
// The end is where the button went up: the drag steps follow the pointer only every
// 200 ms, and a quick release would otherwise lose the last quarters.
void CTimeTableListView::OnRangeSelected()
{
    m_ptCurrent = GetCursorInList();
    UpdateDragRange();
    if (m_selection.IsEmpty() || m_anchorHit[1] < 1) {
        ClearAndRepaint();
        return;
    }
    const int weekday = GetCellRow(m_selection.GetAt(0).m_first, m_anchorHit[1]);
    const bool forward = m_currentHit[1] >= m_anchorHit[1];
    const int first = QuarterOfHit(m_anchorHit, !forward);
    int last = QuarterOfHit(m_currentHit, forward);
    if (last < 0)
        last = 0;  // dragged back over the weekday names: from the day's start
    if (weekday >= 0)
        AddDragged(weekday, CTimeInterval::Spanning(first, last));
    ClearAndRepaint();
}

// The weekday the form's combo keeps; with no stored choice the combo shows entry 1, and
// so the table reads it too.
void CTimeTableListView::AddIntervalFromForm(int startHour, int startMinute, int endHour, int endMinute)
{
    int weekday = 1;
    CDBInterface::ReadGlobalInt(m_variant.dayKey, weekday);
    if (weekday >= 0)
        AddTyped(weekday, startHour, startMinute, endHour, endMinute);
    ClearAndRepaint();
}

bool CTimeTableListView::Confirm(UINT textId)
{
    CLdbh* texts = CStdFormInterface::GetLdbh();
    return texts != nullptr && texts->ShowMessage(textId, MB_YESNO | MB_ICONEXCLAMATION, 0) == IDYES;
}

void CTimeTableListView::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_deletePick) {
        CStdListView::OnLButtonDown(flags, point);
        return;
    }
    m_deletePick = false;
    DeleteAt(point);
}

// The run of equal quarters around the picked one is shown selected and, after a Yes,
// the stored interval equal to it is removed.
void CTimeTableListView::DeleteAt(CPoint point)
{
    int item = -1, column = -1, value = -1, part = PartNone;
    HitTestValue(point.x, point.y, &item, &column, &value, &part);
    if (part != PartBar || column < 1)
        return;
    const int weekday = GetCellRow(item, column);
    const int quarter = (column - 1) * CTimeInterval::kValuesPerHour + value;
    const int mark = GetQuarterMark(weekday, quarter);
    if (mark == FreeQuarter)
        return;
    int first = quarter, end = quarter + 1;
    while (first > 0 && GetQuarterMark(weekday, first - 1) == mark)
        --first;
    while (end < CTimeInterval::kValuesPerDay && GetQuarterMark(weekday, end) == mark)
        ++end;
    CItemRangeArray shown;
    shown.AddRange(item, item, HourColumn(first), HourColumn(end - 1), QuarterOfHour(first), QuarterOfHour(end - 1));
    SetSelection(shown);
    if (!Confirm(m_variant.deleteQuestion)) {
        if (!KeepsDeclinedRun())
            ClearAndRepaint();
        return;
    }
    if (DeletePicked(weekday, CTimeInterval(first, end).Encode()))
        ClearAndRepaint();
}

BOOL CTimeTableListView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (!m_deletePick)
        return CStdListView::OnSetCursor(wnd, hitTest, message);
    HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(CursorDeletePick));
    ::SetCursor(cursor != nullptr ? cursor : ::LoadCursorA(nullptr, IDC_CROSS));
    return TRUE;
}

// The time tables take no clipboard copy or paste.
void CTimeTableListView::OnUpdateEditCopyPaste(CCmdUI* command)
{
    command->Enable(FALSE);
}
