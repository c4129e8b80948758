// The fill and load passes of a form: what each control offers, then the cached values
// it shows, its check effects and its state.
#include "StdFormInterface.h"
#include "Ldbh.h"
#include "BindArray.h"
#include "DateTimeText.h"
#include "PbxDataType.h"
#include "PbxDataTypeSet.h"
#include "PbxFormat.h"
#include "PbxRestrictDataType.h"
#include "StdDDX.h"
#include "StdEditListBox.h"
#include "StdViewUpdateHint.h"
#include "TavrelDoc.h"
#include "Udbh.h"
#include "ViewMessages.h"
#include <afx/datetimectrl.h>
#include <xt.h>

namespace {

typedef CStdFormInterfaceControl Control;

// The smallest 32-bit value marks a cell that gave no number. It is put into a variable before the
// read and compared afterwards, so a stored value equal to it would count as absent.
const long kNoValue = static_cast<long>(0x80000000);

// True when the record addresses no cell in exchange mode 2 (not loaded, or hidden).
bool SkipsContextCell(const Control& record)
{
    return record.m_exchangeMode == 2
           && (record.HasState(Control::EStateNoValue) || record.HasState(Control::EStateHidden));
}

} // namespace

void CStdFormInterface::FillAllControls()
{
    // An empty cell array is FillControls' sign to fill each control.
    CPbxCfgItemInfoArray none;
    FillControls(none);
}

void CStdFormInterface::FillControls(CPbxCfgItemInfoArray& cells)
{
    for (INT_PTR i = 0; i < m_controls->GetSize(); ++i) {
        Control& record = m_controls->ElementAt(i);
        // In mode 0 the record names a fixed cell, so row and column must match too. In other
        // modes the cell depends on context or selection, so any cell of the item is reason enough
        // to refill.
        const bool fill = cells.GetSize() == 0
                          || (record.m_exchangeMode == 0 ? cells.Contains(record.m_item, record.m_row, record.m_column)
                                                         : cells.ContainsId(record.m_item));
        if (fill)
            FillControl(record);
    }
}

