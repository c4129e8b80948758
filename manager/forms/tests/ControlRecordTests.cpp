// Control records and the control array: copies, resets, owned lists, group values,
// dependents and check effects, over real buttons of a hidden window.
#include "StdFormInterfaceControlArray.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

typedef CStdFormInterfaceControl Control;

// A hidden parent with check boxes whose ids the records name.
class CButtonHost {
public:
    // The records name controls by id, so the buttons need a real parent for GetDlgItem to find
    // them. Without WS_VISIBLE the window stays off the screen.
    CButtonHost()
    {
        m_parent.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0);
    }
    // Destroying the parent takes the child windows with it while their CButton objects still
    // exist. The members go afterwards and find no window left to destroy.
    ~CButtonHost() { m_parent.DestroyWindow(); }
    // The returned pointer stays valid when more boxes are added: the vector moves its unique_ptrs
    // as it grows, not the buttons they hold.
    CWnd* Add(UINT id, bool checked = false)
    {
        m_buttons.emplace_back(new CButton);
        // The three-state style is needed because CheckGroupValues shows rows that disagree as
        // BST_INDETERMINATE.
        m_buttons.back()->Create("box", WS_CHILD | BS_3STATE, CRect(0, 0, 50, 20), &m_parent, id);
        m_buttons.back()->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
        return m_buttons.back().get();
    }
    // BM_SETCHECK changes the state without a click notification, so a test has to call the
    // control array itself after a change.
    void Check(UINT id, bool checked) { m_parent.GetDlgItem(id)->SendMessage(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
    int State(UINT id) { return (int)m_parent.GetDlgItem(id)->SendMessage(BM_GETCHECK); }
    CWnd* Window() { return &m_parent; }

private:
    CWnd m_parent;
    std::vector<std::unique_ptr<CButton>> m_buttons;
};

// Builds a check box that stands for the given values in a group. The group code must be added
// before the values, because AddGroupValue drops a value while the record has no list to hold it.
Control GroupMember(UINT id, std::initializer_list<long> values, int group = 1)
{
    Control record;
    record.SetKind(Control::EKindCheckBox);
    record.m_controlId = id;
    record.m_group = group;
    record.AddFunction(Control::EFunctionGroup);
    record.AddFunction(Control::EFunctionValue);
    for (long value : values)
        record.AddGroupValue(value);
    return record;
}

} // namespace

TEST(ControlRecord, CopyTakesEverythingButStartsEditable)
{
    Control source;
    source.SetKind(Control::EKindCheckBox);
    source.m_controlId = 1001;
    source.m_item = 17;
    source.m_row = 3;
    source.m_column = 2;
    source.m_text = "Key";
    // This is the one field that is not carried over: the source is locked here, so an editable
    // copy shows that the flag starts afresh.
    source.m_editable = false;
    source.m_checked = true;
    source.m_value = COleVariant(42L);
    source.m_items.Add(5);
    source.SetFormat(1, "%d", 1, false);
    // A function code comes before the list that belongs to it, here and for the search below,
    // because the code is what gives the record its list.
    source.AddFunction(Control::EFunctionEnableDependents);
    source.AddDependent(1002);
    source.SetDependentMode(false);
    source.AddFunction(Control::EFunctionSearch);
    source.SetSearchEdit(1003);
    source.AddSearchItem(9);
    source.AddFunction(Control::EFunctionUniqueText);
    // The parameter belongs to the function code added just before; GetFunctionParam answers false
    // for a code the record does not have.
    source.SetFunctionParam(Control::EFunctionUniqueText, 62000);
    source.AddState(Control::EStateHidden);

    Control copy(source);
    EXPECT_TRUE(copy.m_editable);
    EXPECT_EQ(1001u, copy.m_controlId);
    EXPECT_EQ(17u, copy.m_item);
    EXPECT_EQ(3, copy.m_row);
    EXPECT_EQ(2, copy.m_column);
    EXPECT_STREQ("Key", copy.GetText());
    EXPECT_TRUE(copy.m_checked);
    EXPECT_TRUE(copy.m_value == source.m_value);
    EXPECT_EQ(1, (int)copy.m_items.GetSize());
    EXPECT_EQ(1, copy.GetKind() == Control::EKindCheckBox);
    EXPECT_STREQ("%d", copy.GetFormat());
    ASSERT_NE(nullptr, copy.GetDependents());
    EXPECT_NE(source.GetDependents(), copy.GetDependents());  // owned, not shared
    EXPECT_EQ(1002u, copy.GetDependents()->m_ids[0]);
    EXPECT_FALSE(copy.GetDependents()->m_mode);
    ASSERT_NE(nullptr, copy.GetSearch());
    EXPECT_EQ(1003u, copy.GetSearch()->m_editId);
    EXPECT_EQ(9u, copy.GetSearch()->m_items[0]);
    UINT param = 0;
    EXPECT_TRUE(copy.GetFunctionParam(Control::EFunctionUniqueText, param));
    EXPECT_EQ(62000u, param);
    EXPECT_TRUE(copy.HasState(Control::EStateHidden));
}

