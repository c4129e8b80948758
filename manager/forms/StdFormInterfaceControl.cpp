/*
 * Copies, resets and queries the record of one bound control, and runs the two behaviours that
 * reach past it: check effects on other controls and a wrapping text search. The function codes
 * decide which of the five owned lists exist, so a code is added before its list can be filled. A
 * copy follows the same order: codes, then lists, then their contents. ApplyCheckEffects reads the
 * button's state from its window and works through those lists, while the search touches no record
 * and gets its texts through a callback.
 */
#include "StdFormInterfaceControl.h"
#include "StdFormInterfaceControlArray.h"
#include "Udbh.h"

namespace {

// CDWordArray has no usable assignment operator; Copy replaces the target's contents and size.
void CopyIds(CDWordArray& to, const CDWordArray& from) { to.Copy(from); }

} // namespace

CStdFormInterfaceControl::CStdFormInterfaceControl()
    : m_exchangeMode(0), m_controlId(0), m_item(0), m_displayItem(0), m_group(0), m_ownValue(0), m_captionId(0),
      m_windowClass(nullptr), m_window(nullptr), m_imageKind(0), m_row(0), m_column(0), m_editable(true),
      m_checked(false), m_contextSelector(0), m_imageId(0), m_guardItem(0), m_guardMessage(0), m_reservedControl(0),
      m_reservedItem(0), m_reservedMessage(0), m_minVersion(0), m_noticeId(0), m_dataType(PBX_NO_TYPE),
      m_displayDataType(PBX_NO_TYPE), m_editItem(-1), m_editColumn(-1), m_kind(EKindNone), m_params(10)
{
    // The hash table size can only be set while the map is empty. FALSE puts off the allocation
    // until the first SetAt, so records without parameters stay small.
    m_params.InitHashTable(17, FALSE);
}

CStdFormInterfaceControl::CStdFormInterfaceControl(const CStdFormInterfaceControl& other)
    : CStdFormInterfaceControl()
{
    *this = other;
}

CStdFormInterfaceControl::~CStdFormInterfaceControl() {}

// Written out by hand because the owned lists are unique pointers and must be copied by content.
// The target keeps its own m_editable.
CStdFormInterfaceControl& CStdFormInterfaceControl::operator=(const CStdFormInterfaceControl& other)
{
    if (this == &other)
        return *this;
    m_kind = other.m_kind;
    m_functions.RemoveAll();
    for (int i = 0; i < other.m_functions.GetCount(); ++i)
        m_functions.Add(other.m_functions.GetAt(i));
    m_states.RemoveAll();
    for (int i = 0; i < other.m_states.GetCount(); ++i)
        m_states.Add(other.m_states.GetAt(i));
    // Must run after the codes are copied and before CopyOwnedLists, which fills only lists that
    // already exist here.
    UpdateOwnedLists();
    m_exchangeMode = other.m_exchangeMode;
    m_controlId = other.m_controlId;
    m_item = other.m_item;
    m_displayItem = other.m_displayItem;
    m_group = other.m_group;
    m_ownValue = other.m_ownValue;
    m_captionId = other.m_captionId;
    m_windowClass = other.m_windowClass;
    // Both records now point to the same window.
    m_window = other.m_window;
    m_imageKind = other.m_imageKind;
    m_imageId = other.m_imageId;
    m_guardItem = other.m_guardItem;
    m_guardMessage = other.m_guardMessage;
    m_reservedControl = other.m_reservedControl;
    m_reservedItem = other.m_reservedItem;
    m_reservedMessage = other.m_reservedMessage;
    m_minVersion = other.m_minVersion;
    m_noticeId = other.m_noticeId;
    m_dataType = other.m_dataType;
    m_displayDataType = other.m_displayDataType;
    m_value = other.m_value;
    CopyIds(m_items, other.m_items);
    CopyOwnedLists(other);
    m_row = other.m_row;
    m_column = other.m_column;
    m_text = other.m_text;
    m_checked = other.m_checked;
    // Assigns the format settings of the base class, which a hand-written operator would otherwise
    // leave unchanged.
    static_cast<CDataFormat&>(*this) = other;
    m_contextSelector = other.m_contextSelector;
    m_editItem = other.m_editItem;
    m_editColumn = other.m_editColumn;
    // Parameters are merged: the source's value wins for a shared key, and keys that only the
    // target has remain.
    POSITION position = other.m_params.GetStartPosition();
    while (position != nullptr) {
        UINT key = 0, value = 0;
        other.m_params.GetNextAssoc(position, key, value);
        m_params.SetAt(key, value);
    }
    return *this;
}