// Prepares what a control offers, not the value it shows: combo entries first, or the type of an
// edit or date picker, then the control's text. The record's functions and exchange mode choose
// the source.
void CStdFormInterface::FillControl(Control& record)
{
    CWnd* control = GetControlWindow(record);
    CStdDDX* exchange = GetDDX();
    if (control == nullptr)
        return;
    const int contextRow = GetContextRow(record.m_contextSelector);
    if (exchange != nullptr && record.IsKind(Control::EKindComboBox)) {
        // This test stands outside the chain below, so a combo with both functions is filled here
        // first and then again by the row selector or value fill.
        if (record.HasFunction(Control::EFunctionTypeFromItem))
            exchange->FillComboBoxTypedByItem(control, record.GetDisplayItem(), record.m_imageKind, &record, contextRow,
                                              record.m_ownValue);
        if (record.HasFunction(Control::EFunctionRowSelector)) {
            if (record.m_exchangeMode == 1) {
                exchange->FillComboBox(control, &record, record.m_imageKind);
            } else if (record.m_exchangeMode == 4) {
                // Mode 4 takes the entries from the data type of the item's column; without a
                // cache the fill runs with PBX_NO_TYPE.
                CUdbh* cache = GetUdbh();
                exchange->FillComboBoxFromType(control, 0, cache != nullptr ? cache->GetColumnDataType(record.m_item) : PBX_NO_TYPE,
                                               record.GetDisplayItem(), record.GetDisplayDataType(), record.m_imageKind,
                                               &record);
            } else if (record.m_exchangeMode == 3) {
                FillRowCaptions(control);
            }
        } else if (record.HasFunction(Control::EFunctionValue)) {
            // The source narrows step by step: without item and type the entries are the names of
            // the record's own items, with a type alone the values of that type, and with an item
            // the item's own.
            if (record.m_item == 0 && record.m_dataType == PBX_NO_TYPE)
                exchange->FillComboBoxItemNames(control, record.m_items, record.m_imageKind, &record);
            else if (record.m_item == 0)
                exchange->FillComboBoxOfType(control, record.m_imageKind, &record, record.m_dataType);
            else
                exchange->FillComboBox(control, &record, record.m_imageKind);
            if (record.HasFunction(Control::EFunctionRememberSelection)) {
                int selection = 1;
                // The default is set again after a failed read, so nothing the read may have left
                // in the variable is used. Index 1 is the second entry, as CB_SETCURSEL counts
                // from 0.
                if (!ReadGlobalInt(record.GetText(), selection))
                    selection = 1;
                control->SendMessage(CB_SETCURSEL, selection);
            }
        }
    } else if (exchange != nullptr && record.IsKind(Control::EKindEdit)
               && record.HasFunction(Control::EFunctionTypeFromItem)) {
        exchange->SetTypeFromItem(&record, contextRow, record.m_ownValue);
    } else if (exchange != nullptr && record.IsKind(Control::EKindDateTime)
               && record.HasFunction(Control::EFunctionTypeFromItem)) {
        exchange->PrepareDateTimeTypedByItem(control, &record, contextRow, record.m_ownValue,
                                             GetItemRow(record.m_item, PBX_NO_TYPE),
                                             GetContextColumn(record.m_contextSelector));
    } else if (record.IsKind(Control::EKindButton) && record.m_imageKind == 7) {
        if (CXTButton* button = dynamic_cast<CXTButton*>(control))
            button->SetIcon(CSize(16, 16), record.m_imageId, 0, TRUE);
    }
    CLdbh* language = GetLdbh();
    // A single radio button that stands for one value is labelled with that value formatted in its
    // data type. Being first in the chain, it gets no caption from the branches below, even if
    // formatting fails and the text stays as it was.
    if (record.IsKind(Control::EKindRadioButton) && record.HasFunction(Control::EFunctionDataState)
        && record.HasFunction(Control::EFunctionValue) && !record.HasFunction(Control::EFunctionGroup)) {
        CPbxFormat* format = GetPbxFormat();
        CString text;
        if (format != nullptr
            && format->GetDataTypeSet()->Format(record.m_item, record.GetDataType(GetUdbh()), text, record.m_ownValue))
            control->SetWindowText(text);
    } else if (record.HasFunction(Control::EFunctionCaption)) {
        if (language != nullptr)
            language->SetTextById(control, record.m_captionId);
    } else if (record.HasFunction(Control::EFunctionDataState)) {
        if (language != nullptr)
            language->SetControlText(control);
    }
}

// Builds one combo entry for each row of the bound list, replacing what was there.
void CStdFormInterface::FillRowCaptions(CWnd* combo)
{
    combo->SendMessage(CB_RESETCONTENT);
    const CFormList list = GetBoundFormList();
    CLdbh* language = GetLdbh();
    const int count = list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        CTI_CFG_ID item = 0;
        int cellRow = 0, column = 0;
        UINT textId = 0;
        CString text;
        // A row without a description still adds an empty entry below. Skipping it would shift the
        // later ones: if row 1 of 3 were left out, entry 1 would stand for row 2.
        if (list.GetRow(row, item, cellRow, column, textId) && language != nullptr)
            language->GetString(text, textId);
        combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
    }
}

