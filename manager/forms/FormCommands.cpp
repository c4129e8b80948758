// The messages of bound controls: commands, notifications, taken-over combo entries,
// push-button actions and the list-membership transfers.
#include "StdFormInterface.h"
#include "Ldbh.h"
#include "PbxDataTypeSet.h"
#include "PbxFormat.h"
#include "StdDDX.h"
#include "TavrelDoc.h"
#include "Udbh.h"

namespace {

typedef CStdFormInterfaceControl Control;

const UINT kNoMatchText = 62936;

WORD Code(WPARAM wParam) { return HIWORD(wParam); }

} // namespace

bool CStdFormInterface::OnControlCommand(WPARAM wParam, LPARAM lParam)
{
    if (!m_commandsEnabled)
        return false;
    const UINT id = LOWORD(wParam);
    for (INT_PTR i = 0; i < m_controls->GetSize(); ++i) {
        Control& record = m_controls->ElementAt(i);
        if (record.m_controlId != id)
            continue;
        switch (record.GetKind()) {
        case Control::EKindComboBox:
            return SaveComboBox(record, wParam, lParam);
        case Control::EKindButton:
            return OnButtonCommand(record, wParam, lParam);
        case Control::EKindRadioButton:
            return record.HasFunction(Control::EFunctionGroup) ? SaveRadioGroup(record, wParam, lParam)
                                                               : SaveRadio(record, wParam, lParam);
        case Control::EKindCheckBox:
            return record.HasFunction(Control::EFunctionGroup) ? SaveCheckGroup(record, wParam, lParam)
                                                               : SaveCheckBox(record, wParam, lParam);
        case Control::EKindEdit:
            return SaveEdit(record, wParam, lParam);
        default:
            break;
        }
    }
    return false;
}

bool CStdFormInterface::OnNotify(WPARAM wParam, NMHDR* header, LRESULT* result)
{
    if (header == nullptr)
        return false;
    for (INT_PTR i = 0; i < m_controls->GetSize(); ++i) {
        Control& record = m_controls->ElementAt(i);
        CWnd* control = GetControlWindow(record);
        const bool matches = (control != nullptr && control->GetSafeHwnd() == header->hwndFrom)
                             || record.m_controlId == header->idFrom || record.m_controlId == wParam;
        if (!matches)
            continue;
        switch (record.GetKind()) {
        case Control::EKindComboBox:
            if (IsComboControl(static_cast<UINT>(wParam), header, result))
                return true;
            break;
        case Control::EKindEdit:
            if (IsEditControl(static_cast<UINT>(wParam), header, result))
                return true;
            break;
        case Control::EKindListCtrl:
            if (OnControlDblClk(record, static_cast<UINT>(wParam), header, result))
                return true;
            break;
        case Control::EKindDateTime:
            if (header->code == DTN_DATETIMECHANGE)
                return SaveDateTime(record, static_cast<UINT>(wParam), header, result);
            break;
        default:
            break;
        }
    }
    return false;
}

bool CStdFormInterface::OnControlDblClk(Control& record, UINT /*controlId*/, NMHDR* header, LRESULT* /*result*/)
{
    if (header->code != NM_DBLCLK)
        return false;
    if (record.HasAnyFunction({Control::EFunctionSourceList, Control::EFunctionSourceListAlt}))
        AddSourceSelection(record.m_group);
    else if (record.HasFunction(Control::EFunctionMemberList))
        RemoveMemberSelection(record.m_group);
    return false;
}

bool CStdFormInterface::OnChildNotification(WPARAM wParam, LPARAM lParam)
{
    if (!m_commandsEnabled)
        return false;
    const UINT id = LOWORD(wParam);
    for (INT_PTR i = 0; i < m_controls->GetSize(); ++i) {
        Control& record = m_controls->ElementAt(i);
        if (record.m_controlId != id)
            continue;
        if (record.IsKind(Control::EKindComboBox))
            return OnComboNotification(record, wParam, lParam);
        if (record.IsKind(Control::EKindButton) || record.IsKind(Control::EKindRadioButton)
            || record.IsKind(Control::EKindCheckBox) || record.IsKind(Control::EKindEdit))
            return false;
    }
    return false;
}