// Copies a list only when both sides have it. A list the source still holds after RemoveFunction
// is therefore not carried over, since the target made none for the missing code.
void CStdFormInterfaceControl::CopyOwnedLists(const CStdFormInterfaceControl& other)
{
    if (m_dependents && other.m_dependents) {
        CopyIds(m_dependents->m_ids, other.m_dependents->m_ids);
        m_dependents->m_mode = other.m_dependents->m_mode;
    }
    if (m_search && other.m_search) {
        m_search->m_editId = other.m_search->m_editId;
        CopyIds(m_search->m_items, other.m_search->m_items);
    }
    if (m_groupValues && other.m_groupValues)
        m_groupValues->Copy(*other.m_groupValues);
    if (m_uncheck && other.m_uncheck)
        CopyIds(*m_uncheck, *other.m_uncheck);
    if (m_check && other.m_check)
        CopyIds(*m_check, *other.m_check);
}

// Lists and codes are cleared together, so they still match without UpdateOwnedLists. Fields not
// named here, such as the kind, control id, group and parameters, carry over into the next record.
void CStdFormInterfaceControl::Reset()
{
    m_dependents.reset();
    m_search.reset();
    m_groupValues.reset();
    m_uncheck.reset();
    m_check.reset();
    m_item = 0;
    m_displayItem = 0;
    m_windowClass = nullptr;
    m_window = nullptr;
    m_imageKind = 0;
    m_row = 0;
    m_column = 0;
    m_editable = true;
    m_states.RemoveAll();
    m_items.RemoveAll();
    m_dataType = PBX_NO_TYPE;
    m_displayDataType = PBX_NO_TYPE;
    m_functions.RemoveAll();
    m_text.Empty();
    static_cast<CDataFormat&>(*this) = CDataFormat();
}

void CStdFormInterfaceControl::AddFunction(EFunction function)
{
    if (!m_functions.Has(function))
        m_functions.Add(function);
    // Also frees lists whose codes were removed earlier. A code removed and added again with no
    // update between finds its old list, contents included.
    UpdateOwnedLists();
}

bool CStdFormInterfaceControl::HasAnyFunction(std::initializer_list<EFunction> functions) const
{
    for (EFunction function : functions)
        if (m_functions.Has(function))
            return true;
    return false;
}

// Leaves value untouched when no parameter is stored, so a caller can preset a default. The
// parameter is independent of whether the code itself is set.
bool CStdFormInterfaceControl::GetFunctionParam(EFunction function, UINT& value) const
{
    return m_params.Lookup(function, value) != FALSE;
}

CTI_CFG_DATA_TYPE CStdFormInterfaceControl::GetDataType(CUdbh* cache) const
{
    // An explicit type wins even without a cache; with neither, the answer is PBX_NO_TYPE.
    if (m_dataType != PBX_NO_TYPE || cache == nullptr)
        return m_dataType;
    return cache->GetValueDataType(m_item);
}

void CStdFormInterfaceControl::AddDependent(UINT controlId)
{
    // The code is tested as well as the pointer because a list can outlive its removed code. The
    // other adders below follow the same pattern.
    if (HasFunction(EFunctionEnableDependents) && m_dependents)
        m_dependents->m_ids.Add(controlId);
}

void CStdFormInterfaceControl::SetDependentMode(bool mode)
{
    if (HasFunction(EFunctionEnableDependents) && m_dependents)
        m_dependents->m_mode = mode;
}

void CStdFormInterfaceControl::SetSearchEdit(UINT controlId)
{
    if (HasFunction(EFunctionSearch) && m_search)
        m_search->m_editId = controlId;
}

void CStdFormInterfaceControl::AddSearchItem(CTI_CFG_ID item)
{
    if (HasFunction(EFunctionSearch) && m_search)
        m_search->m_items.Add(item);
}

void CStdFormInterfaceControl::AddGroupValue(long value)
{
    if (HasFunction(EFunctionGroup) && m_groupValues)
        m_groupValues->Add(value);
}

