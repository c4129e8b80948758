/*
 * Looks up control records and turns the check states of a button group into one number and back.
 * The buttons of a group share m_group, and each carries a list of the numbers for which it is
 * checked. CollectGroup gathers the members for GetGroupValue, which narrows the candidates down
 * to one number, and for the two Check methods, which set the buttons by testing each list for the
 * number. UpdateDependents works on the records' flags alone and touches no window.
 */
#include "StdFormInterfaceControlArray.h"

namespace {

typedef CStdFormInterfaceControl Control;

// A record without a value list holds nothing, so its button counts as one that should be
// unchecked for every value.
bool ListHolds(const Control::CValueList* values, long value)
{
    if (values == nullptr)
        return false;
    for (INT_PTR i = 0; i < values->GetSize(); ++i)
        if (values->GetAt(i) == value)
            return true;
    return false;
}

// A missing form or button reads as unchecked, and so does the indeterminate state, since only
// BST_CHECKED passes.
bool IsChecked(CWnd* form, const Control& record)
{
    CWnd* button = form != nullptr ? form->GetDlgItem(static_cast<int>(record.m_controlId)) : nullptr;
    return button != nullptr && button->SendMessage(BM_GETCHECK) == BST_CHECKED;
}

void SetCheck(CWnd* form, const Control& record, WPARAM state)
{
    CWnd* button = form != nullptr ? form->GetDlgItem(static_cast<int>(record.m_controlId)) : nullptr;
    if (button != nullptr)
        button->SendMessage(BM_SETCHECK, state);
}

} // namespace

// The record must not be an element of this array: SetSize can move the storage before the copy is
// taken. For the same reason, pointers from the Find methods or CollectGroup must be fetched again
// after an append.
bool CStdFormInterfaceControlArray::Append(const CStdFormInterfaceControl& record)
{
    const INT_PTR index = GetSize();
    SetSize(index + 1);
    ElementAt(index) = record;
    return record.HasFunction(Control::EFunctionGroup);
}

CStdFormInterfaceControl* CStdFormInterfaceControlArray::FindControl(UINT controlId)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (ElementAt(i).m_controlId == controlId)
            return &ElementAt(i);
    return nullptr;
}

// The first match in array order wins, so with two lists of the same kind, group and function the
// later one is never found.
CStdFormInterfaceControl* CStdFormInterfaceControlArray::FindList(Control::EKind kind, int group,
                                                                  Control::EFunction function)
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        Control& record = ElementAt(i);
        if (record.IsKind(kind) && record.m_group == group && record.HasFunction(function))
            return &record;
    }
    return nullptr;
}

CStdFormInterfaceControl* CStdFormInterfaceControlArray::FindSourceList(Control::EKind kind, int group)
{
    return FindList(kind, group, Control::EFunctionSourceList);
}

CStdFormInterfaceControl* CStdFormInterfaceControlArray::FindMemberList(Control::EKind kind, int group)
{
    return FindList(kind, group, Control::EFunctionMemberList);
}

void CStdFormInterfaceControlArray::CollectGroup(const Control& record, CStdFormInterfaceControlPtrArray& members)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (ElementAt(i).m_group == record.m_group)
            members.Add(&ElementAt(i));
}

// Takes the values of the first checked member as candidates and strikes out those that another
// member's state contradicts. Example: A lists 1 and 3, B lists 2 and 3. With only A checked, the
// candidates are 1 and 3; B is unchecked but lists 3, so 3 goes and the result is 1. With both
// checked, 1 goes because B lacks it, and the result is 3.
long CStdFormInterfaceControlArray::GetGroupValue(CWnd* form, const Control& record)
{
    CStdFormInterfaceControlPtrArray members;
    CollectGroup(record, members);
    INT_PTR first = 0;
    while (first < members.GetSize() && !IsChecked(form, *members[first]))
        ++first;
    if (first == members.GetSize())
        return 0;
    CArray<long, long> candidates;
    if (members[first]->GetGroupValues() != nullptr)
        candidates.Copy(*members[first]->GetGroupValues());
    for (INT_PTR m = 0; m < members.GetSize(); ++m) {
        if (m == first)
            continue;
        const bool checked = IsChecked(form, *members[m]);
        // Runs backwards because RemoveAt shifts the later elements down; a forward loop would
        // skip the one after each removal.
        for (INT_PTR c = candidates.GetSize() - 1; c >= 0; --c)
            if (ListHolds(members[m]->GetGroupValues(), candidates[c]) != checked)
                candidates.RemoveAt(c);
    }
    // No candidate left and several left both give kNoSingleValue, so callers must test for it
    // before they use the number.
    return candidates.GetSize() == 1 ? candidates[0] : kNoSingleValue;
}

