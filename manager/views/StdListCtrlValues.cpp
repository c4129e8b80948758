// Values of multi-valued cells, the data types of values, editability, check clicks and
// the clearing of cells.
#include "StdListCtrlInterface.h"
#include "ListCheckMatrix.h"
#include "PbxConfigurationItem.h"
#include "PbxDataTypeSet.h"
#include "PbxFormat.h"
#include "PbxRestrictDataType.h"
#include "StdFormInterfaceControl.h"
#include "StdFormInterfaceControlArray.h"
#include "StdSelection.h"
#include "Udbh.h"
#include <algorithm>

namespace {
const CTI_CFG_DATA_TYPE kExcludingType = 144;
// These are single bits of the byte that GetItemAttributes returns, so each is tested with a mask
// and several can be set at once.
const BYTE kAttributeExclusive = 0x01;
const BYTE kAttributeDropExcluded = 0x40;
const BYTE kAttributeSweepClicked = 0x80;
}  // namespace

// --- Value lists ------------------------------------------------------------------------

void CStdListCtrlInterface::GetCellValues(int row, int column, CDWordArray& values)
{
    // Cleared first, so an unknown column or a row outside the lists gives an empty array instead
    // of old values.
    values.RemoveAll();
    CColumn* col = GetDisplayColumn(column);
    if (!col || row < 0 || row >= static_cast<int>(col->m_valueLists.size()))
        return;
    for (int v : col->m_valueLists[row])
        values.Add(static_cast<DWORD>(v));
}

int CStdListCtrlInterface::GetListValue(int row, int column, int index)
{
    CColumn* col = GetDisplayColumn(column);
    // An unknown column, row or index gives -1, so a caller can ask without checking the ranges
    // first.
    if (!col || row < 0 || row >= static_cast<int>(col->m_valueLists.size()))
        return -1;
    const std::vector<int>& list = col->m_valueLists[row];
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : -1;
}

int CStdListCtrlInterface::GetValueCount(int row, int column)
{
    CColumn* col = GetDisplayColumn(column);
    if (!col || row < 0 || row >= static_cast<int>(col->m_valueLists.size()))
        return 0;
    int count = static_cast<int>(col->m_valueLists[row].size());
    // BuildValueLists has already dropped the values before m_firstRow, so only the upper end is
    // cut here. With first row 2, last row 5 and 10 values left, 4 are counted. A negative last
    // row sets no limit, and a last row before the first gives 0.
    if (col->m_lastRow >= 0)
        count = std::min(count, col->m_lastRow - col->m_firstRow + 1);
    return std::max(count, 0);
}

// --- Data types of values ---------------------------------------------------------------

CTI_CFG_DATA_TYPE CStdListCtrlInterface::GetValueDataType(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int /*column*/)
{
    // With item 0 nothing is read from the cache and row goes straight to the data type;
    // GetListValueDataType relies on this to pass a list element in place of a row. The answer 255
    // stands for no type.
    if (item != 0) {
        CUdbh* udbh = GetListUdbh();
        COleVariant value;
        if (!udbh || !udbh->GetValueEx(item, row, 0, type, value))
            return 255;
    }
    const CPbxDataTypeSet* types = GetDataTypes();
    CPbxDataType* found = types ? types->Find(item, type) : nullptr;
    return found ? found->GetValueType(types, row, false) : 255;
}

CTI_CFG_DATA_TYPE CStdListCtrlInterface::GetColumnValueDataType(CColumn* col, int row, int listColumn)
{
    return col ? GetValueDataType(col->m_item, col->m_dataType, row, listColumn) : 255;
}

CTI_CFG_DATA_TYPE CStdListCtrlInterface::GetCellDataType(int item, int column)
{
    return GetColumnValueDataType(GetDisplayColumn(column), ItemToRow(item), column);
}

