// Saving radio buttons, check boxes and date-time pickers.
#include "StdFormInterface.h"
#include "Ldbh.h"
#include "DateTimeText.h"
#include "StdDDX.h"
#include "StdViewUpdateHint.h"
#include "TavrelDoc.h"
#include "Udbh.h"
#include <afx/datetimectrl.h>

namespace {

// Writes radio buttons, check boxes and date-time pickers to the cache. A single button writes its
// own cell or the selected rows, while the members of a group are combined into one number by
// WriteGroupValue. SaveCheckEffects then carries a click over to other boxes and saves those as
// well. A button has already changed on the screen when its click arrives, so the button writers
// send their hint after a refusal too, which lets the views return to the cached value.
typedef CStdFormInterfaceControl Control;

const long kNoSingleValue = CStdFormInterfaceControlArray::kNoSingleValue;

WORD Code(WPARAM wParam) { return HIWORD(wParam); }

// The low four bits of a button's style are its type, not separate flags, so they are compared as
// a whole. An automatic box has changed its state before BN_CLICKED arrives; SaveCheckBox has to
// switch any other type itself.
bool IsAutoCheckBox(CWnd* button) { return (button->GetStyle() & 0x0F) == BS_AUTOCHECKBOX; }

} // namespace

// False means that the notification was not a click on a value button. A click returns true even
// if the window or the exchange is absent.
bool CStdFormInterface::SaveRadio(Control& record, WPARAM wParam, LPARAM /*lParam*/)
{
    CWnd* button = GetControlWindow(record);
    CStdDDX* exchange = GetDDX();
    if (!record.HasFunction(Control::EFunctionValue) || Code(wParam) != BN_CLICKED)
        return false;
    if (button == nullptr || exchange == nullptr)
        return true;
    // Taken before the write, so the write and the hint name the same rows even if saving changes
    // the selection.
    CDWordArray rows;
    GetListSelectedRows(rows, record.m_item);
    const bool allowed = CanSaveControl(record);
    if (record.m_exchangeMode == 0) {
        if (allowed)
            exchange->DDXRadioCell(true, button, 1, record.m_item, record.m_row, record.m_column, record.m_ownValue);
        // Refused too: the button shows the cached value again.
        SendValueHint(record.m_item, record.m_row, record.m_column, false);
    } else {
        if (allowed)
            exchange->DDXRadioRows(true, button, 1, record.m_item, rows, record.m_ownValue);
        SendRowsHint(record.m_item, rows, false);
    }
    OnControlSaved(record, nullptr);
    SaveCheckEffects(record, button);
    return true;
}

// Computes one number from the whole group, not just from the clicked button. If the group gives
// no single value, nothing is written, no hint is sent and the result is false. Mode 0 writes the
// item without naming a row and hints at row 0, column 0; otherwise the selected rows all receive
// the number.
bool CStdFormInterface::WriteGroupValue(Control& record)
{
    CStdDDX* exchange = GetDDX();
    long value = m_controls->GetGroupValue(GetWnd(), record);
    if (value == kNoSingleValue || exchange == nullptr)
        return false;
    const bool allowed = CanSaveControl(record);
    if (record.m_exchangeMode == 0) {
        if (allowed) {
            exchange->DDXItemLong(true, record.m_item, value);
            OnControlSaved(record, nullptr);
        }
        SendValueHint(record.m_item, 0, 0, false);
    } else {
        CDWordArray rows;
        GetListSelectedRows(rows, record.m_item);
        if (allowed) {
            exchange->SetRowsLong(record.m_item, rows, value);
            OnControlSaved(record, nullptr);
        }
        SendRowsHint(record.m_item, rows, false);
    }
    return true;
}

// The effects run before the group is written, so a button they change on the screen is already in
// its new state when GetGroupValue works on the window.
bool CStdFormInterface::SaveRadioGroup(Control& record, WPARAM wParam, LPARAM /*lParam*/)
{
    if (!record.HasFunction(Control::EFunctionValue) || Code(wParam) != BN_CLICKED)
        return false;
    if (CWnd* button = GetControlWindow(record))
        SaveCheckEffects(record, button);
    if (record.m_exchangeMode != 0 && record.m_exchangeMode != 1)
        return false;
    WriteGroupValue(record);
    return true;
}

// In modes 0 and 1 only the group's value is written. The effects on other boxes are applied in
// the remaining modes, where the method returns false.
bool CStdFormInterface::SaveCheckGroup(Control& record, WPARAM wParam, LPARAM /*lParam*/)
{
    if (!record.HasFunction(Control::EFunctionValue) || Code(wParam) != BN_CLICKED)
        return false;
    if (record.m_exchangeMode != 0 && record.m_exchangeMode != 1) {
        if (CWnd* button = GetControlWindow(record))
            SaveCheckEffects(record, button);
        return false;
    }
    WriteGroupValue(record);
    return true;
}

