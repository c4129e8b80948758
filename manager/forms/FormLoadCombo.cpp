// Loading combo boxes, and moving the focus to the control of a cell after an undo.
#include "StdFormInterface.h"
#include "BindArray.h"
#include "PbxDataType.h"
#include "PbxDataTypeSet.h"
#include "PbxFormat.h"
#include "PbxRestrictDataType.h"
#include "StdDDX.h"
#include "Udbh.h"
#include "ViewMessages.h"

namespace {

// Fills combo boxes from the cache and moves the focus to the control that shows a given cell.
// LoadComboBox picks a branch by the record's function flag, then a cell by its exchange mode, and
// hands the window to CStdDDX with false for loading, where the saving code passes true.
// FindRestrictType and GetComboNoneIndex also serve the saving side, so both directions agree on
// how a list index relates to a value. FocusCellControl reloads the controls first and then walks
// m_controls until one of them takes the focus.
typedef CStdFormInterfaceControl Control;

// True for a mode 2 record that has no value or is hidden. The branches tested after it in
// LoadComboBox ask for modes 1 and 4, so such a record gets no exchange call and its box keeps
// what it held.
bool SkipsContextCell(const Control& record)
{
    return record.m_exchangeMode == 2
           && (record.HasState(Control::EStateNoValue) || record.HasState(Control::EStateHidden));
}

} // namespace

// Null also covers a type that was found but is not a restricted one, because dynamic_cast then
// yields null. Callers take null to mean that index and value are the same number.
CPbxRestrictDataType* CStdFormInterface::FindRestrictType(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type)
{
    CPbxFormat* format = GetPbxFormat();
    if (format == nullptr || type == PBX_NO_TYPE)
        return nullptr;
    return dynamic_cast<CPbxRestrictDataType*>(format->GetDataTypeSet()->Find(item, type));
}

// Gives the list index that counts as no choice when dependents are enabled. A restricted type
// with option 0 makes it entry 0, otherwise it is -1, which is what CB_GETCURSEL returns without a
// selection. With option 0, selecting entry 0 passes false to EnableDependents and entry 2 passes
// true.
int CStdFormInterface::GetComboNoneIndex(const Control& record)
{
    CUdbh* cache = GetUdbh();
    const CTI_CFG_DATA_TYPE type = cache != nullptr ? cache->GetValueDataType(record.m_item) : PBX_NO_TYPE;
    CPbxRestrictDataType* restricted = FindRestrictType(record.m_item, type);
    return restricted != nullptr && restricted->GetOption() == 0 ? 0 : -1;
}

// Returns false when the window or the exchange is absent or a context cell cannot be resolved;
// true does not prove that anything was loaded, since a mode without a branch falls through.
bool CStdFormInterface::LoadComboBox(Control& record)
{
    CWnd* combo = GetControlWindow(record);
    CStdDDX* exchange = GetDDX();
    if (combo == nullptr || exchange == nullptr)
        return false;
    CStdSelection selection;
    GetListSelection(selection);
    const bool byText = record.HasFunction(Control::EFunctionByText);
    bool result = true;
    // The flags are tested in a fixed order, so a record carrying several of them follows the
    // first match.
    if (record.HasFunction(Control::EFunctionArrayElement)) {
        const int position = GetItemRow(record.m_item, record.m_dataType);
        if (IsBoundInGroup() && record.m_exchangeMode == 1) {
            exchange->FillComboBoxArrayElement(combo, record.m_item, position, record.m_ownValue, record.m_imageKind,
                                               &record);
            exchange->DDXComboBoxArrayElement(false, combo, record.m_item, position, record.m_ownValue);
        }
    } else if (record.HasFunction(Control::EFunctionRowSelector)) {
        int index = GetItemRow(record.m_item, record.m_dataType);
        // The row becomes a list index here, and SaveRowSelector turns it back with IndexToValue.
        // The two calls must stay inverse, or loading and then choosing the same entry would
        // select another row.
        if (CPbxRestrictDataType* restricted = FindRestrictType(record.m_item, record.GetDataType(GetUdbh())))
            index = restricted->ValueToIndex(GetPbxFormat()->GetDataTypeSet(), index);
        if (record.m_exchangeMode == 1 || record.m_exchangeMode == 3) {
            exchange->DDXComboBoxIndex(false, combo, record.m_dataType, index, 0);
        } else if (record.m_exchangeMode == 4) {
            // In mode 4 the box selects by the list's selection index instead of the row, and
            // takes its data type from the item's column instead of m_dataType.
            CUdbh* cache = GetUdbh();
            exchange->DDXComboBoxIndex(false, combo, cache != nullptr ? cache->GetColumnDataType(record.m_item) : PBX_NO_TYPE,
                                       GetListSelectionIndex(record.m_item), 0);
        }
    } else if (record.HasFunction(Control::EFunctionTypeFromItem)) {
        const CTI_CFG_DATA_TYPE type = GetTypeFromItemValue(record);
        if (record.m_exchangeMode == 0) {
            exchange->DDXComboBoxTyped(false, combo, record.m_item, type, record.m_row, record.m_column);
        } else if (record.m_exchangeMode == 2 && !SkipsContextCell(record)) {
            const int row = GetItemRow(record.m_item, PBX_NO_TYPE);
            const int column = GetContextColumn(record.m_contextSelector);
            // Leaving here skips EnableDependents as well, so the dependents keep their state when
            // the context has no cell.
            if (row < 0 || column < 0)
                return false;
            exchange->DDXComboBoxTyped(false, combo, record.m_item, type, row, column);
        } else if (record.m_exchangeMode == 1 || (record.m_exchangeMode == 4 && IsBoundInGroup())) {
            exchange->DDXComboBoxSelection(false, combo, record.m_item, selection, false);
        }
    } else if (record.HasFunction(Control::EFunctionValue)) {
        // Item 0 means that the record stands for the cells in m_items. It is tested before the
        // modes, so the mode plays no part for such a record.
        if (record.m_item == 0) {
            exchange->DDXComboBoxCells(false, combo, record.m_items, selection);
        } else if (record.m_exchangeMode == 0 || record.m_exchangeMode == 3) {
            exchange->DDXComboBoxCellIndex(false, combo, record.m_item, record.m_row, record.m_column, byText);
        } else if (record.m_exchangeMode == 2 && !SkipsContextCell(record)) {
            const int column = GetContextColumn(record.m_contextSelector);
            if (column < 0)
                return false;
            exchange->DDXComboBoxCellIndex(false, combo, record.m_item, GetContextRow(record.m_contextSelector), column,
                                           false);
        } else if (record.m_exchangeMode == 1) {
            exchange->DDXComboBoxSelection(false, combo, record.m_item, selection, byText);
        } else if (record.m_exchangeMode == 4 && IsBoundInGroup()) {
            exchange->DDXComboBoxSelection(false, combo, record.m_item, selection, false);
        }
    }
    // The selection is read back from the window after the load, so the dependents follow what the
    // box really shows. This runs even if the mode loaded nothing.
    if (record.HasFunction(Control::EFunctionEnableDependents))
        EnableDependents(record, combo->SendMessage(CB_GETCURSEL) != GetComboNoneIndex(record));
    return result;
}

