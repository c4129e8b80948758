/*
 * Turns what edits and combo boxes show into cached VARIANT values and back, guided by a CTypeInfo
 * that Describe fills beforehand. Edit texts convert directly, while a combo position passes
 * through a raw number that ComboNumberToValue wraps into a value and ComboNumberOf takes out
 * again. On that path a number below zero stands for no choice. Nothing is remembered between
 * calls.
 */
#include "DDXValue.h"
#include "EditText.h"
#include <wchar.h>

namespace DDXValue {

CTypeInfo Describe(const CPbxDataTypeSet* set, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type)
{
    CTypeInfo info;
    info.id = type;
    info.kind = GetDataTypeKind(type);
    info.set = set;
    info.type = set && type != PBX_NO_TYPE ? set->Find(item, type) : nullptr;
    // A fundamental type is its own base, whatever its chain says, and also when the
    // set does not list it: a text cell of type 243 is a string all the same.
    if (info.kind == EDataTypeKind::Fundamental)
        info.base = type;
    // A type that is neither fundamental nor in the set leaves here with base still PBX_NO_TYPE
    // and restricted null.
    if (!info.type)
        return info;
    if (info.kind != EDataTypeKind::Fundamental)
        info.base = info.type->GetBaseType();
    // The cast gives null for the other kinds, and HasOffEntry and IndexedType rely on that null
    // to recognise them.
    info.restricted = dynamic_cast<const CPbxRestrictDataType*>(info.type);
    return info;
}

long MaxNumberOf(CTI_CFG_DATA_TYPE fundamental)
{
    switch (fundamental) {
    case 241:
        return 255;
    case 242:
        return 65535;
    default:
        return -1;
    }
}

namespace {

template <class T>
int Order(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareArrays(const VARIANT& a, const VARIANT& b)
{
    CDWArray left, right;
    if (!ReadArray(a, left) || !ReadArray(b, right))
        return -1;
    for (int i = 0; i < left.GetSize() && i < right.GetSize(); ++i) {
        // The casts make the comparison signed. {1, 2} against {1, 3} gives -1 at the second
        // element; when the common part is equal the shorter array comes first, so {1} stands
        // before {1, 0}.
        const int order = Order(static_cast<long>(left[i]), static_cast<long>(right[i]));
        if (order != 0)
            return order;
    }
    return Order(left.GetSize(), right.GetSize());
}

}  // namespace

int Compare(const VARIANT& a, const VARIANT& b)
{
    if (a.vt != b.vt)
        return Order(a.vt, b.vt);
    switch (a.vt) {
    case VT_I4:
        return Order(a.lVal, b.lVal);
    case VT_BSTR: {
        const int order = wcscmp(a.bstrVal ? a.bstrVal : L"", b.bstrVal ? b.bstrVal : L"");
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    case VT_NULL:
    case VT_EMPTY:
        return 0;
    case VT_ARRAY | VT_I4:
        return CompareArrays(a, b);
    default:
        return -1;
    }
}

bool IsArray(const VARIANT& value) { return value.vt == (VT_ARRAY | VT_I4); }

bool ReadArray(const VARIANT& value, CDWArray& elements)
{
    elements.RemoveAll();
    if (!IsArray(value))
        return false;
    VARIANT copy = value;  // the array's reader takes a non-const variant and only reads it
    return elements.Copy(&copy);
}

COleVariant MakeArray(const CDWArray& elements)
{
    CDWArray copy(elements);
    return copy.CreateSafeArray(VT_I4);
}

COleVariant MakeArray(std::initializer_list<long> elements)
{
    CDWArray array;
    for (long element : elements)
        array.Add(static_cast<unsigned long>(element));
    return MakeArray(array);
}

namespace {

// A number text of the exchange: empty is 0, anything else must be a whole number of
// the fundamental type's range.
bool ParseNumberText(const CString& text, CTI_CFG_DATA_TYPE fundamental, COleVariant& value)
{
    long number = 0;
    // ParseNumber refuses an empty text, so that case skips it and keeps the 0. For base 242
    // "65535" passes and "65536" fails. Any base but 241 and 242 would have a maximum of -1 and
    // refuse every number, which is why the callers test IsNumberBase first.
    if (!text.IsEmpty() && !EditText::ParseNumber(text, 0, MaxNumberOf(fundamental), number))
        return false;
    value = COleVariant(number, VT_I4);
    return true;
}

}  // namespace

// value is assigned only when the answer is EditValueReady; with the other two answers it keeps
// what the caller had in it.
EEditValue EditTextToValue(const CTypeInfo& type, const CString& text, COleVariant& value)
{
    if (type.HoldsText()) {
        value = COleVariant(static_cast<const char*>(text));
        return EditValueReady;
    }
    if (!type.IsKnown())
        return EditValueNone;
    switch (type.kind) {
    case EDataTypeKind::Fundamental:
    case EDataTypeKind::Hybrid:
    case EDataTypeKind::Alias:
        if (!type.IsNumberBase())
            return EditValueNone;
        return ParseNumberText(text, type.base, value) ? EditValueReady : EditValueOutOfRange;
    case EDataTypeKind::Basic:
        if (!type.IsNumberBase())
            return EditValueNone;
        // The type's own check comes before the range of its base, and a text must pass both. An
        // empty text skips the first and is stored as 0.
        if (!text.IsEmpty() && !type.type->IsValidText(type.set, text))
            return EditValueOutOfRange;
        return ParseNumberText(text, type.base, value) ? EditValueReady : EditValueOutOfRange;
    default:
        return EditValueNone;
    }
}

CString ValueToEditText(const CTypeInfo& type, const VARIANT& value)
{
    CString text;
    if (type.HoldsText())
        return value.vt == VT_BSTR ? CString(value.bstrVal) : text;
    // These two kinds show nothing but a number of a number base. The remaining kinds, and types
    // the set does not hold, go on below and show any string or number they find.
    if (type.IsKnown() && (type.kind == EDataTypeKind::Hybrid || type.kind == EDataTypeKind::Fundamental)) {
        if (type.IsNumberBase() && value.vt == VT_I4)
            text.Format("%d", static_cast<int>(value.lVal));
        return text;
    }
    if (value.vt == VT_BSTR)
        text = CString(value.bstrVal);
    else if (value.vt == VT_I4)
        text.Format("%d", static_cast<int>(value.lVal));
    return text;
}

const CPbxDataType* IndexedType(const CTypeInfo& type)
{
    if (type.restricted)
        return type.restricted;
    if (type.kind == EDataTypeKind::Hybrid)
        return type.type;
    return nullptr;
}

bool KeepsArrays(const CTypeInfo& type)
{
    if (type.base == 241)
        return true;
    const EDataTypeKind baseKind = GetDataTypeKind(type.base);
    return baseKind == EDataTypeKind::Basic || baseKind == EDataTypeKind::Hybrid;
}

COleVariant NullValue()
{
    COleVariant none;
    none.vt = VT_NULL;
    return none;
}

COleVariant ComboNumberToValue(const CTypeInfo& type, long n)
{
    // The number 5 becomes the array {5} or a plain VT_I4 of 5, depending on the base; -1 becomes
    // the empty array or VT_NULL.
    if (KeepsArrays(type))
        return n >= 0 ? MakeArray({n}) : MakeArray(CDWArray());
    return n >= 0 ? COleVariant(n, VT_I4) : NullValue();
}

COleVariant ComboIndexToValue(const CTypeInfo& type, int selection)
{
    const CPbxDataType* indexed = IndexedType(type);
    if (!indexed)
        return COleVariant(static_cast<long>(selection), VT_I4);
    // With an "Off" entry, position 0 becomes -1 and position 1 becomes 0, the type's first index.
    // A negative n must not reach IndexToValue; it goes on unchanged, so a combo without a
    // selection (-1) stores the same value as "Off".
    long n = type.HasOffEntry() ? selection - 1 : selection;
    if (n >= 0)
        n = indexed->IndexToValue(type.set, n);
    return ComboNumberToValue(type, n);
}

namespace {

// The number a text of decimal digits alone spells, -1 for any other text: a number
// cell that holds its number as text (the call charge factors of the demonstration
// system) chooses the entry of that number, as its number would.
long DigitTextNumber(const BSTR text)
{
    const UINT length = text ? ::SysStringLen(text) : 0;
    // Nine digits reach at most 999999999, which fits a 32-bit long; a tenth could overflow it.
    if (length == 0 || length > 9)
        return -1;
    long number = 0;
    for (UINT i = 0; i < length; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return -1;
        number = number * 10 + (text[i] - L'0');
    }
    return number;
}

}  // namespace

long ComboNumberOf(const CTypeInfo&, const VARIANT& value)
{
    CDWArray elements;
    if (ReadArray(value, elements))
        return elements.GetSize() > 0 ? static_cast<long>(elements[0]) : -1;
    if (value.vt == VT_I4)
        return value.lVal;
    if (value.vt == VT_BSTR)
        return DigitTextNumber(value.bstrVal);
    return -1;
}

int ValueToComboIndex(const CTypeInfo& type, const VARIANT& value)
{
    const long number = ComboNumberOf(type, value);
    const CPbxDataType* indexed = IndexedType(type);
    if (!indexed)
        return static_cast<int>(number);
    // A negative number is not looked up. With an "Off" entry its -1 becomes position 0 and
    // selects that entry; without one it stays -1, no selection.
    const long position = number < 0 ? -1 : indexed->ValueToIndex(type.set, number);
    return static_cast<int>(type.HasOffEntry() ? position + 1 : position);
}

void FreeArrayValues(const CDWArray& array, int count, int index, CDWArray& free, long& current)
{
    // free is emptied before array is read, so the two must be different objects. For array {0,
    // 2}, count 4 and index 1, the 0 is taken by the other position but the 2 at index itself
    // stays on offer: free becomes {1, 2, 3} and current 2.
    free.RemoveAll();
    current = index >= 0 && index < array.GetSize() ? static_cast<long>(array[index]) : -1;
    for (long value = 0; value < count; ++value) {
        bool used = false;
        for (int position = 0; position < array.GetSize() && !used; ++position)
            used = position != index && static_cast<long>(array[position]) == value;
        if (!used)
            free.Add(static_cast<unsigned long>(value));
    }
}

}  // namespace DDXValue
