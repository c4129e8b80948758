// The conversions of the value exchange between what a control shows and a cached
// value, by the value's data type, without windows: edit texts, combo positions and
// the arrays of multi-valued cells (a one-dimensional SAFEARRAY of VT_I4, lower
// bound 0; no member is an empty array, no value chosen VT_NULL).
#pragma once
#include "PbxDataTypeSet.h"
#include <tolbak/DWArray.h>

namespace DDXValue {

// A value data type as the exchange sees it: kind, base type and restricted form.
struct CTypeInfo {
    CTI_CFG_DATA_TYPE id = PBX_NO_TYPE;
    EDataTypeKind kind = EDataTypeKind::Invalid;
    CTI_CFG_DATA_TYPE base = PBX_NO_TYPE;
    const CPbxDataType* type = nullptr;                // null when the set does not hold it
    const CPbxRestrictDataType* restricted = nullptr;  // the restricted kind only
    const CPbxDataTypeSet* set = nullptr;

    bool IsKnown() const { return type != nullptr; }
    bool IsNumberBase() const { return base == 241 || base == 242; }
    bool IsTextBase() const { return base == 243 || base == 244 || base == 252; }
    // The fundamental type whose cells hold their text exactly as shown (holiday dates,
    // list texts); no restricted type is built on it.
    bool IsPlainText() const { return kind == EDataTypeKind::Fundamental && id == 247; }
    // Cells of a text type (fundamental, or restricted on one) hold their string.
    bool HoldsText() const
    {
        if (IsPlainText())
            return true;
        return IsTextBase() && (kind == EDataTypeKind::Fundamental || (kind == EDataTypeKind::Restrict && IsKnown()));
    }
    // An empty first entry "Off" leads the type's choice lists.
    bool HasOffEntry() const { return restricted && restricted->GetOption() == 0; }
};
CTypeInfo Describe(const CPbxDataTypeSet* set, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type);

// The largest number of a fundamental number type: 255 for 241, 65535 for 242, -1 else.
long MaxNumberOf(CTI_CFG_DATA_TYPE fundamental);

// Orders two values: different VARIANT types by type number, numbers by value,
// texts by wide-character order, arrays of numbers element by element; two VT_NULL
// or two VT_EMPTY are equal; any other pair is different (-1).
int Compare(const VARIANT& a, const VARIANT& b);

// The elements of a multi-valued cell; false when the value is no array of numbers.
bool ReadArray(const VARIANT& value, CDWArray& elements);
COleVariant MakeArray(const CDWArray& elements);
COleVariant MakeArray(std::initializer_list<long> elements);
bool IsArray(const VARIANT& value);

// The value an edit's text stands for in a cell of the type.
enum EEditValue {
    EditValueNone,        // no number or text type: nothing is written
    EditValueReady,
    EditValueOutOfRange,  // not a value of the type ("The data is out of range.")
};
EEditValue EditTextToValue(const CTypeInfo& type, const CString& text, COleVariant& value);
// The text an edit shows for a cached value of the type.
CString ValueToEditText(const CTypeInfo& type, const VARIANT& value);

// A combo position (after the "Off" entry when the type has one) and the value it
// stores: the value at that position of a restricted or hybrid type, as an array
// of one element when the type's base keeps lists, VT_NULL or the empty array for
// "Off". Without such a type the position itself is the number.
COleVariant ComboIndexToValue(const CTypeInfo& type, int selection);
// The value of a raw number n of a restricted or hybrid type (n < 0: "Off").
COleVariant ComboNumberToValue(const CTypeInfo& type, long n);
// The restricted or hybrid type whose positions a combo shows, null for none.
const CPbxDataType* IndexedType(const CTypeInfo& type);
// Whether cells of the type hold arrays: its base type is basic or hybrid, or 241.
bool KeepsArrays(const CTypeInfo& type);
COleVariant NullValue();
// The number a cell holds for a combo: the first array element (-1 for none), the
// number, the number a text of digits alone spells, or -1 for VT_NULL and any other text.
long ComboNumberOf(const CTypeInfo& type, const VARIANT& value);
// The combo position of a cached value, -1 for none.
int ValueToComboIndex(const CTypeInfo& type, const VARIANT& value);

// The values still free for position `index` of an array whose elements are values
// 0 .. count-1: every value that another position holds is taken. current receives
// the element at index, -1 when the array is shorter.
void FreeArrayValues(const CDWArray& array, int count, int index, CDWArray& free, long& current);

}  // namespace DDXValue
