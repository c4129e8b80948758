// Cell texts, values, checks and images, read from the cache every time they are shown.
#include "StdListCtrlInterface.h"
#include "PbxDataTypeSet.h"
#include "PbxFormat.h"
#include "PbxRestrictDataType.h"
#include "PbxViewInfo.h"
#include "Udbh.h"
#include <algorithm>

namespace {

// Exact match on the type: arrays of other element types or passed by reference do not count.
bool IsIntArray(const VARIANT& value) { return V_VT(&value) == (VT_ARRAY | VT_I4); }

bool ArrayHolds(const VARIANT& value, long wanted)
{
    if (!IsIntArray(value) || !V_ARRAY(&value))
        return false;
    // These start values describe an empty range, so the loop does not run if the bounds cannot be
    // read.
    LONG lo = 0, hi = -1;
    SafeArrayGetLBound(V_ARRAY(&value), 1, &lo);
    SafeArrayGetUBound(V_ARRAY(&value), 1, &hi);
    // Both bounds come from the array because a SAFEARRAY need not start at 0.
    for (LONG i = lo; i <= hi; ++i) {
        long element = 0;
        if (SUCCEEDED(SafeArrayGetElement(V_ARRAY(&value), &i, &element)) && element == wanted)
            return true;
    }
    return false;
}

}  // namespace

int CStdListCtrlInterface::GetControlItemCount()
{
    CListCtrl* list = GetListWnd();
    return list && list->GetSafeHwnd() ? list->GetItemCount() : 0;
}

// Entry point for text by list item: it settles the append line and cells being edited, then
// GetCellRow turns the item into a data row for GetCellText.
bool CStdListCtrlInterface::GetItemText(CString& text, int item, int column)
{
    // With the append function on, the last item of the control is the extra line. It has no data
    // behind it, just a caption in column 0.
    if (m_functions.Has(FunctionAppendItem) && item == GetControlItemCount() - 1) {
        if (column == 0)
            text = GetLanguageText(m_appendCaption);
        else
            text.Empty();
        return true;
    }
    // Reports success but leaves the text as the caller passed it in.
    if (m_editRanges.Contains(item, column))
        return true;
    return GetCellText(text, GetCellRow(item, column), column);
}

bool CStdListCtrlInterface::GetCellText(CString& text, int row, int listColumn)
{
    // In this mode each row describes itself in m_rows: column 0 shows its caption, and the other
    // columns show the one value named by its item, row and column.
    if (m_nRowMode == 1) {
        if (row < 0 || row >= static_cast<int>(m_rows.size()))
            return false;
        const CRow& described = m_rows[row];
        if (listColumn == 0)
            text = GetLanguageText(described.m_captionId);
        else
            FormatItemCell(text, described.m_item, 255, described.m_row, described.m_column);
        return true;
    }
    if (m_nRowMode != 0)
        return false;
    // Here the data row is itself a value. It is formatted as item 0 with the value type of the
    // first column's data item, so listColumn plays no part.
    if (m_nListMode >= 1 && m_nListMode <= 5) {
        CColumn* first = GetDisplayColumn(0);
        const CDataInfo* info = first ? GetDataInfo(first->m_dataInfo) : nullptr;
        CUdbh* udbh = GetListUdbh();
        const CTI_CFG_DATA_TYPE type = info && udbh ? udbh->GetValueDataType(info->m_item) : 255;
        if (type == 255)
            return false;
        return FormatItemCell(text, 0, type, row, 0);
    }
    CColumn* col = GetDisplayColumn(listColumn);
    if (!col)
        return false;
    switch (col->m_drawKind) {
    // A check matrix is shown through GetCellCheckState and has no text.
    case DrawKindCheckMatrix:
        return false;
    case DrawKindPerValue:
        if (col->m_valueSource == 1)
            return false;
        return GetColumnCellText(text, col, row, listColumn);
    case DrawKindValueList: {
        const int n = GetValueCount(row, listColumn);
        text.Empty();
        // Joins the values with commas, such as A,B,C. The result of GetValueText is not tested,
        // so a value without text still gets its comma.
        for (int k = 0; k < n; ++k) {
            CString value;
            GetValueText(value, row, listColumn, k);
            if (k > 0)
                text += ',';
            text += value;
        }
        return true;
    }
    default:
        // Raw numbers bypass the formatter. A value that is missing or cannot be converted to an
        // integer is shown as 0, and the call still succeeds.
        if (col->m_rawNumber) {
            COleVariant value;
            CUdbh* udbh = GetListUdbh();
            long number = 0;
            if (udbh && udbh->GetValue(col->m_item, row, 0, value) && SUCCEEDED(VariantChangeType(&value, &value, 0, VT_I4)))
                number = V_I4(&value);
            text.Format("%d", static_cast<int>(number));
            return true;
        }
        return GetColumnCellText(text, col, row, listColumn);
    }
}

