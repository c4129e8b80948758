// A form's control records, held by value in table order, with the lookups and group
// operations the fill, load, save and command paths need. Records are addressed by
// pointer into the array; a pointer stays valid until the array changes.
#pragma once
#include "StdFormInterfaceControl.h"
#include <afx/coll_array.h>

typedef CArray<CStdFormInterfaceControl*, CStdFormInterfaceControl*> CStdFormInterfaceControlPtrArray;

class CStdFormInterfaceControlArray : public CArray<CStdFormInterfaceControl, const CStdFormInterfaceControl&> {
public:
    // Appends a copy; answers whether the record is a group member.
    bool Append(const CStdFormInterfaceControl& record);

    CStdFormInterfaceControl* FindControl(UINT controlId);
    CStdFormInterfaceControl* FindSourceList(CStdFormInterfaceControl::EKind kind, int group);
    CStdFormInterfaceControl* FindMemberList(CStdFormInterfaceControl::EKind kind, int group);
    // Every record with the record's group number, in array order (the record included).
    void CollectGroup(const CStdFormInterfaceControl& record, CStdFormInterfaceControlPtrArray& members);

    // The value a check-box group's check states stand for: 0 when none is checked,
    // kNoSingleValue when the pattern fits no single value.
    static constexpr long kNoSingleValue = static_cast<long>(0x80000000);
    long GetGroupValue(CWnd* form, const CStdFormInterfaceControl& record);
    // Checks the members for the values of several rows: indeterminate where the rows
    // disagree; an empty list disables the group.
    void CheckGroupValues(CWnd* form, const CStdFormInterfaceControl& record, const CArray<long, long>& values);
    void CheckGroupValue(CWnd* form, const CStdFormInterfaceControl& record, long value);
    // Recomputes the editable flags of every dependent from the checked flags of the
    // records that list them: editable only while all of them permit it.
    void UpdateDependents(CWnd* form, bool state);

private:
    CStdFormInterfaceControl* FindList(CStdFormInterfaceControl::EKind kind, int group,
                                       CStdFormInterfaceControl::EFunction function);
};