CTI_CFG_DATA_TYPE CStdListCtrlInterface::GetListValueDataType(int row, int column, int index)
{
    if (!GetBind())
        return 255;
    CColumn* col = GetDisplayColumn(column);
    if (!col)
        return 255;
    // The column's own type has priority; only when it is 255 is the type of the item behind the
    // column asked of the cache.
    CTI_CFG_DATA_TYPE type = col->m_dataType;
    if (type == 255) {
        const CDataInfo* info = GetDataInfo(col->m_dataInfo);
        CUdbh* udbh = GetListUdbh();
        type = info && udbh ? udbh->GetValueDataType(info->m_item) : 255;
        if (type == 255)
            return 255;
    }
    // A restricted type is replaced by its base type, and the element at index is then resolved
    // against that.
    if (CPbxRestrictDataType* restricted = FindRestricted(type))
        type = restricted->GetBaseType();
    return GetValueDataType(0, type, GetListValue(row, column, index), 0);
}

// --- Editing ------------------------------------------------------------------------------

bool CStdListCtrlInterface::IsCellEditable(int item, int listColumn)
{
    const int row = ItemToRow(item);
    const int s = GetSubColumn(listColumn);
    CPbxFormat* format = GetListFormat();
    if (row < 0 || !format)
        return false;
    // In this row mode column 0 is not editable, and the item tested comes from the row instead of
    // the column.
    if (m_nRowMode == 1) {
        if (listColumn == 0 || row >= static_cast<int>(m_rows.size()))
            return false;
        return format->TestItemFlag(m_rows[row].m_item, 0, 0);
    }
    CColumn* col = GetDisplayColumn(listColumn);
    if (!col || !col->m_editable)
        return false;
    // One editable bound item is enough. Only if none allows it does the column's own item decide.
    for (int j = 0; j < col->m_boundItems.GetSize(); ++j)
        if (format->TestItemFlag(col->m_boundItems[j], row, s))
            return true;
    const CDataInfo* info = GetDataInfo(col->m_dataInfo);
    return info ? format->TestItemFlag(info->m_item, row, s) : false;
}

bool CStdListCtrlInterface::GetEditTipText(CString& text, int item, int column)
{
    // For a cell that cannot be edited, text is left as it was and the result is false.
    if (!IsCellEditable(item, column))
        return false;
    text = GetLanguageText(kTextEditTip);
    return true;
}

CStdFormInterfaceControl* CStdListCtrlInterface::GetColumnControl(int item, int column)
{
    CColumn* col = GetDisplayColumn(column);
    CStdFormInterfaceControlArray* controls = GetFormControls();
    if (!col || !controls)
        return nullptr;
    // The binding can differ from row to row and serves as an index into the form's controls. The
    // pointer returned leads into that array, so the caller must not delete it.
    const int binding = col->GetBinding(ItemToRow(item));
    if (binding < 0 || binding >= controls->GetSize())
        return nullptr;
    return &controls->ElementAt(binding);
}

void CStdListCtrlInterface::ForwardEditCommand(int command)
{
    // The command is the index into this table: 1 cuts, 2 copies, 3 pastes, and 4 and 5 both
    // clear. The test below keeps it within the six entries and passes over editors that are not a
    // CEdit.
    static const UINT kMessages[] = {EM_UNDO, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_CLEAR};
    CWnd* editor = GetEditingWnd();
    if (!editor || !dynamic_cast<CEdit*>(editor) || command < 0 || command > 5)
        return;
    editor->SendMessage(kMessages[command], 0, 0);
}

bool CStdListCtrlInterface::CanUseClipboard()
{
    if (!m_bClipboard)
        return false;
    // An open editor has a text of its own to copy from or paste into, so the selected cells are
    // not looked at.
    if (GetMouseMode() == CListMouseMachine::ModeEditing)
        return true;
    CStdSelection cells;
    GetSelectedCells(cells);
    for (int i = 0; i < cells.GetSize(); ++i) {
        // Id 0 belongs to no column and is skipped. One copyable cell is enough, even if the rest
        // of the selection is not copyable.
        const int column = cells[i].m_id ? FindColumnOfItem(cells[i].m_id) : -1;
        if (column >= 0 && GetColumn(column)->m_copyable)
            return true;
    }
    return false;
}

bool CStdListCtrlInterface::CanClear()
{
    if (!m_bClear)
        return false;
    // One clearable cell is enough here; ClearCells tests each cell again and skips the others.
    // Unlike CanUseClipboard, an open editor makes no difference.
    CStdSelection cells;
    GetSelectedCells(cells);
    for (int i = 0; i < cells.GetSize(); ++i) {
        const int column = cells[i].m_id ? FindColumnOfItem(cells[i].m_id) : -1;
        if (column >= 0 && GetColumn(column)->m_clearable)
            return true;
    }
    return false;
}