TEST(ControlRecord, OwnedListsFollowTheirFunctionCodes)
{
    Control record;
    record.AddGroupValue(1);  // no group code yet: nothing to hold it
    EXPECT_EQ(nullptr, record.GetGroupValues());
    record.AddFunction(Control::EFunctionGroup);
    // Adding a code the record already has leaves a single entry, as the count of 1 shows.
    record.AddFunction(Control::EFunctionGroup);
    EXPECT_EQ(1, record.GetFunctions().GetCount());
    ASSERT_NE(nullptr, record.GetGroupValues());
    record.RemoveFunction(Control::EFunctionGroup);
    EXPECT_NE(nullptr, record.GetGroupValues());  // until the next AddFunction
    // AddFunction brings the owned lists into line with the codes. Adding this unrelated code
    // therefore frees the group values, whose own code was removed above, and a pointer got from
    // GetGroupValues before this call is no longer valid.
    record.AddFunction(Control::EFunctionValue);
    EXPECT_EQ(nullptr, record.GetGroupValues());
    record.RemoveFunction(Control::EFunctionCaption);  // absent: nothing changes
    EXPECT_EQ(1, record.GetFunctions().GetCount());
    UINT param = 0;
    EXPECT_FALSE(record.GetFunctionParam(Control::EFunctionUniqueText, param));
}

TEST(ControlRecord, ResetKeepsTheFieldsEveryRowSets)
{
    Control record;
    record.SetKind(Control::EKindRadioButton);
    record.m_controlId = 1005;
    record.m_exchangeMode = 2;
    record.m_group = 4;
    record.m_ownValue = 7;
    record.m_item = 30;
    record.m_row = 2;
    record.m_dataType = 17;
    record.m_text = "x";
    record.m_editable = false;
    record.SetFormat(2, "%s", 0, true);
    record.AddFunction(Control::EFunctionGroup);
    record.AddState(Control::EStateNoValue);
    // Kind, control id, exchange mode, group and own value survive the reset. Item, row, data
    // type, text, mask, function codes and states are cleared, and the group values go with their
    // code. Code that reuses a record must set the surviving fields itself when they differ.
    record.Reset();
    EXPECT_EQ(Control::EKindRadioButton, record.GetKind());
    EXPECT_EQ(1005u, record.m_controlId);
    EXPECT_EQ(2, record.m_exchangeMode);
    EXPECT_EQ(4, record.m_group);
    EXPECT_EQ(7, record.m_ownValue);
    EXPECT_EQ(0u, record.m_item);
    EXPECT_EQ(0, record.m_row);
    EXPECT_EQ(PBX_NO_TYPE, record.m_dataType);
    EXPECT_TRUE(record.GetText().IsEmpty());
    EXPECT_TRUE(record.m_editable);
    EXPECT_FALSE(record.IsMasked());
    EXPECT_TRUE(record.GetFunctions().IsEmpty());
    EXPECT_TRUE(record.GetStates().IsEmpty());
    EXPECT_EQ(nullptr, record.GetGroupValues());
}