// Reloads the controls whose cells are among the changed ones, or all of them when cells is null.
// Does nothing until the controls have been created.
void CStdFormInterface::LoadControls(CPbxCfgItemInfoArray* cells)
{
    if (!m_controlsCreated)
        return;
    const CFormList companion = GetCompanionFormList();
    // Read once before the loop, as it is the same for each record. Without a companion list it is
    // -1.
    const int companionRow = companion.Exists() ? companion.GetSelectedRow() : -1;
    for (INT_PTR i = 0; i < m_controls->GetSize(); ++i) {
        Control& record = m_controls->ElementAt(i);
        // Edit list boxes are reloaded on any change, with no test against their cells.
        bool load = cells == nullptr || record.IsKind(Control::EKindEditListBox);
        // Each mode matches the cell it shows: mode 0 the record's own, mode 2 the one given by
        // the form's context, and the remaining modes column 0 of the companion's selected row.
        if (!load && record.m_exchangeMode == 0)
            load = cells->Contains(record.m_item, record.m_row, record.m_column);
        else if (!load && record.m_exchangeMode == 2)
            load = cells->Contains(record.m_item, GetItemRow(record.m_item, PBX_NO_TYPE),
                                   GetContextColumn(record.m_contextSelector));
        else if (!load)
            load = cells->Contains(record.m_item, companionRow, 0);
        if (load)
            LoadControl(record);
    }
    // Runs over the whole form even if few records were loaded, because the check effects of one
    // loaded button can reach other controls.
    UpdateControlStates();
}

// Sends the record to the loader for its kind and then refreshes its state. Combo boxes return
// early with their own result and do not reach the state update at the end.
bool CStdFormInterface::LoadControl(Control& record)
{
    switch (record.GetKind()) {
    case Control::EKindComboBox:
        return LoadComboBox(record);
    case Control::EKindRadioButton:
        // A radio button without the value function shows nothing from the cache, so only its
        // state is refreshed.
        if (record.HasFunction(Control::EFunctionValue)) {
            if (record.HasFunction(Control::EFunctionGroup))
                LoadRadioGroup(record);
            else
                LoadRadio(record);
        }
        break;
    case Control::EKindCheckBox:
        if (record.HasFunction(Control::EFunctionGroup))
            LoadCheckGroup(record);
        else
            LoadCheckBox(record);
        break;
    case Control::EKindEdit:
        LoadEdit(record);
        break;
    case Control::EKindEditListBox:
        // The box fetches its content from the document by itself, so no cell is passed.
        if (record.HasAnyFunction({Control::EFunctionEditValue, Control::EFunctionValue}))
            if (CStdEditListBox* box = dynamic_cast<CStdEditListBox*>(GetControlWindow(record)))
                box->LoadFromCache(GetTavrelDoc());
        break;
    case Control::EKindListCtrl:
        LoadListControl(record);
        break;
    case Control::EKindDateTime:
        LoadDateTime(record);
        break;
    default:
        break;
    }
    UpdateControlState(record);
    return true;
}

// The checked flag, check effects and editable rule that box and radio loads share.
void CStdFormInterface::FinishButtonLoad(Control& record, CWnd* button, const CDWordArray& rows)
{
    // A box in the third, indeterminate state counts as not checked.
    record.m_checked = button->SendMessage(BM_GETCHECK) == BST_CHECKED;
    if (record.HasFunction(Control::EFunctionEnableDependents))
        record.ApplyCheckEffects(*m_controls, GetWnd(), button);
    // Without a selected row there is no value to judge by, and m_editable keeps its last setting.
    if (rows.GetSize() == 0)
        return;
    // The first selected row decides for the whole selection. A value of 0 makes an
    // EFunctionEditableIfZero record editable, 3 does so for EFunctionEditableIfPositive, and -1
    // for neither.
    const int value = GetEditableItemValue(static_cast<int>(rows[0]));
    if (record.HasFunction(Control::EFunctionEditableIfZero))
        record.m_editable = value == 0;
    else if (record.HasFunction(Control::EFunctionEditableIfPositive))
        record.m_editable = value > 0;
}

