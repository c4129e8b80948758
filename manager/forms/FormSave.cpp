// Saving controls to the cache: each user action in a bound control becomes one undo
// step per written cell, its dependent updates and a value-changed hint.
#include "StdFormInterface.h"
#include "Ldbh.h"
#include "DateTimeText.h"
#include "PbxDataTypeSet.h"
#include "PbxFormat.h"
#include "PbxRestrictDataType.h"
#include "PbxViewInfo.h"
#include "StdDDX.h"
#include "StdEditInterface.h"
#include "StdViewUpdateHint.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "Udbh.h"
#include <afx/datetimectrl.h>

namespace {

// Carries changes made in combo boxes and edits into the cache and tells the views about them.
// SaveComboBox and SaveEdit filter the notifications, mostly by code and by IsUpdatingControl, so
// that a control being loaded does not write its value back. The cell then follows from the
// exchange mode, CanSaveControl decides, the exchange runs with true for saving, and
// OnControlSaved follows up the write. A refused change generally leads to a hint for the cell or
// a reload, because the control already shows the new value.
typedef CStdFormInterfaceControl Control;

const long kNoSingleValue = CStdFormInterfaceControlArray::kNoSingleValue;

// WM_COMMAND packs the notification code into the high word of wParam and the control id into the
// low word.
WORD Code(WPARAM wParam) { return HIWORD(wParam); }

} // namespace

// Bundles the rows into a single hint with column 0 for each cell. With no rows the hint still
// goes out, holding no cells.
void CStdFormInterface::SendRowsHint(CTI_CFG_ID item, const CDWordArray& rows, bool toOthers)
{
    CPbxCfgItemInfoArray cells;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        cells.Add(item, static_cast<int>(rows[i]), 0);
    SendValueHint(cells, toOthers);
}

// Returns false on every path, even after a write, so the answer says nothing about whether the
// value was saved.
bool CStdFormInterface::SaveComboBox(Control& record, WPARAM wParam, LPARAM /*lParam*/)
{
    CWnd* combo = GetControlWindow(record);
    CStdDDX* exchange = GetDDX();
    if (combo == nullptr || exchange == nullptr)
        return false;
    const WORD code = Code(wParam);
    // Read once before any write, since a write or its hint may reload the box. It is -1 when
    // nothing is selected.
    const int selected = static_cast<int>(combo->SendMessage(CB_GETCURSEL));
    const int selectedRow = GetListSelectedRow(record.m_item);
    if (record.HasFunction(Control::EFunctionArrayElement)) {
        // The one branch that also reacts to CBN_EDITCHANGE, so text typed into an array element
        // is saved as it changes; the others wait for an accepted list choice.
        if ((code == CBN_SELENDOK || code == CBN_EDITCHANGE) && record.m_exchangeMode == 1) {
            if (CanSaveControl(record)) {
                exchange->DDXComboBoxArrayElement(true, combo, record.m_item, selectedRow, record.m_ownValue);
                OnControlSaved(record, nullptr);
            } else {
                SendValueHint(record.m_item, selectedRow, 0, false);
            }
        }
    } else if (record.HasFunction(Control::EFunctionRowSelector)) {
        if (code == CBN_SELENDOK)
            SaveRowSelector(record, selected, selectedRow);
    } else if (record.HasFunction(Control::EFunctionValue)) {
        // Stands outside the guard below, so the index is remembered on whichever notification
        // arrives, including those raised while the control is being updated.
        if (record.HasFunction(Control::EFunctionRememberSelection))
            WriteGlobalInt(record.GetText(), selected);
        if (!exchange->IsUpdatingControl() && code == CBN_SELENDOK)
            SaveComboValue(record, combo, selected, selectedRow);
    } else if (record.HasFunction(Control::EFunctionTypeFromItem)) {
        if (!exchange->IsUpdatingControl() && code == CBN_SELENDOK
            && (record.m_exchangeMode == 0 || record.m_exchangeMode == 2) && selected >= 0) {
            // Mode 0 carries its cell in the record; mode 2 has to look it up at the moment of
            // saving, because it depends on the current context.
            const int row = record.m_exchangeMode == 0 ? record.m_row : GetItemRow(record.m_item, PBX_NO_TYPE);
            const int column = record.m_exchangeMode == 0 ? record.m_column : GetContextColumn(record.m_contextSelector);
            if (CanSaveControl(record)) {
                exchange->DDXComboBoxTyped(true, combo, record.m_item, GetTypeFromItemValue(record), row, column);
                SendValueHint(record.m_item, row, column, true);
            } else {
                // The refused value must leave every control of this cell, on any row.
                SendValueHint(record.m_item, row, column, false);
            }
        }
    }
    // Asks the window again instead of using the index read at the start: a refused change may
    // have been put back by its hint, and the dependents must follow the value now shown.
    if (record.HasFunction(Control::EFunctionEnableDependents))
        EnableDependents(record, combo->SendMessage(CB_GETCURSEL) != GetComboNoneIndex(record));
    return false;
}