TEST(ControlArray, LookupsByIdAndGroupList)
{
    CStdFormInterfaceControlArray controls;
    Control record;
    record.SetKind(Control::EKindStatic);
    record.m_controlId = 10;
    // False does not mean that the record was refused: FindControl finds it below. A check box of
    // a group gets true, as in GroupValueFromCheckStates.
    EXPECT_FALSE(controls.Append(record));
    // The local record is changed and appended again under the same id 10. The array holds copies,
    // so the first entry remains a static.
    record.SetKind(Control::EKindEdit);
    controls.Append(record);
    record.SetKind(Control::EKindListCtrl);
    record.m_controlId = 11;
    record.m_group = 3;
    record.AddFunction(Control::EFunctionMemberList);
    controls.Append(record);
    EXPECT_EQ(Control::EKindStatic, controls.FindControl(10)->GetKind());  // the first
    EXPECT_EQ(nullptr, controls.FindControl(99));
    // The lookup needs the kind, the group and the member-list code to match. The same record is
    // therefore no source list, and asking for group 2 finds nothing.
    EXPECT_EQ(11u, controls.FindMemberList(Control::EKindListCtrl, 3)->m_controlId);
    EXPECT_EQ(nullptr, controls.FindSourceList(Control::EKindListCtrl, 3));
    EXPECT_EQ(nullptr, controls.FindMemberList(Control::EKindListCtrl, 2));
}

// Box A stands for {1, 3}, box B for {2, 3}; then B for {2, 4}.
TEST(ControlArray, GroupValueFromCheckStates)
{
    CButtonHost host;
    host.Add(1);
    host.Add(2);
    CStdFormInterfaceControlArray controls;
    EXPECT_TRUE(controls.Append(GroupMember(1, {1, 3})));
    controls.Append(GroupMember(2, {2, 3}));
    // The group's value is the one that every checked box holds and no unchecked box holds. With A
    // alone checked, 3 drops out because B holds it too, which leaves 1. With both checked, 3 is
    // the value they share. With neither checked the answer is 0.
    struct Case { bool a, b; long value; } cases[] = {
        {true, true, 3}, {true, false, 1}, {false, true, 2}, {false, false, 0},
    };
    for (const Case& c : cases) {
        host.Check(1, c.a);
        host.Check(2, c.b);
        EXPECT_EQ(c.value, controls.GetGroupValue(host.Window(), controls[0])) << c.a << c.b;
    }
    CStdFormInterfaceControlArray other;
    other.Append(GroupMember(1, {1, 3}));
    other.Append(GroupMember(2, {2, 4}));
    host.Check(1, true);
    host.Check(2, false);
    // A is checked and B is not. Neither 1 nor 3 is held by B, so two values fit and the answer is
    // kNoSingleValue instead of one of them.
    EXPECT_EQ(CStdFormInterfaceControlArray::kNoSingleValue, other.GetGroupValue(host.Window(), other[0]));
}

TEST(ControlArray, CheckGroupValuesOfSeveralRows)
{
    CButtonHost host;
    host.Add(1);
    host.Add(2);
    CStdFormInterfaceControlArray controls;
    controls.Append(GroupMember(1, {1, 3}));
    controls.Append(GroupMember(2, {2, 3}));
    CArray<long, long> values;
    // One value is added for each row. Both rows have 3, which A and B both hold, so both boxes
    // are checked.
    values.Add(3);
    values.Add(3);
    controls.CheckGroupValues(host.Window(), controls[0], values);
    EXPECT_EQ(BST_CHECKED, host.State(1));
    EXPECT_EQ(BST_CHECKED, host.State(2));
    // The rows are now 3, 3 and 1. A holds 3 and 1. B holds 3 but not 1, so it fits some rows and
    // not others and becomes indeterminate.
    values.Add(1);  // A agrees with all rows, B does not
    controls.CheckGroupValues(host.Window(), controls[0], values);
    EXPECT_EQ(BST_CHECKED, host.State(1));
    EXPECT_EQ(BST_INDETERMINATE, host.State(2));
    // Without rows there is nothing to show, and the box is disabled. The next call with a value
    // has to enable it again.
    values.RemoveAll();
    controls.CheckGroupValues(host.Window(), controls[0], values);
    EXPECT_FALSE(host.Window()->GetDlgItem(1)->IsWindowEnabled());
    // The single row has 2, which is not among A's values 1 and 3, so A is enabled but unchecked.
    values.Add(2);
    controls.CheckGroupValues(host.Window(), controls[0], values);
    EXPECT_TRUE(host.Window()->GetDlgItem(1)->IsWindowEnabled());
    EXPECT_EQ(BST_UNCHECKED, host.State(1));
    // The form for one value sets the boxes the same way: 1 belongs to A and not to B.
    controls.CheckGroupValue(host.Window(), controls[0], 1);
    EXPECT_EQ(BST_CHECKED, host.State(1));
    EXPECT_EQ(BST_UNCHECKED, host.State(2));
}

