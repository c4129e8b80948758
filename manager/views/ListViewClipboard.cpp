/*
 * Moves the selection of a list view between the list, the cache and the clipboard text. Each
 * operation first asks the list whether whole rows or single cells are selected; in cell selection
 * the drag range is brought up to date before the rows are read. Copy builds value rows and text
 * lines side by side, and Paste writes such rows back by item and column. Outside text has to pass
 * through BindOutsideText first, because Paste skips entries without an item. BuildReset only
 * collects cells into a request and writes nothing itself.
 */
#include "ListViewClipboard.h"
#include "PbxDataTypeSet.h"
#include "StdFormInterfaceControl.h"
#include "StdSelection.h"
#include "StdViewUpdateHint.h"
#include "Udbh.h"
#include <algorithm>

// In row selection the rows keep the order the list gives them. In cell selection they can be
// sorted ascending, so that copied and target rows pair up from the top down rather than in the
// order they were selected.
std::vector<int> CListViewClipboard::SelectedRows(bool sortInCellSelection)
{
    CBaseArray<int, int> selected;
    if (!m_list.IsRowSelection())
        m_list.UpdateDragRange();
    m_list.GetSelectedRows(selected);
    std::vector<int> rows;
    for (int i = 0; i < selected.GetSize(); ++i)
        rows.push_back(selected[i]);
    if (sortInCellSelection && !m_list.IsRowSelection())
        std::sort(rows.begin(), rows.end());
    return rows;
}

// A null selected means row selection: every display column is taken. Otherwise only cells in the
// selection count, and columns without an item are passed over.
void CListViewClipboard::CopyRow(int row, const CStdSelection* selected, CListRowData& copied,
                                 ListClipboardText::CRowTexts& texts)
{
    for (int c = 0; c < m_list.GetColumnCount(); ++c) {
        CListColumn* col = m_list.GetDisplayColumn(c);
        if (!col)
            continue;
        const CListDataInfo* info = m_list.GetDataInfo(col->m_dataInfo);
        const CTI_CFG_ID item = info ? info->m_item : 0;
        // Columns are stored relative to the first display column of their list column: with
        // m_first 4, display column 6 is cell column 2. This lets Paste address the cache without
        // knowing the display layout.
        const int cellColumn = c - col->m_first;
        // A column with no item has no cache value to paste back, so a whole-row copy takes only
        // its displayed text.
        if (item == 0) {
            if (selected)
                continue;
            CString text;
            m_list.GetColumnCellText(text, col, row, 0);
            texts.push_back(text);
            continue;
        }
        if (selected && !selected->Contains(item, row, cellColumn))
            continue;
        CListColumnData cell;
        CTI_CFG_DATA_TYPE type = 255;
        // A cell the cache cannot give (the append row, a row the item lacks) is left
        // out: pasted back it would overwrite a real value with nothing.
        if (!m_udbh.GetValueEx(item, row, cellColumn, type, cell.m_value))
            continue;
        // A column that is not copyable still gives its text to the clipboard; only the value for
        // a later paste is withheld.
        if (col->m_copyable) {
            cell.m_item = item;
            cell.m_column = cellColumn;
            copied.push_back(cell);
        }
        if (V_VT(&cell.m_value) == VT_BSTR)
            texts.push_back(CString(V_BSTR(&cell.m_value)));
    }
}

bool CListViewClipboard::Copy(CListRowDataSet& rows, CString& text)
{
    std::vector<ListClipboardText::CRowTexts> lines;
    const bool rowSelection = m_list.IsRowSelection();
    const std::vector<int> selected = SelectedRows(true);
    if (rowSelection && selected.empty())
        return false;
    rows.clear();
    CStdSelection cells;
    if (!rowSelection)
        m_list.GetSelectedCells(cells);
    for (int row : selected) {
        CListRowData copied;
        ListClipboardText::CRowTexts texts;
        CopyRow(row, rowSelection ? nullptr : &cells, copied, texts);
        // Added even when no cell of the row was copied, because Paste pairs copied and target
        // rows by position.
        rows.push_back(copied);
        lines.push_back(texts);
    }
    text = ListClipboardText::Build(lines);
    return !selected.empty();
}