void CStdFormInterfaceControl::AddUncheck(UINT controlId)
{
    if (HasFunction(EFunctionUncheckOthers) && m_uncheck)
        m_uncheck->Add(controlId);
}

void CStdFormInterfaceControl::AddCheck(UINT controlId)
{
    if (HasFunction(EFunctionCheckOthers) && m_check)
        m_check->Add(controlId);
}

namespace {

// Creates the list while the code is set, frees it once the code is gone.
template <class LIST>
void FollowFunction(std::unique_ptr<LIST>& list, bool present)
{
    // An existing list is kept with its contents, so repeated updates lose nothing.
    if (present && !list)
        list.reset(new LIST);
    else if (!present && list)
        list.reset();
}

} // namespace

void CStdFormInterfaceControl::UpdateOwnedLists()
{
    FollowFunction(m_dependents, HasFunction(EFunctionEnableDependents));
    FollowFunction(m_search, HasFunction(EFunctionSearch));
    FollowFunction(m_groupValues, HasFunction(EFunctionGroup));
    FollowFunction(m_uncheck, HasFunction(EFunctionUncheckOthers));
    FollowFunction(m_check, HasFunction(EFunctionCheckOthers));
}

void CStdFormInterfaceControl::ApplyCheckEffects(CStdFormInterfaceControlArray& controls, CWnd* form, CWnd* button,
                                                 CArray<CStdFormInterfaceControl*, CStdFormInterfaceControl*>* changed)
{
    if (button == nullptr || form == nullptr)
        return;
    // An indeterminate box counts as unchecked.
    const bool checked = button->SendMessage(BM_GETCHECK) == BST_CHECKED;
    // The dependents are recomputed from the stored flags: this button's must be current.
    m_checked = checked;
    if (HasFunction(EFunctionEnableDependents))
        controls.UpdateDependents(form, checked);
    // Unchecking only updates the dependents; it does not restore boxes that an earlier check
    // changed.
    if (!checked)
        return;
    auto setOthers = [&](const CDWordArray* ids, WPARAM state) {
        if (ids == nullptr)
            return;
        for (INT_PTR i = 0; i < ids->GetSize(); ++i) {
            CWnd* other = form->GetDlgItem(static_cast<int>(ids->GetAt(i)));
            if (other == nullptr)
                continue;
            // A control already in the wanted state is skipped, so it is not reported as changed.
            if (static_cast<WPARAM>(other->SendMessage(BM_GETCHECK)) == state)
                continue;
            other->SendMessage(BM_SETCHECK, state);
            // BM_SETCHECK sends the form no click notification, hence the report through changed.
            // A control without a record is still switched, but not reported.
            CStdFormInterfaceControl* record = controls.FindControl(ids->GetAt(i));
            if (changed != nullptr && record != nullptr)
                changed->Add(record);
        }
    };
    if (HasFunction(EFunctionUncheckOthers))
        setOthers(m_uncheck.get(), BST_UNCHECKED);
    // Runs after the unchecking, so a control in both lists ends up checked; if it was checked
    // before, its record is reported twice.
    if (HasFunction(EFunctionCheckOthers))
        setOthers(m_check.get(), BST_CHECKED);
}

int CStdFormInterfaceControl::SearchRowTexts(int startRow, int rowCount, const CString& search,
                                             const std::function<void(int row, CStringArray& texts)>& rowTexts)
{
    CString wanted(search);
    wanted.MakeLower();
    // With start 3 of 5 rows the order is 4, 0, 1, 2, 3, so repeating a search moves on to the
    // next match and tries the start row last. Start -1 visits 0 through 4. No rows means no pass
    // and -1.
    for (int step = 1; step <= rowCount; ++step) {
        const int row = (startRow + step) % rowCount;
        // The remainder keeps the sign of a negative start: (-3 + 1) % 5 is -2, which is no row to
        // ask for.
        if (row < 0)
            continue;
        CStringArray texts;
        rowTexts(row, texts);
        for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
            CString text(texts[i]);
            // Both sides are lowered, which makes the match ignore case; a row that supplies no
            // texts cannot match.
            text.MakeLower();
            if (text.Find(wanted) >= 0)
                return row;
        }
    }
    return -1;
}