// A null cell still reloads the controls but moves no focus, because the loop condition tests it.
// The focus also stays where it was if no control qualifies.
void CStdFormInterface::FocusCellControl(const CPbxCfgItemInfo* cell)
{
    // Stays false through the reload and the focus change. The loop leaves by break so that the
    // last line sets it again; an early return would leave it false.
    m_commandsEnabled = false;
    LoadControls(nullptr);
    const CFormList bound = GetBoundFormList();
    const int companionRow = bound.Exists() ? bound.GetSelectedRow() : 0;
    _PbxViewInfo::CBind* group = GetBind();
    // The form itself standing in its group under function 0.
    const bool groupTest = group != nullptr && group->HasItem(GetViewId(), 0);
    CStdDDX* exchange = GetDDX();
    CWnd* form = GetWnd();
    for (INT_PTR i = 0; cell != nullptr && form != nullptr && i < m_controls->GetSize(); ++i) {
        Control& record = m_controls->ElementAt(i);
        // A mode 0 record must match item, row and column, while mode 1 needs the item alone
        // because its row follows the list selection. For a cell in row 2, a mode 0 record for row
        // 3 is passed over, but a mode 1 record of the same item matches. Records of other modes
        // do not match.
        const bool matches = (record.m_exchangeMode == 0 && record.m_item == cell->m_item && record.m_row == cell->m_row
                              && record.m_column == cell->m_column)
                             || (record.m_exchangeMode == 1 && record.m_item == cell->m_item);
        CWnd* control = GetControlWindow(record);
        if (!matches || control == nullptr)
            continue;
        const bool valueCombo = record.IsKind(Control::EKindComboBox) && record.HasFunction(Control::EFunctionValue)
                                && !record.HasFunction(Control::EFunctionRowSelector);
        // An edit in mode 1 qualifies only while the form stands in its group under function 0.
        const bool edit = record.IsKind(Control::EKindEdit) && record.HasFunction(Control::EFunctionEditValue)
                          && (record.m_exchangeMode == 0 || groupTest);
        if (valueCombo || edit) {
            // SendMessage returns after the form has handled the notice, so the focus goes to the
            // control as the form left it.
            form->SendMessage(WM_STD_CHILD_NOTIFY, 10, reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
            control->SetFocus();
            break;
        }
        if (exchange == nullptr || !record.HasFunction(Control::EFunctionValue))
            continue;
        bool tried = false;
        if (record.IsKind(Control::EKindRadioButton))
            tried = (record.m_exchangeMode == 1 && IsBoundInGroup()) || (record.m_exchangeMode == 0 && !IsBoundInGroup());
        else if (record.IsKind(Control::EKindCheckBox))
            tried = record.m_exchangeMode == (groupTest ? 1 : 0);
        // Buttons of one cell can differ in m_ownValue, so a false answer is no failure: the loop
        // goes on to the next record.
        if (tried && exchange->FocusControlByValue(control, 1, record.m_item, companionRow, record.m_ownValue))
            break;
    }
    m_commandsEnabled = true;
}