// Turns a list column into the column number used for cells. Normally this is the offset in the
// column: list column 5 with m_first 2 gives 3. For a column with bound items, the restricted type
// of the first of them may translate that offset into a value.
long CStdListCtrlInterface::CellColumnOf(CColumn* col, int listColumn)
{
    long k = listColumn - col->m_first;
    if (col->m_item == 0 && col->m_boundItems.GetSize() > 0) {
        CUdbh* udbh = GetListUdbh();
        const CTI_CFG_DATA_TYPE type = udbh ? udbh->GetValueDataType(col->m_boundItems[0]) : 255;
        if (CPbxRestrictDataType* restricted = FindRestricted(type))
            k = restricted->IndexToValue(GetDataTypes(), k);
    }
    return k;
}

bool CStdListCtrlInterface::GetColumnCellText(CString& text, CColumn* col, int row, int listColumn)
{
    if (!col)
        return false;
    const CDataInfo* info = GetDataInfo(col->m_dataInfo);
    if (!info)
        return false;
    // The column belongs to no single item but to several bound ones. Its text tells which of them
    // holds the value of this list column in its array.
    if (info->m_item == 0 && info->m_dataType == 255) {
        const long k = CellColumnOf(col, listColumn);
        CUdbh* udbh = GetListUdbh();
        int position = 0;
        // Stops at the first bound item that holds k. The position counts from 1, because 0 means
        // none: if the second of three items holds it, position is 2.
        for (int j = 0; j < col->m_boundItems.GetSize() && position == 0; ++j) {
            COleVariant value;
            // One unreadable item, or one that is no integer array, fails the whole cell if it is
            // met before a match.
            if (!udbh || !udbh->GetValue(col->m_boundItems[j], row, 0, value) || !IsIntArray(value))
                return false;
            if (ArrayHolds(value, k))
                position = j + 1;
        }
        CPbxFormat* format = GetListFormat();
        return format ? format->GetListText(text, col->m_boundItems, position) : false;
    }
    bool formatted = false;
    // The text of a value list is put together in GetCellText; here it stays unchanged.
    if (col->m_drawKind == DrawKindValueList)
        return true;
    if (col->m_drawKind == DrawKindPerValue)
        formatted = FormatItemCell(text, info->m_item, info->m_dataType, row, listColumn - col->m_first);
    else
        formatted = FormatItemCell(text, info->m_item, info->m_dataType, row, 0);
    if (!formatted)
        return false;
    // The column's own formatting is applied last, and just to text that was formatted
    // successfully.
    col->FormatValue(text);
    return true;
}

bool CStdListCtrlInterface::FormatItemCell(CString& text, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column)
{
    return FormatCellValue(text, item, type, row, column);
}

bool CStdListCtrlInterface::FormatDataInfoCell(CString& text, const CDataInfo& info, int row)
{
    return FormatItemCell(text, info.m_item, info.m_dataType, row, 0);
}

// Unlike GetColumnCellText, it does not run the column's own FormatValue and reads column 0
// whatever cell column is asked for.
bool CStdListCtrlInterface::FormatColumnCell(CString& text, CColumn* col, int row, int /*cellColumn*/)
{
    if (!col)
        return false;
    if (col->m_drawKind == DrawKindValueList)
        return true;
    const CDataInfo* info = GetDataInfo(col->m_dataInfo);
    return info ? FormatDataInfoCell(text, *info, row) : false;
}

bool CStdListCtrlInterface::FormatCellValue(CString& text, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column)
{
    CPbxFormat* format = GetListFormat();
    return format ? format->FormatItemValue(text, 0, item, type, row, column) : false;
}

bool CStdListCtrlInterface::GetRowText(CString& text, int row, int dataInfo)
{
    // In these modes the row is the value, so dataInfo is not used.
    if (m_nListMode >= 1 && m_nListMode <= 5) {
        CTI_CFG_DATA_TYPE type;
        return ValueRowType(type) && FormatCellValue(text, 0, type, row, 0);
    }
    const CDataInfo* info = GetDataInfo(dataInfo);
    return info ? FormatDataInfoCell(text, *info, row) : false;
}

// Gives the text of one value in a cell that holds several; index picks the value.
bool CStdListCtrlInterface::GetValueText(CString& text, int row, int listColumn, int index)
{
    if (!GetBind())
        return false;
    const int v = GetListValue(row, listColumn, index);
    CColumn* col = GetDisplayColumn(listColumn);
    const CDataInfo* info = col ? GetDataInfo(col->m_dataInfo) : nullptr;
    CUdbh* udbh = GetListUdbh();
    CTI_CFG_DATA_TYPE type = info && udbh ? udbh->GetValueDataType(info->m_item) : 255;
    if (type == 255)
        return false;
    // With item 0 the row argument is the value itself, as in GetItemValue, so v goes in where a
    // row is expected.
    return FormatItemCell(text, 0, ShownType(type), v, 0);
}

bool CStdListCtrlInterface::GetDataInfoValue(VARIANT& value, const CDataInfo& info, int row, int column)
{
    return GetItemValue(value, info.m_item, info.m_dataType, row, column);
}