// Takes the state from the window, so the box must show its new state before the call. It serves
// clicks as well as boxes changed by SaveCheckEffects; modes other than 0 and 1 write nothing.
void CStdFormInterface::WriteCheckBox(Control& record, CWnd* button)
{
    CStdDDX* exchange = GetDDX();
    if (exchange == nullptr)
        return;
    const bool allowed = CanSaveControl(record);
    if (record.m_exchangeMode == 0) {
        if (allowed) {
            exchange->DDXCheckBoxCell(true, button, 0, record.m_item, record.m_row, record.m_column);
            OnControlSaved(record, nullptr);
        }
        SendValueHint(record.m_item, record.m_row, record.m_column, false);
    } else if (record.m_exchangeMode == 1) {
        CDWordArray rows;
        GetListSelectedRows(rows, record.m_item);
        if (allowed) {
            exchange->DDXCheckBoxRows(true, button, 0, record.m_item, rows);
            OnControlSaved(record, nullptr);
        }
        SendRowsHint(record.m_item, rows, false);
    }
}

bool CStdFormInterface::SaveCheckBox(Control& record, WPARAM wParam, LPARAM /*lParam*/)
{
    if (!record.HasFunction(Control::EFunctionValue))
        return false;
    CWnd* button = GetControlWindow(record);
    if (Code(wParam) != BN_CLICKED || button == nullptr)
        return true;
    // A box that does not switch itself is toggled here: unchecked becomes checked, while checked
    // and indeterminate both become unchecked.
    if (!IsAutoCheckBox(button)) {
        const LRESULT state = button->SendMessage(BM_GETCHECK);
        if (state != BST_UNCHECKED) {
            button->SendMessage(BM_SETCHECK, BST_UNCHECKED);
        } else {
            // Only checking is guarded, not unchecking. If the guard item in the same row, column
            // 0, holds a nonzero integer, the message appears and the method ends before
            // BM_SETCHECK, so there is no state to put back and neither the write nor the effects
            // run.
            if (record.HasFunction(Control::EFunctionLinkedItem) && GetVersionIndex() > 0) {
                CUdbh* cache = GetUdbh();
                COleVariant guard;
                if (cache != nullptr && cache->GetValue(record.m_guardItem, record.m_row, 0, guard)
                    && V_VT(&guard) == VT_I4 && V_I4(&guard) != 0) {
                    if (CLdbh* language = GetLdbh())
                        language->ShowMessage(record.m_guardMessage, MB_ICONINFORMATION);
                    return true;
                }
            }
            button->SendMessage(BM_SETCHECK, BST_CHECKED);
            if (record.HasFunction(Control::EFunctionChangeMessage) && GetVersionIndex() > 0)
                if (CLdbh* language = GetLdbh())
                    language->ShowMessage(record.m_noticeId, MB_ICONINFORMATION);
        }
    }
    // The box's own value is written first, then those of the boxes its click affects.
    WriteCheckBox(record, button);
    SaveCheckEffects(record, button);
    return true;
}

// ApplyCheckEffects reports the boxes it changed in the array. They are written without a further
// call of this method, so two boxes that act on each other do not set off an endless exchange
// here.
void CStdFormInterface::SaveCheckEffects(Control& record, CWnd* button)
{
    CStdFormInterfaceControlPtrArray changed;
    record.ApplyCheckEffects(*m_controls, GetWnd(), button, &changed);
    // The boxes the click checked or unchecked hold values too: they are written like
    // a click of their own, or the cache would keep what the screen no longer shows.
    for (INT_PTR i = 0; i < changed.GetSize(); ++i) {
        Control& other = *changed[i];
        CWnd* otherButton = GetControlWindow(other);
        if (otherButton == nullptr || !other.HasFunction(Control::EFunctionValue))
            continue;
        // Brings the record in line with the window before the value is written, since the change
        // came from the program and not from a click on this box.
        other.m_checked = otherButton->SendMessage(BM_GETCHECK) == BST_CHECKED;
        // The group is tested before the kind: a check box in a group is only part of the group's
        // number and must not be written as a value of its own.
        if (other.HasFunction(Control::EFunctionGroup))
            WriteGroupValue(other);
        else if (other.IsKind(Control::EKindCheckBox))
            WriteCheckBox(other, otherButton);
    }
}

// Returns true on every path, whether or not a value was stored.
bool CStdFormInterface::SaveDateTime(Control& record, UINT /*controlId*/, NMHDR* /*header*/, LRESULT* /*result*/)
{
    const DateTimeText::ELayout layout = DateTimeText::FindLayout(record);
    CDateTimeCtrl* picker = AsDateTimePicker(GetControlWindow(record));
    CUdbh* cache = GetUdbh();
    if (layout == DateTimeText::LayoutNone || picker == nullptr || cache == nullptr)
        return true;
    // Mode 0 keeps the record's own cell, mode 2 looks it up from the context, and the other modes
    // take row and column from the list selection.
    int row = record.m_row, column = record.m_column;
    if (record.m_exchangeMode == 2) {
        row = GetItemRow(record.m_item, PBX_NO_TYPE);
        column = GetContextColumn(record.m_contextSelector);
    } else if (record.m_exchangeMode != 0) {
        row = GetListSelectedRow(record.m_item);
        column = GetListSelectionIndex(record.m_item);
    }
    COleDateTime time;
    picker->GetTime(time);
    // The cache receives the time as text in the record's layout, not as a date value.
    COleVariant value(DateTimeText::Format(layout, time));
    // The hint goes out only if the cache accepted the value.
    if (cache->SetValue(record.m_item, row, column, value, true, true, true, false))
        SendValueHint(record.m_item, row, column, false);
    return true;
}
