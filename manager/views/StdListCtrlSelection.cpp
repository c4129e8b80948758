// The selection of a list: whole rows as the control marks them, or blocks of cells the
// list keeps itself; turned into configuration cells for copy, paste, clear and the
// other views of the bind group.
#include "StdListCtrlInterface.h"
#include "PbxDataType.h"
#include "PbxDataTypeSet.h"
#include "PbxRestrictDataType.h"
#include "StdSelection.h"
#include "Udbh.h"
#include <algorithm>

// Reads and sets the selection in its two forms: items marked in the list control while
// m_bRowSelection is set, or cell blocks in m_selection plus the current drag block.
// GetSelectedItems is the base for the row queries, and GetSelectedCells supplies the cells for
// clearing and for the edit check. UpdateDragRange derives m_dragBlock and m_dragRanges from the
// two drag points and has to run before either is read. The setters for cells turn row selection
// off, and SelectAllRows turns it on.
void CStdListCtrlInterface::GetSelectedItems(CBaseArray<int, int>& items)
{
    items.RemoveAll();
    if (m_bRowSelection) {
        CListCtrl* list = GetListWnd();
        if (!list || !list->GetSafeHwnd())
            return;
        for (int item = list->GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list->GetNextItem(item, LVNI_SELECTED))
            items.Add(item);
        return;
    }
    // Marks items already added, so overlapping blocks yield an item once, in the order first met.
    // Blocks 2..4 and 3..6 give 2, 3, 4, 5, 6.
    std::vector<bool> seen;
    for (int r = 0; r < m_selection.GetSize(); ++r) {
        const CItemRange& range = m_selection.GetAt(r);
        // The start is raised to 0 because a range may begin at -1, which must not be used as an
        // index into seen.
        for (int item = std::max(range.m_first, 0); item <= range.m_last; ++item) {
            if (item >= static_cast<int>(seen.size()))
                seen.resize(item + 1, false);
            if (!seen[item]) {
                seen[item] = true;
                items.Add(item);
            }
        }
    }
}

// The array first receives items and is then rewritten in place with rows. The row is looked up
// for the first list column of the data item; if the list does not show that item, the column
// passed is -1.
void CStdListCtrlInterface::GetSelectedItemRowsOf(CTI_CFG_ID item, CBaseArray<int, int>& rows)
{
    GetSelectedItems(rows);
    const int entry = FindDataInfo(item);
    const int column = entry >= 0 ? GetFirstListColumnOfEntry(entry) : -1;
    for (int i = 0; i < rows.GetSize(); ++i)
        rows[i] = GetCellRow(rows[i], column);
}

// Order and length match GetSelectedItems. An item without a data row leaves -1 in its place.
void CStdListCtrlInterface::GetSelectedRows(CBaseArray<int, int>& rows)
{
    GetSelectedItems(rows);
    for (int i = 0; i < rows.GetSize(); ++i)
        rows[i] = ItemToRow(rows[i]);
}

void CStdListCtrlInterface::GetSelectedCells(CStdSelection& cells)
{
    if (IsRowSelection()) {
        GetSelectedRowCells(cells);
        return;
    }
    for (int r = 0; r < m_selection.GetSize(); ++r) {
        const CItemRange& range = m_selection.GetAt(r);
        for (int item = range.m_first; item <= range.m_last; ++item) {
            // A range without columns stands for whole rows, written as id 0 and column -1.
            if (range.m_columns.empty()) {
                cells.Add(0, ItemToRow(item), -1);
                continue;
            }
            // Steps through list columns, of which one CColumn may own several, so a wide column
            // yields one cell for each list column inside the block.
            for (const CSubItemRange& columns : range.m_columns)
                for (int listColumn = columns.m_first; listColumn <= columns.m_last; ++listColumn) {
                    CColumn* col = GetDisplayColumn(listColumn);
                    if (!col)
                        continue;
                    const CDataInfo* info = GetDataInfo(col->m_dataInfo);
                    // A column without data info still gives a cell, with id 0.
                    cells.Add(info ? info->m_item : 0, ItemToRow(item), CellColumnOf(col, listColumn));
                }
        }
    }
}