bool CStdListCtrlInterface::GetColumnValue(VARIANT& value, CColumn* col, int row, int listColumn)
{
    if (!col)
        return false;
    // A value list has no single value: the call succeeds and value stays as it was.
    if (col->m_drawKind == DrawKindValueList)
        return true;
    const CDataInfo* info = GetDataInfo(col->m_dataInfo);
    return info ? GetDataInfoValue(value, *info, row, listColumn) : false;
}

bool CStdListCtrlInterface::GetItemValue(VARIANT& value, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int /*column*/)
{
    const CPbxDataTypeSet* types = GetDataTypes();
    if (item == 0) {
        // Clearing frees what the VARIANT held before its type is overwritten, so the caller has
        // to pass an initialised one.
        VariantClear(&value);
        V_VT(&value) = VT_I4;
        V_I4(&value) = row;
    } else {
        CUdbh* udbh = GetListUdbh();
        if (!udbh || !udbh->GetValueEx(item, row, 0, type, value))
            return false;
    }
    if (!types)
        return false;
    // Success also requires a known data type. The value is written before this test, so false
    // does not mean that it is unchanged.
    return types->Find(item, type) != nullptr || types->Find(type) != nullptr;
}

bool CStdListCtrlInterface::GetCellValue(VARIANT& value, int row, int listColumn)
{
    if (m_nListMode >= 1 && m_nListMode <= 5) {
        // Every data row is a value: the caller's value becomes that value.
        CTI_CFG_DATA_TYPE type;
        return ValueRowType(type) && GetItemValue(value, 0, type, row, 0);
    }
    return GetColumnValue(value, GetDisplayColumn(listColumn), row, listColumn);
}

// Returns 0 for no check box, 1 for unchecked and 2 for checked.
int CStdListCtrlInterface::GetCellCheckState(int item, int listColumn)
{
    CColumn* col = GetDisplayColumn(listColumn);
    if (!col)
        return 0;
    COleVariant value;
    if (col->m_drawKind != DrawKindCheckMatrix) {
        if (!col->IsCheckBox())
            return 0;
        // A check box column still shows an empty box if its value cannot be read or converted,
        // while the matrix below returns 0 in that case.
        if (!GetCellValue(value, ItemToRow(item), listColumn))
            return 1;
        if (FAILED(VariantChangeType(&value, &value, 0, VT_I4)))
            return 1;
        return V_I4(&value) != 0 ? 2 : 1;
    }
    if (!GetCellValue(value, ItemToRow(item), listColumn) || !IsIntArray(value))
        return 0;
    CDataInfo* info = GetDataInfo(col->m_dataInfo);
    if (!info)
        return 0;
    if (!info->IsResolved() && !info->Resolve(GetListUdbh(), GetDataTypes()))
        return 0;
    // Each list column of a matrix stands for one value, and the row's array lists the values that
    // are set. List column 6 with m_first 4 gives k 2, which a restricted type may translate
    // before the array is searched.
    long k = listColumn - col->m_first;
    if (info->m_restricted)
        k = info->m_restricted->IndexToValue(GetDataTypes(), k);
    return ArrayHolds(value, k) ? 2 : 1;
}

int CStdListCtrlInterface::GetCellImageEx(int item, int listColumn, int flag)
{
    CColumn* col = GetDisplayColumn(listColumn);
    CListCtrl* list = GetListWnd();
    // The column's own images or the control's small image list will do; with neither there is
    // nothing to draw.
    if (!col || (!col->m_images && (!list || !list->GetImageList(LVSIL_SMALL))))
        return -1;
    const bool selected = IsCellSelected(item, listColumn);
    const CDataInfo* info = GetDataInfo(col->m_dataInfo);
    CTI_CFG_DATA_TYPE type = info ? info->m_dataType : 255;
    // If the data info names no type, the type of the item's values is used instead.
    if (type == 255 && info && GetListUdbh())
        type = GetListUdbh()->GetValueDataType(info->m_item);
    // The image depends on the data type found for this row, not just on the column's type.
    const CTI_CFG_DATA_TYPE key = GetValueDataType(0, type, ItemToRow(item), listColumn);
    CPbxViewInfo* registry = GetListViewInfo();
    return registry ? registry->GetImageIndex(static_cast<EImageList>(col->m_imageListId), GetDataTypes(), key,
                                              selected ? 1 : 0, flag)
                    : -1;
}

// Image of one value in a cell. Unlike GetCellImageEx it needs the column's own images and does
// not fall back to the control's list. The selected state is that of the whole cell, so its values
// change together.
int CStdListCtrlInterface::GetValueImageEx(int item, int listColumn, int index, int flag)
{
    CColumn* col = GetDisplayColumn(listColumn);
    if (!col || !col->m_images)
        return -1;
    const bool selected = IsCellSelected(item, listColumn);
    const CTI_CFG_DATA_TYPE key = GetListValueDataType(item, listColumn, index);
    CPbxViewInfo* registry = GetListViewInfo();
    return registry ? registry->GetImageIndex(static_cast<EImageList>(col->m_imageListId), GetDataTypes(), key,
                                              selected ? 1 : 0, flag)
                    : -1;
}