void CStdFormInterfaceControlArray::CheckGroupValues(CWnd* form, const Control& record, const CArray<long, long>& values)
{
    CStdFormInterfaceControlPtrArray members;
    CollectGroup(record, members);
    for (INT_PTR m = 0; m < members.GetSize(); ++m) {
        CWnd* button = form != nullptr ? form->GetDlgItem(static_cast<int>(members[m]->m_controlId)) : nullptr;
        if (button == nullptr)
            continue;
        // With no rows the button is disabled but keeps its last check state; the next call with
        // values enables it again.
        if (values.GetSize() == 0) {
            button->EnableWindow(FALSE);
            continue;
        }
        if (!button->IsWindowEnabled())
            button->EnableWindow(TRUE);
        const Control::CValueList* list = members[m]->GetGroupValues();
        WPARAM state = ListHolds(list, values[0]) ? BST_CHECKED : BST_UNCHECKED;
        // The first row sets the state and the first row that differs makes it indeterminate,
        // which ends the loop. With A listing 1 and 3, B listing 2 and 3, and rows holding 1 and
        // 3, A is checked and B indeterminate.
        for (INT_PTR v = 1; v < values.GetSize() && state != BST_INDETERMINATE; ++v)
            if ((ListHolds(list, values[v]) ? BST_CHECKED : BST_UNCHECKED) != state)
                state = BST_INDETERMINATE;
        button->SendMessage(BM_SETCHECK, state);
    }
}

void CStdFormInterfaceControlArray::CheckGroupValue(CWnd* form, const Control& record, long value)
{
    CStdFormInterfaceControlPtrArray members;
    CollectGroup(record, members);
    for (INT_PTR m = 0; m < members.GetSize(); ++m)
        SetCheck(form, *members[m], ListHolds(members[m]->GetGroupValues(), value) ? BST_CHECKED : BST_UNCHECKED);
}

// The result lands in m_editable only, so the windows must be brought into line by the caller. The
// m_checked flags of the owners have to be current beforehand, as the buttons are not read here.
void CStdFormInterfaceControlArray::UpdateDependents(CWnd* /*form*/, bool /*state*/)
{
    CStdFormInterfaceControlPtrArray owners;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (ElementAt(i).HasFunction(Control::EFunctionEnableDependents))
            owners.Add(&ElementAt(i));
    auto forEachDependent = [&](Control& owner, auto apply) {
        const Control::CDependents* dependents = owner.GetDependents();
        if (dependents == nullptr)
            return;
        for (INT_PTR d = 0; d < dependents->m_ids.GetSize(); ++d)
            if (Control* dependent = FindControl(dependents->m_ids[d]))
                apply(*dependent, dependents->m_mode);
    };
    // This pass must finish for every owner before the next one starts. If each owner reset and
    // judged its dependents in one go, a later owner would wipe out the refusal of an earlier one
    // that shares a dependent.
    for (INT_PTR o = 0; o < owners.GetSize(); ++o)
        forEachDependent(*owners[o], [](Control& dependent, bool) { dependent.m_editable = true; });
    for (INT_PTR o = 0; o < owners.GetSize(); ++o) {
        const bool checked = owners[o]->m_checked;
        // Mode true asks for a checked owner, mode false for an unchecked one. A dependent of two
        // checked owners, one with each mode, ends up not editable.
        forEachDependent(*owners[o], [checked](Control& dependent, bool mode) {
            dependent.m_editable = dependent.m_editable && (mode ? checked : !checked);
        });
    }
}