// Row selection has no column limits, so the selected items are crossed with the columns in
// m_columns.
void CStdListCtrlInterface::GetSelectedRowCells(CStdSelection& cells)
{
    CBaseArray<int, int> items;
    GetSelectedItems(items);
    for (int i = 0; i < items.GetSize(); ++i)
        for (int c = 0; c < m_columns.GetSize(); ++c) {
            CColumn* col = m_columns.GetColumn(c);
            // The data info is resolved on first use. The result is not tested: the cells are
            // added either way.
            CDataInfo* info = GetDataInfo(col->m_dataInfo);
            if (info && !info->IsResolved())
                info->Resolve(GetListUdbh(), GetDataTypes());
            // A column with m_first 3 and four list columns adds cells for list columns 3 to 6.
            // The row comes from GetCellRow, as it may depend on the list column.
            for (int j = 0; j < col->GetListColumnCount(); ++j)
                cells.Add(info ? info->m_item : 0, GetCellRow(items[i], col->m_first + j),
                          CellColumnOf(col, col->m_first + j));
        }
}

bool CStdListCtrlInterface::IsCellInRanges(int item, int column, int part)
{
    // Brings the drag block up to date first, so that cells under a running drag count before
    // EndDrag has stored them in m_selection.
    UpdateDragRange();
    return m_selection.ContainsPart(item, column, part) || m_dragRanges.ContainsPart(item, column, part);
}

bool CStdListCtrlInterface::IsCellMarked(int item, int column)
{
    if (IsRowSelection())
        return IsItemSelected(item);
    UpdateDragRange();
    return m_selection.Contains(item, column) || m_dragRanges.Contains(item, column);
}

bool CStdListCtrlInterface::IsCellSelected(int item, int column)
{
    return IsRowSelection() ? IsItemSelected(item) : IsCellMarked(item, column);
}

