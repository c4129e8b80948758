#include "AdvancedNightServiceListView.h"
#include "DBInterface.h"
#include "Ldbh.h"
#include "LinkMessages.h"
#include "NightServiceSchedule.h"
#include "PbxFormat.h"
#include "StdFormInterface.h"
#include "UdbhScreenCells.h"
#include "ViewClassDirectory.h"
#include <algorithm>

namespace {
CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedNightServiceListView));
const int kWeekdayWidth = 100;
// Wide enough for the caption "23:00" in the header's font.
const int kHourWidth = 44;
const int kNoDataInfo = -2;

// The list's notices as information boxes, shown by the list.
class CListNotices : public IScreenNotices {
public:
    explicit CListNotices(CStdListCtrlInterface& list) : m_list(list) {}
    void Notify(UINT textId) override { m_list.ShowListMessage(textId, MB_ICONINFORMATION); }

private:
    CStdListCtrlInterface& m_list;
};
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedNightServiceListView, CStdListView)

BEGIN_MESSAGE_MAP(CAdvancedNightServiceListView, CStdListView)
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_COMMAND(ID_EDIT_COPY, OnNoClipboard)
    ON_COMMAND(ID_EDIT_PASTE, OnNoClipboard)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopyPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditCopyPaste)
END_MESSAGE_MAP()

CAdvancedNightServiceListView::CAdvancedNightServiceListView() : m_deletePick(false), m_scheduleInfo(-1)
{
    SetViewId(static_cast<_PbxViewInfo::EView>(ViewId));
    // A drag stays in the weekday where it began.
    SetMultiItem(false);
}

int CAdvancedNightServiceListView::HourColumn(int quarter) { return quarter / CTimeInterval::kValuesPerHour + 1; }

int CAdvancedNightServiceListView::QuarterOfHour(int quarter) { return quarter % CTimeInterval::kValuesPerHour; }

bool CAdvancedNightServiceListView::CreateColumns()
{
    CColumn weekday;
    weekday.m_captionId = TextWeekday;
    weekday.m_width = kWeekdayWidth;
    weekday.m_dataType = CNightServiceSchedule::kTypeWeekdays;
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
    m_scheduleInfo =
        AddDataInfo(CDataInfo(CNightServiceSchedule::kItemSchedule, CNightServiceSchedule::kTypeIntervalList));
    return true;
}

void CAdvancedNightServiceListView::BuildImportRows(CMsgUsrIPbxIImportRowArray& rows)
{
    rows.AddId(CNightServiceSchedule::kItemSchedule);
}

int CAdvancedNightServiceListView::GetValueCount(int, int column)
{
    return column == 0 ? 0 : CTimeInterval::kValuesPerHour;
}

bool CAdvancedNightServiceListView::IsQuarterOn(int weekday, int quarter) const
{
    return weekday >= 0 && weekday < static_cast<int>(m_grid.size()) && quarter >= 0 &&
           quarter < static_cast<int>(m_grid[weekday].size()) && m_grid[weekday][quarter];
}

// Black bars where night service is on; -1 leaves the quarter empty.
int CAdvancedNightServiceListView::GetBarMarker(int item, int column, int value)
{
    if (column < 1 || value < 0 || value >= CTimeInterval::kValuesPerHour)
        return -1;
    const int quarter = (column - 1) * CTimeInterval::kValuesPerHour + value;
    return IsQuarterOn(GetCellRow(item, column), quarter) ? 0 : -1;
}

int CAdvancedNightServiceListView::WeekdayCount()
{
    CPbxFormat* format = GetListFormat();
    CPbxDataTypeSet* types = format != nullptr ? format->GetDataTypeSet() : nullptr;
    return types != nullptr ? std::max(types->GetCount(CNightServiceSchedule::kTypeWeekdays), 0) : 0;
}

void CAdvancedNightServiceListView::RebuildGrid()
{
    m_grid.assign(WeekdayCount(), std::vector<bool>(CTimeInterval::kValuesPerDay, false));
    CUdbh* cache = GetListUdbh();
    CPbxFormat* format = GetListFormat();
    if (cache == nullptr || format == nullptr)
        return;
    CUdbhScreenCells cells(*cache, *format);
    CNightServiceSchedule schedule(cells);
    for (size_t weekday = 0; weekday < m_grid.size(); ++weekday)
        m_grid[weekday] = schedule.GetDayQuarters(static_cast<int>(weekday));
}

void CAdvancedNightServiceListView::OnItemsChanged(const CPbxCfgItemInfoArray&)
{
    if (!IsActive() || !GetListCtrl().GetSafeHwnd())
        return;
    const int weekdays = WeekdayCount();
    if (GetControlItemCount() != weekdays)
        SetRowCount(weekdays);
    RebuildGrid();
    RedrawItems(0, weekdays - 1);
}