void CListViewClipboard::BindOutsideText(const char* text, CListRowDataSet& rows)
{
    rows.clear();
    for (const ListClipboardText::CRowTexts& fields : ListClipboardText::Parse(text)) {
        CListRowData row;
        for (const CString& field : fields) {
            CListColumnData cell;
            cell.m_value = COleVariant(field);
            row.push_back(cell);
        }
        rows.push_back(row);
    }
    const std::vector<int> targets = SelectedRows(true);
    if (targets.empty())
        return;
    CStdSelection cells;
    m_list.GetSelectedCells(cells);
    // One cursor serves all lines and only moves forward, so each selected cell is bound to at
    // most one field. This relies on the cells coming in ascending row order, as the targets do.
    int p = 0;
    for (size_t k = 0; k < targets.size() && k < rows.size(); ++k) {
        const int row = targets[k];
        for (CListColumnData& entry : rows[k]) {
            for (; p < cells.GetSize(); ++p) {
                const CStdSelectionItem& cell = cells[p];
                if (cell.m_row < row || cell.m_id == 0)
                    continue;
                // The line has more fields than its row has text cells. The cursor stays on the
                // later row's cell for the next line, and the surplus fields keep item 0, which
                // Paste skips.
                if (cell.m_row > row)
                    break;
                COleVariant value;
                // Whether a cell is a text cell is told from the value it holds now; cells with
                // other values, or none, are passed over without using up the field.
                if (!m_udbh.GetValue(cell.m_id, cell.m_row, cell.m_column, value) || V_VT(&value) != VT_BSTR)
                    continue;
                entry.m_item = cell.m_id;
                entry.m_column = cell.m_column;
                ++p;
                break;
            }
        }
    }
}

// The cell is named in cache terms (item, row, column), while editability and the edit control are
// asked in list terms, so both coordinates are converted first. An item without a list column or a
// row not in the list is refused.
bool CListViewClipboard::MayTakeOutsideText(CTI_CFG_ID item, int row, int column, const VARIANT& value)
{
    const int index = m_list.FindColumnOfItem(item);
    CListColumn* col = m_list.GetColumn(index);
    const int listItem = m_list.RowToItem(row);
    if (!col || listItem < 0)
        return false;
    const int listColumn = col->m_first + column;
    if (!m_list.IsCellEditable(listItem, listColumn))
        return false;
    CStdFormInterfaceControl* control = m_list.GetColumnControl(listItem, listColumn);
    if (!control || !control->IsKind(CStdFormInterfaceControl::EKindEdit))
        return false;
    if (V_VT(&value) != VT_BSTR)
        return false;
    // The check takes its string by reference, so it gets a copy; whatever it does there, the
    // value that Paste writes stays as it was.
    CString text(V_BSTR(&value));
    return !m_checkPastedText || m_checkPastedText(control, text);
}

int CListViewClipboard::Paste(const CListRowDataSet& rows, bool outside, CStdViewUpdateHint& hint)
{
    if (rows.empty())
        return 0;
    const bool rowSelection = m_list.IsRowSelection();
    const std::vector<int> targets = SelectedRows(true);
    CStdSelection cells;
    if (!rowSelection)
        m_list.GetSelectedCells(cells);
    int leftOut = 0;
    for (size_t k = 0; k < targets.size(); ++k) {
        const int row = targets[k];
        // The copied rows repeat when more rows are selected: two copied rows on five targets go
        // in as 0, 1, 0, 1, 0. One copied row thus fills the whole selection, and surplus copied
        // rows are dropped.
        for (const CListColumnData& entry : rows[k % rows.size()]) {
            if (entry.m_item == 0)
                continue;
            // In cell selection a value lands only where the same item and column are selected in
            // the target row, so a value never moves to another column.
            if (!rowSelection && !cells.Contains(entry.m_item, row, entry.m_column))
                continue;
            if (outside && !MayTakeOutsideText(entry.m_item, row, entry.m_column, entry.m_value)) {
                ++leftOut;
                continue;
            }
            m_udbh.SetValue(entry.m_item, row, entry.m_column, entry.m_value, !rowSelection, true, true, false);
            hint.AddItem(entry.m_item, row, entry.m_column);
        }
    }
    return leftOut;
}