// Choosing a row writes no cell here; it moves the selection through SendSelectionHint. Mode 4
// keeps the selected row and passes the index as the third argument, whereas modes 1 and 3 turn
// the index into the row and pass -1 there.
void CStdFormInterface::SaveRowSelector(Control& record, int index, int selectedRow)
{
    CStdDDX* exchange = GetDDX();
    if (record.m_exchangeMode == 4) {
        if (CanSaveControl(record)) {
            SendSelectionHint(record.m_item, selectedRow, index, true);
            OnControlSaved(record, nullptr);
        } else {
            SendSelectionHint(record.m_item, selectedRow, index, false);
        }
    } else if (record.m_exchangeMode == 1 || record.m_exchangeMode == 3) {
        // Without this check, loading the box in modes 1 and 3 could move the list selection that
        // the box is only meant to show.
        if (exchange != nullptr && exchange->IsUpdatingControl())
            return;
        int row = index;
        // Undoes the ValueToIndex step of LoadComboBox. Without a restricted type the index is the
        // row, and a negative result, such as -1 for no selection, ends the call.
        if (CPbxRestrictDataType* restricted = FindRestrictType(record.m_item, record.GetDataType(GetUdbh())))
            row = restricted->IndexToValue(GetPbxFormat()->GetDataTypeSet(), index);
        if (row < 0)
            return;
        // Sent before CanSaveControl is asked: the selection may move even where saving is
        // refused, and only OnControlSaved depends on the answer.
        SendSelectionHint(0, row, -1, false);
        if (CanSaveControl(record))
            OnControlSaved(record, nullptr);
    }
}

// Expects a non-null exchange, which SaveComboBox has checked. Item 0 is handled before the modes
// because its cells come from m_items.
void CStdFormInterface::SaveComboValue(Control& record, CWnd* combo, int selected, int selectedRow)
{
    CStdDDX* exchange = GetDDX();
    const bool byText = record.HasFunction(Control::EFunctionByText);
    CStdSelection selection;
    GetListSelection(selection);
    if (record.m_item == 0) {
        if (CanSaveControl(record)) {
            exchange->DDXComboBoxCells(true, combo, record.m_items, selection);
            OnControlSaved(record, nullptr);
        } else {
            SendValueHint(0, selectedRow, 0, false);
        }
        return;
    }
    switch (record.m_exchangeMode) {
    case 0:
    case 2: {
        const int row = record.m_exchangeMode == 0 ? record.m_row : GetContextRow(record.m_contextSelector);
        const int column = record.m_exchangeMode == 0 ? record.m_column : GetContextColumn(record.m_contextSelector);
        // Permission comes before the message and the index check, so a refused change shows no
        // message of this record and still resets the cell.
        if (!CanSaveControl(record)) {
            // The record's own cell: a control of another row must drop the refused value too.
            SendValueHint(record.m_item, row, column, false);
            return;
        }
        if (record.HasFunction(Control::EFunctionChangeMessage))
            if (CLdbh* language = GetLdbh())
                language->ShowMessage(record.m_captionId, MB_ICONINFORMATION);
        if (selected < 0)
            return;
        const bool confirm = record.HasFunction(Control::EFunctionConfirmWrite) && GetVersionIndex() > 0;
        CUdbh* cache = GetUdbh();
        // The old value must be fetched before the exchange overwrites it: ConfirmWrite compares
        // against m_value and restores it from there.
        if (confirm && cache != nullptr)
            cache->GetValue(record.m_item, row, column, record.m_value);
        exchange->DDXComboBoxCellIndex(true, combo, record.m_item, row, column, byText);
        // Has to run before the hint and OnControlSaved, so that both work with the value that
        // remains after the user's answer.
        if (confirm)
            ConfirmWrite(record, combo, row, column);
        SendValueHint(record.m_item, row, column, true);
        OnControlSaved(record, nullptr);
        return;
    }
    case 1:
        if (selected < 0)
            return;
        // The write is passed as a function so that SaveComboCell can leave it out on refusal.
        // Capturing by reference is sound because it is called before this method returns.
        SaveComboCell(record, [&] { exchange->DDXComboBoxCellIndex(true, combo, record.m_item, selectedRow, 0, byText); },
                      selectedRow);
        return;
    case 3: {
        CTI_CFG_ID item = 0;
        int row = 0, column = 0;
        UINT textId = 0;
        // The companion list maps the selected row to the cell that is written, while the hint
        // names the record's own item and the selected row. Without such a cell nothing is written
        // or announced.
        if (selected < 0 || !GetCompanionFormList().GetRow(selectedRow, item, row, column, textId))
            return;
        SaveComboCell(record, [&] { exchange->DDXComboBoxCellIndex(true, combo, item, row, column, false); },
                      selectedRow);
        return;
    }
    case 4:
        SaveComboCell(record, [&] { exchange->DDXComboBoxSelection(true, combo, record.m_item, selection, false); },
                      selectedRow);
        return;
    default:
        return;
    }
}