void CStdFormInterface::LoadCheckBox(Control& record)
{
    CWnd* box = GetControlWindow(record);
    CStdDDX* exchange = GetDDX();
    if (box == nullptr)
        return;
    CDWordArray rows;
    GetBoundFormList().GetSelectedRows(rows);
    // Mode 0 reads one fixed cell and mode 1 the selected rows. In other modes the check mark
    // stays as it is, and only the shared finishing step runs.
    if (exchange != nullptr && record.HasAnyFunction({Control::EFunctionValue, Control::EFunctionEditValue})) {
        if (record.m_exchangeMode == 0)
            exchange->DDXCheckBoxCell(false, box, 0, record.m_item, record.m_row, record.m_column);
        else if (record.m_exchangeMode == 1)
            exchange->DDXCheckBoxRows(false, box, 0, record.m_item, rows);
        FinishButtonLoad(record, box, rows);
    } else {
        CDWordArray none;
        // A box that shows no value still passes on its effects and editable rule, but only while
        // rows are selected.
        if (rows.GetSize() > 0)
            FinishButtonLoad(record, box, rows);
    }
}

void CStdFormInterface::LoadRadio(Control& record)
{
    CWnd* button = GetControlWindow(record);
    CStdDDX* exchange = GetDDX();
    if (button == nullptr || exchange == nullptr)
        return;
    CDWordArray rows;
    GetListSelectedRows(rows, record.m_item);
    // The record's own value goes along with the cell, since each button of a set stands for a
    // different value of the same item.
    if (record.m_exchangeMode == 0)
        exchange->DDXRadioCell(false, button, 1, record.m_item, record.m_row, record.m_column, record.m_ownValue);
    else if (record.m_exchangeMode == 1 && IsBoundInGroup())
        exchange->DDXRadioRows(false, button, 1, record.m_item, rows, record.m_ownValue);
    FinishButtonLoad(record, button, rows);
}

// Shared by radio and check groups: reads the item's value and lets the control collection mark
// the buttons of the group that match.
void CStdFormInterface::LoadGroupValue(Control& record)
{
    CWnd* form = GetWnd();
    CStdDDX* exchange = GetDDX();
    if (exchange == nullptr || !record.HasFunction(Control::EFunctionValue))
        return;
    if (record.m_exchangeMode == 0) {
        long value = kNoValue;
        exchange->DDXItemLong(false, record.m_item, value);
        // If the read left the marker in place, the group keeps its present marks.
        if (value != kNoValue)
            m_controls->CheckGroupValue(form, record, value);
    } else if (record.m_exchangeMode == 1 && IsBoundInGroup()) {
        CDWordArray rows;
        GetListSelectedRows(rows, record.m_item);
        CArray<long, long> values;
        for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
            // The marker is set anew for each row, so a row without a value does not inherit the
            // previous one. If rows 2 and 5 hold 1 and nothing, the array becomes 1 and kNoValue,
            // one entry for each row.
            long value = kNoValue;
            exchange->DDXCellLong(false, record.m_item, static_cast<int>(rows[i]), value);
            values.Add(value);
        }
        m_controls->CheckGroupValues(form, record, values);
    }
}

void CStdFormInterface::LoadRadioGroup(Control& record)
{
    LoadGroupValue(record);
    // The effects are applied whether or not a value was found, so the dependent controls follow
    // the mark the button now has.
    if (CWnd* button = GetControlWindow(record))
        record.ApplyCheckEffects(*m_controls, GetWnd(), button);
}

void CStdFormInterface::LoadCheckGroup(Control& record)
{
    LoadGroupValue(record);
    CWnd* button = GetControlWindow(record);
    // Read from the button after LoadGroupValue has set it, so the dependents follow the newly
    // loaded mark.
    if (button != nullptr && record.HasFunction(Control::EFunctionEnableDependents))
        EnableDependents(record, button->SendMessage(BM_GETCHECK) == BST_CHECKED);
}