// --- Check cells --------------------------------------------------------------------------

bool CStdListCtrlInterface::ReadIntList(CTI_CFG_ID item, int row, int column, std::vector<long>& values)
{
    values.clear();
    CUdbh* udbh = GetListUdbh();
    COleVariant value;
    // Only an array of 32-bit integers is accepted. Any other type gives false, and values has
    // been emptied by then.
    if (!udbh || !udbh->GetValue(item, row, column, value) || V_VT(&value) != (VT_ARRAY | VT_I4) || !V_ARRAY(&value))
        return false;
    // The bounds start as an empty range, and an empty array gives one too: the loop does not run
    // and the result is true with no values. Callers can thus tell an empty list from one that
    // could not be read.
    LONG lo = 0, hi = -1;
    SafeArrayGetLBound(V_ARRAY(&value), 1, &lo);
    SafeArrayGetUBound(V_ARRAY(&value), 1, &hi);
    for (LONG i = lo; i <= hi; ++i) {
        long element = 0;
        SafeArrayGetElement(V_ARRAY(&value), &i, &element);
        values.push_back(element);
    }
    return true;
}

bool CStdListCtrlInterface::WriteIntList(CTI_CFG_ID item, int row, int column, const std::vector<long>& values,
                                         bool notify, bool force, bool record)
{
    CUdbh* udbh = GetListUdbh();
    if (!udbh)
        return false;
    // An empty list is written as an array without elements, which ReadIntList reads back as an
    // empty list.
    SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(values.size()));
    for (LONG i = 0; i < static_cast<LONG>(values.size()); ++i) {
        long element = values[i];
        SafeArrayPutElement(array, &i, &element);
    }
    VARIANT value;
    VariantInit(&value);
    V_VT(&value) = VT_ARRAY | VT_I4;
    V_ARRAY(&value) = array;
    const bool written = udbh->SetValue(item, row, column, value, notify, force, record, false);
    // Clearing the variant frees the array built above, whether or not the write succeeded.
    VariantClear(&value);
    return written;
}

void CStdListCtrlInterface::DropExcluded(CTI_CFG_ID item, std::vector<long>& values, bool* changed)
{
    CUdbh* udbh = GetListUdbh();
    CPbxRestrictDataType* excluding = FindRestricted(kExcludingType);
    // Set before the early return, so the caller gets a definite answer even when nothing is
    // tested.
    if (changed)
        *changed = false;
    if (!udbh || !excluding || !(udbh->GetItemAttributes(item) & kAttributeDropExcluded))
        return;
    CBaseIntArray excluded;
    excluding->GetExcluded(excluded);
    const size_t before = values.size();
    // With the values 3, 5, 8 and 5 excluded, the list becomes 3, 8 and changed is true. The order
    // of the rest is kept.
    for (int i = 0; i < excluded.GetSize(); ++i)
        values.erase(std::remove(values.begin(), values.end(), static_cast<long>(excluded[i])), values.end());
    // Values are only removed, so a different size is a sure sign of a change.
    if (changed)
        *changed = values.size() != before;
}