// Shared by modes 1, 3 and 4. The hint goes out in both cases, its last argument telling a write
// (true) from a refusal (false), and it precedes OnControlSaved.
void CStdFormInterface::SaveComboCell(Control& record, const std::function<void()>& write, int selectedRow)
{
    if (CanSaveControl(record)) {
        write();
        SendValueHint(record.m_item, selectedRow, 0, true);
        OnControlSaved(record, nullptr);
    } else {
        SendValueHint(record.m_item, selectedRow, 0, false);
    }
}

// Runs after the new value is already in the cache and takes it back unless the user agrees. If
// m_value holds 3 and the cache now holds 5, the question appears; any answer but yes writes 3
// again. If both hold 3, nothing is asked.
void CStdFormInterface::ConfirmWrite(Control& record, CWnd* combo, int row, int column)
{
    CUdbh* cache = GetUdbh();
    CTavrelApp* application = dynamic_cast<CTavrelApp*>(AfxGetApp());
    COleVariant now;
    if (cache == nullptr || !cache->GetValue(record.m_item, row, column, now))
        return;
    // A value that is not a 32-bit integer, before or after the write, is kept without a question.
    if (V_VT(&now) != VT_I4 || V_VT(&record.m_value) != VT_I4 || V_I4(&now) == V_I4(&record.m_value))
        return;
    // In demo mode the new value stays, with neither the question nor the system update.
    if (application != nullptr && application->IsDemoMode())
        return;
    CLdbh* language = GetLdbh();
    // Without a language object nobody can be asked, so the answer counts as no and the old value
    // returns.
    const int answer = language != nullptr ? language->ShowMessage(record.m_noticeId, MB_YESNO | MB_ICONEXCLAMATION, -1)
                                           : IDNO;
    if (answer == IDYES) {
        if (CTavrelDoc* document = GetTavrelDoc()) {
            document->UpdateSystem();
            document->SetDisconnectAfterWrite(true);
        }
        return;
    }
    // The box is reloaded only if the cache took the old value back, so it does not show a value
    // that was not restored.
    if (cache->SetValue(record.m_item, row, column, record.m_value, true, true, true, false))
        GetDDX()->DDXComboBoxCellIndex(false, combo, record.m_item, row, column, false);
}

// EN_CHANGE also arrives when the program sets the text, hence the IsUpdatingControl check.
// Records with EFunctionSaveOnClose are left alone here, so typing in them writes nothing.
bool CStdFormInterface::SaveEdit(Control& record, WPARAM wParam, LPARAM /*lParam*/)
{
    CStdDDX* exchange = GetDDX();
    if (exchange == nullptr || exchange->IsUpdatingControl())
        return false;
    if (!record.HasAnyFunction({Control::EFunctionEditValue, Control::EFunctionTypeFromItem}) || Code(wParam) != EN_CHANGE
        || record.HasFunction(Control::EFunctionSaveOnClose))
        return false;
    return SaveEditValue(record);
}

// A refused text (a name another row holds, a change the screen forbids) leaves the
// edit: it shows what the cache holds, so what the user sees is what will be written.
void CStdFormInterface::ShowStoredValue(Control& record)
{
    // A control bound to no cell (a dialog's own field) has nothing stored to show:
    // its text stays as typed.
    if (record.m_item != 0)
        LoadControl(record);
}