TEST(ControlArray, DependentListedByTwoBoxesNeedsBoth)
{
    CButtonHost host;
    CWnd* permitting = host.Add(1, true);
    host.Add(2, false);
    CStdFormInterfaceControlArray controls;
    Control box;
    box.SetKind(Control::EKindCheckBox);
    box.AddFunction(Control::EFunctionEnableDependents);
    box.m_controlId = 1;
    box.AddDependent(3);
    box.AddDependent(77);  // no record: skipped
    controls.Append(box);
    // Append stored a copy, so the same record can serve for the second box with another id and
    // the same dependents.
    box.m_controlId = 2;
    controls.Append(box);
    Control dependent;
    dependent.m_controlId = 3;
    controls.Append(dependent);
    // The second box counts as unchecked in its record as well as in its window, so the two agree
    // before the first box is applied.
    controls[1].m_checked = false;
    // Applying box 1 takes its state from the window into m_checked and then decides on control 3.
    // Box 2 lists the same control and is unchecked, so control 3 stays locked although box 1
    // permits it.
    controls[0].ApplyCheckEffects(controls, host.Window(), permitting);
    EXPECT_TRUE(controls[0].m_checked);
    EXPECT_FALSE(controls.FindControl(3)->m_editable);
    host.Check(2, true);
    // Just the window of box 2 was changed; this call carries the new state over. Box 1 was
    // recorded as checked earlier, so both boxes now permit control 3.
    controls[1].ApplyCheckEffects(controls, host.Window(), host.Window()->GetDlgItem(2));
    EXPECT_TRUE(controls.FindControl(3)->m_editable);
}

TEST(ControlArray, CheckingABoxUnchecksAndChecksItsListsAndNamesThem)
{
    CButtonHost host;
    CWnd* box = host.Add(1, true);
    host.Add(2, true);
    host.Add(3, false);
    CStdFormInterfaceControlArray controls;
    Control record;
    record.SetKind(Control::EKindCheckBox);
    record.m_controlId = 1;
    record.AddFunction(Control::EFunctionUncheckOthers);
    record.AddFunction(Control::EFunctionCheckOthers);
    record.AddUncheck(2);
    record.AddCheck(3);
    controls.Append(record);
    // Reset removes the function codes and their lists but keeps the kind, so controls 2 and 3 are
    // plain check boxes without effects of their own.
    record.Reset();
    record.m_controlId = 2;
    controls.Append(record);
    record.m_controlId = 3;
    controls.Append(record);
    CStdFormInterfaceControlPtrArray changed;
    // The boxes to uncheck are handled before those to check, and the changed records are reported
    // in that order: 2, then 3.
    controls[0].ApplyCheckEffects(controls, host.Window(), box, &changed);
    EXPECT_EQ(BST_UNCHECKED, host.State(2));
    EXPECT_EQ(BST_CHECKED, host.State(3));
    ASSERT_EQ(2, (int)changed.GetSize());
    EXPECT_EQ(2u, changed[0]->m_controlId);
    EXPECT_EQ(3u, changed[1]->m_controlId);
}

TEST(ControlRecord, SearchWrapsAndEndsAtTheStartRow)
{
    const char* names[] = {"Anna", "Bert", "anneke", "Carl"};
    // The search asks this callback for the texts of one row at a time. Row 3 adds none, so "Carl"
    // is never offered and the search must pass over that row.
    auto texts = [&](int row, CStringArray& out) {
        if (row != 3)  // a row whose value cannot be formatted offers no text
            out.Add(names[row]);
    };
    // Rows are visited from start + 1, wrapping after row 3 and ending with the start row. From
    // row 2, "ANN" visits row 3, which has no text, and then finds "Anna" in row 0. "zz" from row
    // 0 visits 1, 2, 3 and 0 and gives -1. A start of -1 begins at row 0, so "bert" is found in
    // row 1.
    struct Case { int start; const char* search; int row; } cases[] = {
        {0, "ann", 2},   // from the row after the start
        {2, "ANN", 0},   // wraps, case ignored
        {3, "ann", 0},   // the last row starts again at row 0
        {2, "ANNEKE", 2},  // ends with the start row itself
        {1, "", 2},      // an empty text matches the first row visited that has one
        {0, "zz", -1},
        {-1, "bert", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.row, Control::SearchRowTexts(c.start, 4, c.search, texts)) << c.start << " " << c.search;
}