void CAdvancedNightServiceListView::OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam)
{
    CStdListView::OnPbxNotification(kind, notice, wParam, lParam);
    if (kind != 0 || static_cast<UINT>(notice) != WM_LINK_READ_ITEMS_DONE)
        return;
    CUdbh* cache = GetListUdbh();
    CPbxFormat* format = GetListFormat();
    if (cache == nullptr || format == nullptr)
        return;
    CUdbhScreenCells cells(*cache, *format);
    CListNotices notices(*this);
    CNightServiceSchedule(cells).NormaliseSchedule(&notices);
}

void CAdvancedNightServiceListView::Show(UINT textId)
{
    if (textId != 0)
        ShowListMessage(textId, MB_ICONINFORMATION);
}

void CAdvancedNightServiceListView::ClearAndRepaint()
{
    ClearSelection();
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

int CAdvancedNightServiceListView::QuarterOfHit(const int hit[3], bool towardsEnd)
{
    const int column = hit[1];
    if (column < 1)
        return -1;
    // A point beside the bars counts for the whole hour, in the drag's direction.
    const int value = hit[2] >= 0 ? hit[2] : (towardsEnd ? CTimeInterval::kValuesPerHour - 1 : 0);
    return (column - 1) * CTimeInterval::kValuesPerHour + value;
}

// The drag's own two ends give the interval, so a drag to the left adds what it covers.
void CAdvancedNightServiceListView::OnRangeSelected()
{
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
    CUdbh* cache = GetListUdbh();
    CPbxFormat* format = GetListFormat();
    if (cache != nullptr && format != nullptr && weekday >= 0) {
        CUdbhScreenCells cells(*cache, *format);
        Show(CNightServiceSchedule(cells).AddInterval(weekday, CTimeInterval::Spanning(first, last).Encode()));
    }
    ClearAndRepaint();
}

// The weekday the form's combo keeps; with no stored choice the combo shows entry 1, and
// so the table reads it too.
void CAdvancedNightServiceListView::AddIntervalFromForm(int startHour, int startMinute, int endHour, int endMinute)
{
    int weekday = 1;
    CDBInterface::ReadGlobalInt(kDayKey, weekday);
    CUdbh* cache = GetListUdbh();
    CPbxFormat* format = GetListFormat();
    if (weekday >= 0 && cache != nullptr && format != nullptr) {
        CUdbhScreenCells cells(*cache, *format);
        Show(CNightServiceSchedule(cells).AddIntervalFromForm(weekday, startHour, startMinute, endHour, endMinute));
    }
    ClearAndRepaint();
}

bool CAdvancedNightServiceListView::Confirm(UINT textId)
{
    CLdbh* texts = CStdFormInterface::GetLdbh();
    return texts != nullptr && texts->ShowMessage(textId, MB_YESNO | MB_ICONEXCLAMATION, 0) == IDYES;
}

void CAdvancedNightServiceListView::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_deletePick) {
        CStdListView::OnLButtonDown(flags, point);
        return;
    }
    m_deletePick = false;
    DeleteAt(point);
}

// The run of quarters around the picked one is shown selected and, after a Yes, the
// stored interval equal to it is removed. Every edit keeps the weekday's intervals
// merged, so the run is one stored interval.
void CAdvancedNightServiceListView::DeleteAt(CPoint point)
{
    int item = -1, column = -1, value = -1, part = PartNone;
    HitTestValue(point.x, point.y, &item, &column, &value, &part);
    if (part != PartBar || column < 1)
        return;
    const int weekday = GetCellRow(item, column);
    const int quarter = (column - 1) * CTimeInterval::kValuesPerHour + value;
    CUdbh* cache = GetListUdbh();
    CPbxFormat* format = GetListFormat();
    if (cache == nullptr || format == nullptr)
        return;
    CUdbhScreenCells cells(*cache, *format);
    CNightServiceSchedule schedule(cells);
    const CString run = schedule.GetRunAt(weekday, quarter);
    CTimeInterval interval;
    if (run.IsEmpty() || !CTimeInterval::Decode(run, interval))
        return;
    CItemRangeArray shown;
    const int last = interval.End() - 1;
    shown.AddRange(item, item, HourColumn(interval.First()), HourColumn(last), QuarterOfHour(interval.First()),
                   QuarterOfHour(last));
    SetSelection(shown);
    if (!Confirm(TextDeleteQuestion))
        return;
    schedule.RemoveInterval(weekday, run);
    ClearAndRepaint();
}

BOOL CAdvancedNightServiceListView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (!m_deletePick)
        return CStdListView::OnSetCursor(wnd, hitTest, message);
    HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(CursorDeletePick));
    ::SetCursor(cursor != nullptr ? cursor : ::LoadCursorA(nullptr, IDC_CROSS));
    return TRUE;
}

// The time tables take no clipboard copy or paste.
void CAdvancedNightServiceListView::OnUpdateEditCopyPaste(CCmdUI* command)
{
    command->Enable(FALSE);
}