void CListViewClipboard::BuildReset(CUdbhFactoryStandardRequest& request, bool& blockUndo)
{
    blockUndo = false;
    CDWordArray order;
    m_list.GetRowOrder(order);
    const int n = order.GetSize();
    // Adds a cell once. Several selected rows or display columns can lead to the same cell, as
    // with the item of all rows or a check matrix.
    auto add = [&request](CTI_CFG_ID item, int row, int column) {
        for (int i = 0; i < request.GetSize(); ++i)
            if (request[i].m_item == item && request[i].m_row == row && request[i].m_column == column)
                return;
        request.Add(item, row, column);
    };
    if (m_list.IsRowSelection()) {
        CBaseArray<int, int> selected;
        m_list.GetSelectedRows(selected);
        // In this mode a list row stands for a single cell, which GetRow describes, so the columns
        // are not walked.
        if (m_list.GetRowMode() == 1) {
            for (int i = 0; i < selected.GetSize(); ++i) {
                CListRow described;
                if (m_list.GetRow(selected[i], described))
                    add(described.m_item, described.m_row, described.m_column);
            }
            return;
        }
        if (m_list.GetRowMode() != 0)
            return;
        for (int i = 0; i < selected.GetSize(); ++i)
            for (int c = 0; c < m_list.GetColumns().GetSize(); ++c) {
                CListColumn* col = m_list.GetColumn(c);
                const CListDataInfo* info = m_list.GetDataInfo(col->m_dataInfo);
                const CTI_CFG_ID item = info ? info->m_item : 0;
                if (item == 0 || !col->m_resettable)
                    continue;
                // This item is reset for all rows in the row order, whichever are selected: with 3
                // of 10 rows selected, the first adds 10 cells and the other two add nothing new.
                if (item == kItemOfAllRows) {
                    for (int k = 0; k < n; ++k)
                        add(item, k, 0);
                    blockUndo = true;
                } else if (col->m_drawKind == DrawKindCheckMatrix) {
                    // The whole matrix row is one cell: the item's list at column 0.
                    add(item, selected[i], 0);
                } else {
                    for (int k = 0; k < col->GetListColumnCount(); ++k)
                        add(item, selected[i], k);
                }
            }
        return;
    }
    m_list.UpdateDragRange();
    CBaseArray<int, int> items;
    m_list.GetSelectedItems(items);
    std::vector<int> sorted;
    for (int i = 0; i < items.GetSize(); ++i)
        sorted.push_back(items[i]);
    std::sort(sorted.begin(), sorted.end());
    CStdListCtrlInterface::CItemRangeArray ranges;
    m_list.GetSelection(ranges);
    // Display cells are walked in item order, then column order, so the request does not depend on
    // the order of selection. GetCellRow turns each list item into the row the cache knows.
    for (int listItem : sorted)
        for (int c = 0; c < m_list.GetColumnCount(); ++c) {
            if (!ranges.Contains(listItem, c))
                continue;
            CListColumn* col = m_list.GetDisplayColumn(c);
            const CListDataInfo* info = col ? m_list.GetDataInfo(col->m_dataInfo) : nullptr;
            const CTI_CFG_ID item = info ? info->m_item : 0;
            if (item == 0 || !col->m_resettable)
                continue;
            const int column = col->m_drawKind == DrawKindCheckMatrix ? 0 : c - col->m_first;
            add(item, m_list.GetCellRow(listItem, c), column);
        }
}