bool CStdListCtrlInterface::IsItemSelected(int item)
{
    CListCtrl* list = GetListWnd();
    return list && list->GetSafeHwnd() && (list->GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

// Turns the two drag points into an ordered block. An anchor at item 5, column 3 and a current
// point at item 2, column 4 give items 2 to 5 and columns 3 to 4.
void CStdListCtrlInterface::UpdateDragRange()
{
    // The hit test walks rows and measures cells, and this method runs for each cell asked about
    // in block mode. The last hit is therefore kept until the point moves. A hit holds item,
    // column and value in that order.
    if (m_ptAnchor != m_ptAnchorTested) {
        m_ptAnchorTested = m_ptAnchor;
        int part = 0;
        HitTestValue(m_ptAnchor.x, m_ptAnchor.y, &m_anchorHit[0], &m_anchorHit[1], &m_anchorHit[2], &part);
    }
    if (m_ptCurrent != m_ptCurrentTested) {
        m_ptCurrentTested = m_ptCurrent;
        int part = 0;
        HitTestValue(m_ptCurrent.x, m_ptCurrent.y, &m_currentHit[0], &m_currentHit[1], &m_currentHit[2], &part);
    }
    int firstItem = m_anchorHit[0], lastItem = m_currentHit[0];
    int firstColumn = m_anchorHit[1], lastColumn = m_currentHit[1];
    // A point that hits no value gives the part pair 0 and -1, the same pair SelectCells uses for
    // a whole cell.
    const int firstPart = std::max(m_anchorHit[2], 0), lastPart = m_currentHit[2];
    // Ends are swapped only when both points hit something; a -1 must not slip into the first
    // place.
    if (firstItem >= 0 && lastItem >= 0 && firstItem > lastItem)
        std::swap(firstItem, lastItem);
    if (firstColumn >= 0 && lastColumn >= 0 && firstColumn > lastColumn)
        std::swap(firstColumn, lastColumn);
    firstItem = std::max(firstItem, 0);
    firstColumn = std::max(firstColumn, 0);
    if (!m_bMultiItem)
        lastItem = firstItem;
    // The order matters to readers of m_dragBlock: CanEditItem takes the columns from places 2 and
    // 3.
    const int block[6] = {firstItem, lastItem, firstColumn, lastColumn, firstPart, lastPart};
    std::copy(block, block + 6, m_dragBlock);
    m_dragRanges.RemoveAll();
    m_dragRanges.AddRange(firstItem, lastItem, firstColumn, lastColumn, firstPart, lastPart);
}

void CStdListCtrlInterface::SetSelection(const CItemRangeArray& ranges)
{
    // Clearing also resets the drag points, otherwise the next UpdateDragRange would bring the old
    // drag block back. It empties m_selection before the copy, so the argument must not be
    // m_selection itself.
    ClearSelection();
    m_bRowSelection = false;
    m_selection.Copy(ranges);
    if (CWnd* wnd = GetWnd())
        if (wnd->GetSafeHwnd())
            wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

// Rebuilds the blocks from cells given by data row and id, then scrolls to the topmost one.
// RowToItem searches the list anew for each cell.
void CStdListCtrlInterface::SelectCells(const CStdSelection& cells)
{
    m_bRowSelection = false;
    ClearSelection();
    int smallest = -1;
    for (int i = 0; i < cells.GetSize(); ++i) {
        const CStdSelectionItem& cell = cells[i];
        const int item = RowToItem(cell.m_row);
        // Id 0 stands for a whole row, so the range spans the full width of the list.
        if (cell.m_id == 0) {
            m_selection.AddRange(item, item, 0, GetColumnCount() - 1, 0, -1);
        } else {
            const int column = FindColumnOfItem(cell.m_id);
            // Cells of a data item this list does not show are skipped.
            if (column < 0)
                continue;
            // The cell's column counts within its own CColumn: with m_first 3, cell column 2 is
            // list column 5.
            const int listColumn = GetColumn(column)->m_first + cell.m_column;
            m_selection.AddRange(item, item, listColumn, listColumn, 0, -1);
        }
        // Rows that are not in the list give item -1 and must not decide where to scroll.
        if (item >= 0 && (smallest < 0 || item < smallest))
            smallest = item;
    }
    CListCtrl* list = GetListWnd();
    if (list && list->GetSafeHwnd()) {
        if (smallest >= 0)
            list->EnsureVisible(smallest, FALSE);
        list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    }
}

void CStdListCtrlInterface::SelectAllRows()
{
    m_bRowSelection = true;
    // For a list view, item index -1 applies the state to the whole list in one call.
    if (CListCtrl* list = GetListWnd())
        if (list->GetSafeHwnd())
            list->SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
}

// Leaves the rows marked in the control alone. m_dragRanges is not emptied here; it follows the
// reset points at the next UpdateDragRange.
void CStdListCtrlInterface::ClearSelection()
{
    m_selection.RemoveAll();
    m_ptAnchor = m_ptCurrent = CPoint(kNoPoint, kNoPoint);
}

void CStdListCtrlInterface::SelectSingleItem(int item)
{
    CListCtrl* list = GetListWnd();
    if (!list || !list->GetSafeHwnd())
        return;
    // Removing the mark while walking is fine, since GetNextItem continues from the index and does
    // not need that item to be selected still.
    for (int other = list->GetNextItem(-1, LVNI_SELECTED); other >= 0; other = list->GetNextItem(other, LVNI_SELECTED))
        if (other != item)
            list->SetItemState(other, 0, LVIS_SELECTED);
    // An item already selected is left as it is, which spares a needless state change. With a
    // negative item the method just removes the selection.
    if (item >= 0 && !IsItemSelected(item))
        list->SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CStdListCtrlInterface::SetItemSelection(const CBaseArray<int, int>& items)
{
    CListCtrl* list = GetListWnd();
    if (!list || !list->GetSafeHwnd())
        return;
    std::vector<int> wanted;
    for (int i = 0; i < items.GetSize(); ++i)
        wanted.push_back(items[i]);
    // Sorted for the binary search below. Only items whose state differs are touched, so a
    // repeated index does no harm.
    std::sort(wanted.begin(), wanted.end());
    for (int other = list->GetNextItem(-1, LVNI_SELECTED); other >= 0; other = list->GetNextItem(other, LVNI_SELECTED))
        if (!std::binary_search(wanted.begin(), wanted.end(), other))
            list->SetItemState(other, 0, LVIS_SELECTED);
    for (int item : wanted)
        if (item >= 0 && !IsItemSelected(item))
            list->SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
}

void CStdListCtrlInterface::SelectItems(const CBaseArray<int, int>& rows)
{
    // One pass over the items instead of one search per row: sorting keeps every row.
    std::vector<int> rowToItem;
    const int count = GetControlItemCount();
    for (int item = 0; item < count; ++item) {
        const int row = ItemToRow(item);
        if (row < 0)
            continue;
        // Rows without an item stay at -1. If items 0, 1, 2 show rows 4, 0, 4, the table becomes
        // 1, -1, -1, -1, 0: the first item for a row wins, as in RowToItem.
        if (row >= static_cast<int>(rowToItem.size()))
            rowToItem.resize(row + 1, -1);
        if (rowToItem[row] < 0)
            rowToItem[row] = item;
    }
    CBaseArray<int, int> items;
    // Rows beyond the table or without an item are dropped, so the selection may be smaller than
    // the request.
    for (int i = 0; i < rows.GetSize(); ++i)
        if (rows[i] >= 0 && rows[i] < static_cast<int>(rowToItem.size()) && rowToItem[rows[i]] >= 0)
            items.Add(rowToItem[rows[i]]);
    SetItemSelection(items);
}

// Tells whether the selection touches the column of a data item or, failing that, a column with
// item 0 and the given data type. With checkValues set, the selected cells of the data item must
// also have values that can be formatted.
bool CStdListCtrlInterface::CanEditItem(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, bool checkValues)
{
    const int itemColumn = FindColumnOfItem(item);
    int typeColumn = -1;
    for (int i = 0; i < m_columns.GetSize() && typeColumn < 0; ++i) {
        const CDataInfo* info = GetDataInfo(m_columns.GetColumn(i)->m_dataInfo);
        if (info && info->m_item == 0 && info->m_dataType == type)
            typeColumn = i;
    }
    // If neither column exists, only the pair of item 0 and type 255, which names nothing, is
    // accepted.
    if (itemColumn < 0 && typeColumn < 0)
        return item == 0 && type == 255;
    int first = 0, last = 0;
    if (IsRowSelection()) {
        last = m_columns.GetSize() - 1;
    } else {
        UpdateDragRange();
        first = m_dragBlock[2];
        last = m_dragBlock[3];
    }
    // The drag points hit no column, so the whole width of the list counts.
    if (last < 0)
        last = GetColumnCount() - 1;
    if (itemColumn >= 0) {
        const CColumn* col = GetColumn(itemColumn);
        // Overlap test of two inclusive ranges: list columns 3 to 6 against a block 5 to 8 pass,
        // because 3 <= 8 and 6 >= 5.
        if (!(last >= first && col->m_first <= last && col->m_first + col->GetListColumnCount() - 1 >= first))
            return false;
        CStdSelection cells;
        GetSelectedCells(cells);
        CUdbh* udbh = GetListUdbh();
        const CPbxDataTypeSet* types = GetDataTypes();
        const CTI_CFG_DATA_TYPE rowType = checkValues && udbh ? udbh->GetRowDataType(item) : 255;
        CPbxDataType* rows = types && rowType != 255 ? types->Find(item, rowType) : nullptr;
        if (!checkValues || !rows)
            return true;
        for (int i = 0; i < cells.GetSize(); ++i) {
            if (cells[i].m_id != item)
                continue;
            CString text;
            // The first cell that cannot be formatted decides. It is accepted only as the append
            // row, whose row number equals the row count.
            if (!rows->Format(types, text, cells[i].m_row, false))
                return m_functions.Has(FunctionAppendItem) && cells[i].m_row == GetRowCount();
        }
        return true;
    }
    return typeColumn >= first && typeColumn <= last;
}

// Answers for exactly one block that is one list column wide, and returns -1 otherwise. The number
// of items in the block does not matter.
int CStdListCtrlInterface::GetSelectedItemIndex(CTI_CFG_ID item)
{
    if (m_selection.GetSize() != 1)
        return -1;
    const CItemRange& range = m_selection.GetAt(0);
    if (range.m_columns.size() != 1 || range.m_columns[0].m_first != range.m_columns[0].m_last)
        return -1;
    const int column = FindColumnOfItem(item);
    CColumn* col = GetColumn(column);
    const int listColumn = range.m_columns[0].m_first;
    if (!col || !col->HasListColumn(listColumn))
        return -1;
    // Position within the column: list column 5 with m_first 3 gives 2. A restricted type then
    // translates the position into its value; without one, or if resolving fails, the position
    // itself is returned.
    const int k = listColumn - col->m_first;
    CDataInfo* info = GetDataInfo(col->m_dataInfo);
    if (info && (info->IsResolved() || info->Resolve(GetListUdbh(), GetDataTypes())) && info->m_restricted)
        return info->m_restricted->IndexToValue(GetDataTypes(), k);
    return k;
}

// CanClearCells decides on the whole set, so a refusal leaves every cell as it was; OnCellsCleared
// follows only after a real clear.
void CStdListCtrlInterface::ClearSelectedCells()
{
    CStdSelection cells;
    GetSelectedCells(cells);
    if (CanClearCells(cells)) {
        ClearCells(cells);
        OnCellsCleared(cells);
    }
}

// The same sequence of ask, act and report as for cells, with the selection first turned into data
// rows.
void CStdListCtrlInterface::DeleteSelectedRows()
{
    CBaseArray<int, int> selected;
    GetSelectedRows(selected);
    CDWordArray rows;
    for (int i = 0; i < selected.GetSize(); ++i)
        rows.Add(static_cast<DWORD>(selected[i]));
    if (CanDeleteRows(rows)) {
        DeleteRows(rows);
        OnRowsDeleted(rows);
    }
}

// Keeps the entries of items that also occur in others, in their order and with repeats: 7, 3, 7
// against 7, 9 gives 7, 7. The result is a new array, empty if nothing matches, and the caller has
// to delete it.
CBaseArray<CTI_CFG_ID, CTI_CFG_ID>* CStdListCtrlInterface::FilterItems(const CBaseArray<CTI_CFG_ID, CTI_CFG_ID>& items,
                                                                      const CBaseArray<CTI_CFG_ID, CTI_CFG_ID>& others)
{
    std::vector<CTI_CFG_ID> sorted;
    for (int i = 0; i < others.GetSize(); ++i)
        sorted.push_back(others[i]);
    std::sort(sorted.begin(), sorted.end());
    CBaseArray<CTI_CFG_ID, CTI_CFG_ID>* result = new CBaseArray<CTI_CFG_ID, CTI_CFG_ID>;
    for (int i = 0; i < items.GetSize(); ++i)
        if (std::binary_search(sorted.begin(), sorted.end(), items[i]))
            result->Add(items[i]);
    return result;
}