void CStdFormInterface::LoadEdit(Control& record)
{
    if (!record.HasAnyFunction({Control::EFunctionEditValue, Control::EFunctionTypeFromItem}))
        return;
    CWnd* edit = GetControlWindow(record);
    CStdDDX* exchange = GetDDX();
    if (edit == nullptr || exchange == nullptr)
        return;
    CStdSelection selection;
    GetListSelection(selection);
    // The mode decides which cell the text comes from: a fixed one, the context's, those of the
    // list selection, or the one a list row describes.
    switch (record.m_exchangeMode) {
    case 0:
        exchange->DDXEditCell(false, edit, record.m_item, record.m_row, record.m_column, true);
        break;
    case 2:
        // A context cell is read only when the record addresses one; otherwise the edit keeps its
        // text.
        if (!SkipsContextCell(record))
            exchange->DDXEditCell(false, edit, record.m_item, GetItemRow(record.m_item, PBX_NO_TYPE),
                                  GetContextColumn(record.m_contextSelector), true);
        break;
    case 1:
    case 4:
        // The whole selection is passed, not one cell, as several selected cells may have to share
        // this edit.
        exchange->DDXEditSelection(false, edit, record.m_item, selection, true);
        break;
    case 3: {
        const int row = GetListSelectedRow(record.m_item);
        CTI_CFG_ID item = 0;
        int cellRow = 0, column = 0;
        UINT textId = 0;
        // The selected row is looked up in the companion list, which names the item, row and
        // column to show. Without a selected row or a description the edit is left unchanged.
        if (row >= 0 && GetCompanionFormList().GetRow(row, item, cellRow, column, textId))
            exchange->DDXEditCell(false, edit, item, cellRow, column, true);
        break;
    }
    default:
        break;
    }
}

void CStdFormInterface::LoadListControl(Control& record)
{
    // An embedded list draws its own data, so it gets a value-changed hint instead of a value. If
    // the window is not a CStdListCtrl, OfControl gives an empty handle and nothing happens. The
    // hint lives on the stack and is valid only during the call.
    CStdViewUpdateHint hint;
    hint.AddType(CStdViewUpdateHint::hintValueChanged);
    CFormList::OfControl(GetControlWindow(record)).OnUpdate(nullptr, 0, &hint);
}

// Finds the record's cell, turns its cached value into a date and sets the picker. Each early
// return leaves the picker showing what it had.
void CStdFormInterface::LoadDateTime(Control& record)
{
    const DateTimeText::ELayout layout = DateTimeText::FindLayout(record);
    CDateTimeCtrl* picker = AsDateTimePicker(GetControlWindow(record));
    CUdbh* cache = GetUdbh();
    if (layout == DateTimeText::LayoutNone || picker == nullptr || cache == nullptr || SkipsContextCell(record))
        return;
    // The fixed cell serves mode 0. Mode 2 replaces it with the context's cell, and the other
    // modes with the list's selected row and selection index.
    int row = record.m_row, column = record.m_column;
    if (record.m_exchangeMode == 2) {
        row = GetItemRow(record.m_item, PBX_NO_TYPE);
        column = GetContextColumn(record.m_contextSelector);
    } else if (record.m_exchangeMode != 0) {
        row = GetListSelectedRow(record.m_item);
        column = GetListSelectionIndex(record.m_item);
    }
    COleVariant value;
    if (!cache->GetValue(record.m_item, row, column, value))
        return;
    COleDateTime shown;
    // The cache may hold a date as text, which is parsed by the record's layout, or as a real
    // date, which is taken directly. Any other type, such as an empty value, leaves the picker
    // alone.
    if (V_VT(&value) == VT_BSTR)
        shown = DateTimeText::Parse(layout, CString(V_BSTR(&value)), COleDateTime::GetCurrentTime());
    else if (V_VT(&value) == VT_DATE)
        shown = COleDateTime(V_DATE(&value));
    else
        return;
    const COleDateTime first = DateTimeText::RangeStart(), last = DateTimeText::RangeEnd();
    // The range goes in before the time, so the new time is held against these limits and not
    // against earlier ones.
    picker->SetRange(&first, &last);
    picker->SetTime(shown);
}