bool CStdFormInterface::OnComboNotification(Control& record, WPARAM wParam, LPARAM /*lParam*/)
{
    CWnd* combo = GetControlWindow(record);
    CStdDDX* exchange = GetDDX();
    if (combo == nullptr || exchange == nullptr)
        return false;
    const WORD code = Code(wParam);
    const int selectedRow = GetListSelectedRow(record.m_item);
    CStdSelection selection;
    GetListSelection(selection);
    if (record.HasFunction(Control::EFunctionRowSelector)) {
        if ((record.m_exchangeMode == 1 || record.m_exchangeMode == 3) && code == 1 && !exchange->IsUpdatingControl()) {
            const int index = CStdDDX::FindComboText(combo);
            if (index < 0)
                return false;
            SendSelectionHint(0, index, -1, false);
            if (CanSaveControl(record))
                OnControlSaved(record, nullptr);
        } else if (record.m_exchangeMode == 4 && code == CBN_SELENDOK) {
            SaveRowSelector(record, static_cast<int>(combo->SendMessage(CB_GETCURSEL)), selectedRow);
        }
        return false;
    }
    if (!record.HasFunction(Control::EFunctionValue) || code != 1 || exchange->IsUpdatingControl())
        return false;
    const int index = CStdDDX::FindComboText(combo);
    if (record.m_exchangeMode == 0 || record.m_exchangeMode == 1) {
        if (index < 0) {
            combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
            return false;
        }
        if (record.m_exchangeMode == 1)
            combo->SendMessage(CB_SETCURSEL, index);
    }
    if (record.m_exchangeMode == 0) {
        if (CanSaveControl(record)) {
            exchange->DDXComboBoxCellIndex(true, combo, record.m_item, record.m_row, record.m_column, false);
            SendValueHint(record.m_item, record.m_row, record.m_column, true);
            OnControlSaved(record, nullptr);
        } else {
            SendValueHint(record.m_item, record.m_row, record.m_column, false);
        }
    } else if (record.m_exchangeMode == 1 || record.m_exchangeMode == 4) {
        SaveComboCell(record, [&] { exchange->DDXComboBoxSelection(true, combo, record.m_item, selection, false); },
                      selectedRow);
    }
    return false;
}

bool CStdFormInterface::OnButtonCommand(Control& record, WPARAM wParam, LPARAM /*lParam*/)
{
    if (Code(wParam) != BN_CLICKED)
        return false;
    const CFormList bound = GetBoundFormList();
    if (record.HasFunction(Control::EFunctionNumberingPlan)) {
        if (CTavrelDoc* document = GetTavrelDoc())
            document->ShowNumberingPlanCheck();
        return true;
    }
    if (record.HasFunction(Control::EFunctionNext)) {
        MoveToNextRow(record, bound);
        return true;
    }
    const bool add = record.HasAnyFunction({Control::EFunctionAddSelected, Control::EFunctionAddSelected2});
    const bool remove = record.HasFunction(Control::EFunctionRemoveSelected);
    const bool removeAll = record.HasFunction(Control::EFunctionRemoveAll);
    if (add || remove || removeAll) {
        if (record.m_exchangeMode != 0 && record.m_exchangeMode != 1)
            return true;
        if (record.m_exchangeMode == 1 && !bound.Exists())
            return true;
        const int row = record.m_exchangeMode == 1 ? bound.GetSelectedRow() : 0;
        if (add)
            AddSourceSelection(record.m_group);
        else if (remove)
            RemoveMemberSelection(record.m_group);
        else
            RemoveAllMembers(record.m_group);
        SendValueHint(record.m_item, row, 0, false);
        return true;
    }
    if (record.HasFunction(Control::EFunctionSearch)) {
        if (record.m_item != 0)
            return false;
        if (record.m_exchangeMode == 1 && bound.Exists()) {
            int row = record.SearchItems(bound.GetSelectedRow(), this);
            if (row == -1) {
                if (CLdbh* language = GetLdbh())
                    language->ShowMessage(kNoMatchText, MB_ICONINFORMATION);
            } else if (row >= bound.GetItemCount()) {
                row = 0;
            }
            SendSelectionHint(0, row, -1, false);
        }
        return true;
    }
    return false;
}