void CStdListCtrlInterface::ToggleCellCheck(int item, int listColumn)
{
    CColumn* col = GetDisplayColumn(listColumn);
    if (!col)
        return;
    const int row = ItemToRow(item);
    CUdbh* udbh = GetListUdbh();
    if (!udbh)
        return;
    // A matrix cell is one value of a list: its sub-column names the value, and the check tells
    // whether the row's list holds it. The click is collected into one structure, ListCheckMatrix
    // works out the new lists, and only then is anything written.
    if (col->m_drawKind == DrawKindCheckMatrix) {
        CDataInfo* info = GetDataInfo(col->m_dataInfo);
        if (!info)
            return;
        const CTI_CFG_ID listItem = info->m_item;
        ListCheckMatrix::CClick click;
        if (!ReadIntList(listItem, row, 0, click.clickedList))
            return;
        const BYTE attributes = udbh->GetItemAttributes(listItem);
        // Excluded values go before the click is worked out. The shortened list is not written
        // separately, so no change flag is asked for.
        DropExcluded(listItem, click.clickedList, nullptr);
        // The data info has to be resolved before m_restricted is used below.
        if (!info->IsResolved() && !info->Resolve(udbh, GetDataTypes()))
            return;
        const int index = GetSubColumn(listColumn);
        click.row = row;
        // With a restricted type the position of the sub-column is translated to a value; without
        // one the position is the value.
        click.value = info->m_restricted ? info->m_restricted->IndexToValue(GetDataTypes(), index) : index;
        click.exclusive = (attributes & kAttributeExclusive) != 0;
        click.sweepClickedRow = (attributes & kAttributeSweepClicked) != 0;
        CPbxRestrictDataType* restricted = FindRestricted(udbh->GetValueDataType(listItem));
        // Without a restricted type there is no maximum to ask for, and -1 is passed.
        click.maxCount = restricted ? restricted->GetMaxCount() : -1;
        // Only an exclusive item needs the lists of the other rows. They are read in display
        // order, and a row whose list cannot be read is left out.
        if (click.exclusive) {
            CDWordArray rows;
            GetRowOrder(rows);
            for (int i = 0; i < rows.GetSize(); ++i) {
                std::vector<long> values;
                if (ReadIntList(listItem, static_cast<int>(rows[i]), 0, values))
                    click.otherRows[static_cast<int>(rows[i])] = values;
            }
        }
        const ListCheckMatrix::CResult result = ListCheckMatrix::Toggle(click);
        // A refused click ends with a message before any write, so the lists stay as they are.
        if (result.refused) {
            ShowListMessage(kTextMaximum, MB_ICONINFORMATION);
            return;
        }
        // The writes go without the cache's own notice: the hint names every written cell.
        CStdViewUpdateHint hint;
        hint.AddType(CStdViewUpdateHint::hintValueChanged);
        for (const auto& write : result.writes) {
            const bool clicked = write.first == row;
            // The column's own item is the target if it has one, otherwise the item behind its
            // data info. The clicked row is written without force and the other rows with it, all
            // of them recorded. Only writes that succeed are named in the hint.
            if (WriteIntList(col->m_item ? col->m_item : listItem, write.first, 0, write.second, false, !clicked, true))
                hint.AddItem(col->m_item ? col->m_item : listItem, write.first, 0);
        }
        if (hint.m_items.GetSize() > 0)
            SendHintToViews(hint);
        return;
    }
    if (!col->IsCheckBox())
        return;
    COleVariant value;
    if (!GetCellValue(value, row, listColumn) || FAILED(VariantChangeType(&value, &value, 0, VT_I4)))
        return;
    // Any value other than 0 counts as checked: 0 becomes 1, while 1 or 5 becomes 0.
    COleVariant toggled(static_cast<long>(V_I4(&value) == 0 ? 1 : 0), VT_I4);
    udbh->SetValue(col->m_item, row, 0, toggled, true, true, true, false);
    CStdViewUpdateHint hint;
    hint.AddType(CStdViewUpdateHint::hintValueChanged);
    hint.AddItem(col->m_item, row, 0);
    SendHintToViews(hint);
}

void CStdListCtrlInterface::ClearCells(const CStdSelection& cells)
{
    CUdbh* udbh = GetListUdbh();
    CPbxFormat* format = GetListFormat();
    if (!udbh || !format || !format->GetItemInfo())
        return;
    for (int i = 0; i < cells.GetSize(); ++i) {
        const CStdSelectionItem& cell = cells[i];
        // The selection may include cells of other columns; those without a column here or not
        // marked clearable are skipped.
        const int column = cell.m_id ? FindColumnOfItem(cell.m_id) : -1;
        if (column < 0 || !GetColumn(column)->m_clearable)
            continue;
        CStdVariant value;
        // Clearing puts the default of this very cell in place, so the result need not be empty.
        format->GetItemInfo()->GetDefaultValue(value, cell.m_id, cell.m_row, cell.m_column);
        udbh->SetListValue(cell.m_id, cell.m_row, cell.m_column, value, true);
    }
}