// True only if the text is empty and the item's limits are numeric. An emptied text item gives
// false, since an empty string is a value that can be stored.
bool CStdFormInterface::IsEmptyNumber(const Control& record, CWnd* edit)
{
    CString text;
    edit->GetWindowText(text);
    if (!text.IsEmpty())
        return false;
    CStdDDX* exchange = GetDDX();
    return exchange != nullptr && exchange->GetTextLimits(record.m_item).kind == EditText::CLimits::Number;
}

// The answer true means only that an exchange or control update is under way and nothing was done.
// After a write the method returns false, just as after a refusal.
bool CStdFormInterface::SaveEditValue(Control& record)
{
    CWnd* edit = GetControlWindow(record);
    CStdDDX* exchange = GetDDX();
    if (edit == nullptr || exchange == nullptr)
        return false;
    CStdEditInterface* link = dynamic_cast<CStdEditInterface*>(edit);
    CStdSelection selection;
    GetListSelection(selection);
    // A copy, because KeepOnly narrows it in place while DDXEditSelection below still needs the
    // whole selection.
    CStdSelection kept(selection);
    kept.KeepOnly(record.m_item);
    if (exchange->IsExchanging() || exchange->IsUpdatingControl())
        return true;
    // The link is null for an edit that does not implement CStdEditInterface. A text change during
    // a restore is not typing and must not be saved.
    if (link != nullptr && link->IsRestoring())
        return false;
    // An emptied number is not 0: the user is retyping, and writing 0 would run the
    // dependent updates for 0 and wipe the items that depend on it.
    if (record.m_exchangeMode != 3 && IsEmptyNumber(record, edit))
        return false;
    switch (record.m_exchangeMode) {
    case 0:
    case 2: {
        // The text is validated only once saving is allowed, because the second test is skipped
        // when the first fails.
        if (!CanSaveControl(record) || !ValidateControlText(record)) {
            ShowStoredValue(record);
            break;
        }
        const int row = record.m_exchangeMode == 0 ? record.m_row : GetItemRow(record.m_item, PBX_NO_TYPE);
        const int column = record.m_exchangeMode == 0 ? record.m_column : GetContextColumn(record.m_contextSelector);
        // A cell without a value is prepared with the typed value before the exchange writes to
        // it; afterwards it could no longer be told apart from a cell that had one.
        if (IsValueMissing(record.m_item, row, column)) {
            COleVariant value;
            exchange->GetEditVariant(value, edit);
            PrepareMissingCell(record.m_item, row, column, value);
        }
        if (exchange->DDXEditCell(true, edit, record.m_item, row, column, true))
            OnControlSaved(record, nullptr);
        break;
    }
    case 1:
    case 4: {
        if (!CanSaveControl(record) || !ValidateControlText(record)) {
            ShowStoredValue(record);
            break;
        }
        // Collected before the write for the same reason, and handed to OnControlSaved. If three
        // rows are selected and only the second lacks a value, this holds that one cell while the
        // exchange gets the full selection.
        CStdSelection missing;
        for (int i = 0; i < kept.GetSize(); ++i) {
            CStdSelectionItem& cell = *kept.ElementAt(i);
            if (!IsValueMissing(cell.m_id, cell.m_row, cell.m_column))
                continue;
            missing.Add(cell.m_id, cell.m_row, cell.m_column);
            COleVariant value;
            exchange->GetEditVariant(value, edit);
            PrepareMissingCell(cell.m_id, cell.m_row, cell.m_column, value);
        }
        if (exchange->DDXEditSelection(true, edit, record.m_item, selection, true))
            OnControlSaved(record, &missing);
        break;
    }
    case 3: {
        const int selectedRow = GetListSelectedRow(record.m_item);
        CTI_CFG_ID item = 0;
        int row = 0, column = 0;
        UINT textId = 0;
        // The order matters: GetRow fills in the item whose range CheckNumberRange then tests.
        if (CanSaveControl(record) && GetCompanionFormList().GetRow(selectedRow, item, row, column, textId)
            && exchange->CheckNumberRange(edit, item, true)) {
            exchange->DDXEditCell(true, edit, item, row, column, true);
            OnControlSaved(record, nullptr);
        }
        // Sent whether or not the number was written, so a refused entry is answered by a hint
        // too.
        SendValueHint(record.m_item, selectedRow, 0, false);
        break;
    }
    default:
        break;
    }
    return false;
}
