/*
 * Passes list table rows on to one list, held by reference. Simple settings go straight through,
 * while columns, editors and rows are first built as local descriptions and then added. Editors
 * become the same kind of record as form controls and share their window class lookup.
 */
#include "FormListColumns.h"

#include "FormControlRecords.h"
#include "StdFormInterfaceControl.h"
#include "StdFormListInterface.h"

using namespace _PbxViewInfo;

void CFormListColumns::SetRowMode(bool oneRowPerItem) { m_list.SetRowMode(oneRowPerItem ? 1 : 0); }
void CFormListColumns::EnableClear(bool enable) { m_list.EnableClear(enable); }
void CFormListColumns::EnableClipboard(bool enable) { m_list.EnableClipboard(enable); }
void CFormListColumns::SetRowDataType(CTI_CFG_DATA_TYPE type) { m_list.SetRowDataType(type); }
void CFormListColumns::SetHeaderImageList(EImageList list) { m_list.SetImageListId(list); }
void CFormListColumns::AddColumnBinding(int column, int editor) { m_list.AddColumnBinding(column, editor); }

void CFormListColumns::AddColumn(const CColumnRow& row)
{
    CStdListCtrlInterface::CColumn column;
    column.m_item = row.m_item;
    column.m_dataType = row.m_type;
    column.m_captionId = static_cast<UINT>(row.m_captionId);
    column.m_width = row.m_width;
    column.m_imageListId = row.m_imageList;
    // The row's flags forbid, the column's fields permit, so each bit is inverted. Flags of 0
    // allow everything; NotClearable | NotEditable leaves the column resettable and copyable only.
    column.m_clearable = !(row.m_fixed & NotClearable);
    column.m_resettable = !(row.m_fixed & NotResettable);
    column.m_copyable = !(row.m_fixed & NotCopyable);
    column.m_editable = !(row.m_fixed & NotEditable);
    column.m_rawNumber = row.m_rawNumber;
    column.SetDrawKind(row.m_drawKind);
    column.m_valueSource = row.m_valueSource;
    for (CTI_CFG_ID item : row.m_boundItems)
        if (item)
            column.m_boundItems.Add(item);
    // Kind 0 means no format, and the column keeps its default; {1, "%.3d", 0} passes on all three
    // parts.
    if (row.m_format.m_kind)
        column.SetFormat(row.m_format.m_kind, row.m_format.m_text, static_cast<int>(row.m_format.m_extra), false);
    if (row.m_checkBox)
        column.m_functions.Add(CStdListCtrlInterface::CColumn::FunctionCheckBox);
    // The flag decides whether the bounds apply, not their values: the hunting group list sets it
    // with -1 and -1, which are passed on as they are.
    if (row.m_rowWindow) {
        column.m_firstRow = row.m_firstRow;
        column.m_lastRow = row.m_lastRow;
    }
    m_list.AddColumn(column, true);
}

void CFormListColumns::AddEditor(const CEditorRow& row)
{
    typedef CStdFormInterfaceControl Control;
    Control record;
    record.m_controlId = row.m_controlId;
    record.SetKind(static_cast<Control::EKind>(row.m_kind));
    record.m_item = row.m_item;
    // Codes run up to the first zero, so {4, 11, 32} adds three functions. Bound items below
    // differ: zeros among them are skipped.
    for (int code : row.m_functions) {
        if (!code)
            break;
        record.AddFunction(static_cast<Control::EFunction>(code));
    }
    if (row.m_paramCode)
        record.SetFunctionParam(static_cast<Control::EFunction>(row.m_paramCode), static_cast<UINT>(row.m_paramValue));
    record.m_windowClass = CFormControlRecords::FindControlClass(row.WindowClass());
    record.SetDataType(row.m_type);
    record.m_imageKind = row.m_style;
    for (CTI_CFG_ID item : row.m_boundItems)
        if (item)
            record.m_items.Add(item);
    record.m_exchangeMode = row.m_mode;
    m_list.AddControl(record, true);
}

void CFormListColumns::AddRow(const _PbxViewInfo::CListRow& row)
{
    // The ISDN row {177, 151} becomes {177, 0, 0, 151}.
    CStdListCtrlInterface::CRow listRow = {row.m_item, 0, 0, static_cast<UINT>(row.m_captionId)};
    m_list.AddRow(listRow);
}