void CStdFormInterface::MoveToNextRow(Control& record, const CFormList& bound)
{
    if (!bound.Exists())
        return;
    const int count = bound.GetItemCount();
    if (record.m_exchangeMode == 1) {
        int next = bound.GetSelectedItem() + 1;
        if (next >= count)
            next = 0;
        SendSelectionHint(0, bound.ItemToRow(next), -1, false);
    } else if (record.m_exchangeMode == 4) {
        CStdSelection selection;
        GetListSelection(selection);
        int row = 0, column = 0;
        if (selection.GetSize() == 1) {
            row = selection.ElementAt(0)->m_row;
            column = selection.ElementAt(0)->m_column + 1;
        } else if (selection.GetSize() > 1) {
            row = selection.ElementAt(0)->m_row;
        }
        CUdbh* cache = GetUdbh();
        CPbxFormat* format = GetPbxFormat();
        const int columns = cache != nullptr && format != nullptr
                                ? format->GetDataTypeSet()->GetCount(cache->GetColumnDataType(record.m_item))
                                : 0;
        if (column >= columns) {
            column = 0;
            ++row;
        }
        if (row >= count)
            row = 0;
        SendSelectionHint(record.m_item, row, column, false);
    }
}

CWnd* CStdFormInterface::GetSourceListWindow(int group)
{
    Control* record = m_controls->FindSourceList(Control::EKindListCtrl, group);
    return record != nullptr ? GetControlWindow(*record) : nullptr;
}

CWnd* CStdFormInterface::GetMemberListWindow(int group)
{
    Control* record = m_controls->FindMemberList(Control::EKindListCtrl, group);
    return record != nullptr ? GetControlWindow(*record) : nullptr;
}

void CStdFormInterface::TransferMembers(int group, bool source, bool all)
{
    Control* record = source ? m_controls->FindSourceList(Control::EKindListCtrl, group)
                             : m_controls->FindMemberList(Control::EKindListCtrl, group);
    const CFormList list = CFormList::OfControl(record != nullptr ? GetControlWindow(*record) : nullptr);
    CStdDDX* exchange = GetDDX();
    if (!list.Exists() || exchange == nullptr)
        return;
    CDWordArray numbers;
    if (all)
        list.GetDisplayedRows(numbers);
    else
        list.GetSelectedRows(numbers);
    const CFormList bound = GetBoundFormList();
    const int target = bound.Exists() ? bound.GetSelectedRow() : 0;
    if (!CanSaveControl(*record))
        return;
    if (source)
        exchange->AppendArrayValues(record->m_item, target, numbers);
    else
        exchange->RemoveArrayValues(record->m_item, target, numbers);
    OnControlSaved(*record, nullptr);
}

void CStdFormInterface::AddSourceSelection(int group) { TransferMembers(group, true, false); }
void CStdFormInterface::RemoveMemberSelection(int group) { TransferMembers(group, false, false); }
void CStdFormInterface::RemoveAllMembers(int group) { TransferMembers(group, false, true); }

int CStdFormInterfaceControl::SearchItems(int startRow, CStdFormInterface* form)
{
    CWnd* window = form != nullptr ? form->GetWnd() : nullptr;
    CWnd* edit = window != nullptr && m_search ? window->GetDlgItem(static_cast<int>(m_search->m_editId)) : nullptr;
    CUdbh* cache = form != nullptr ? form->GetUdbh() : nullptr;
    CPbxFormat* format = form != nullptr ? form->GetPbxFormat() : nullptr;
    if (edit == nullptr || cache == nullptr || format == nullptr)
        return -1;
    CString text;
    edit->GetWindowText(text);
    int rowCount = 0;
    for (INT_PTR i = 0; i < m_search->m_items.GetSize(); ++i) {
        const int count = format->GetDataTypeSet()->GetCount(cache->GetRowDataType(m_search->m_items[i]));
        if (count > rowCount)
            rowCount = count;
    }
    const CDWordArray& items = m_search->m_items;
    return SearchRowTexts(startRow, rowCount, text, [&](int row, CStringArray& texts) {
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            CString value;
            if (format->FormatItemValue(value, 0, items[i], PBX_NO_TYPE, row, 0))
                texts.Add(value);
        }
    });
}
