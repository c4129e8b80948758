/*
 * Holds 32-bit values, with search and removal by value and conversion from and to a SAFEARRAY in
 * a VARIANT. Reading in accepts one-dimensional arrays of 32-bit integers. Writing out makes a
 * zero-based VT_I4 vector, a form that reading in accepts.
 */
#include "tolbak/DWArray.h"

CDWArray::CDWArray() {}
CDWArray::CDWArray(const CDWArray& other) : CBaseArray<unsigned long, unsigned long>(other) {}
CDWArray::~CDWArray() {}

CDWArray& CDWArray::operator=(const CDWArray& other)
{
    CBaseArray<unsigned long, unsigned long>::operator=(other);
    return *this;
}

void CDWArray::Copy(const CDWArray& other)
{
    CBaseArray<unsigned long, unsigned long>::operator=(other);
}

bool CDWArray::HasItem(unsigned long value) const
{
    return FindItem(value) >= 0;
}

int CDWArray::FindItem(unsigned long value) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (*ElementAt(i) == value)
            return i;
    return -1;
}

// Removes the first match; later duplicates stay.
void CDWArray::RemoveItem(unsigned long value)
{
    const int index = FindItem(value);
    if (index >= 0)
        RemoveAt(index);
}

// 32-bit integer element types that read back as unsigned long.
static bool IsDWordElementType(VARTYPE vt)
{
    return vt == VT_I4 || vt == VT_UI4 || vt == VT_INT || vt == VT_UINT;
}

bool CDWArray::Copy(VARIANT* v)
{
    // Clearing comes before the checks, so a false result leaves the array empty.
    RemoveAll(false);
    if (!v || !(V_VT(v) & VT_ARRAY) || (V_VT(v) & VT_BYREF) || !IsDWordElementType(V_VT(v) & VT_TYPEMASK))
        return false;
    SAFEARRAY* array = V_ARRAY(v);
    if (!array || SafeArrayGetDim(array) != 1 || SafeArrayGetElemsize(array) != sizeof(DWORD))
        return false;
    VARTYPE stored = VT_EMPTY;
    // The array's own element type is checked besides the VARIANT's tag; if it has none recorded,
    // the tag and element size decide.
    if (SUCCEEDED(SafeArrayGetVartype(array, &stored)) && !IsDWordElementType(stored))
        return false;
    LONG lower = 0, upper = -1;
    if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper)))
        return false;
    // Both bounds are inclusive: 1 and 3 give three elements. An empty array has upper below lower
    // and skips the loop.
    for (LONG i = lower; i <= upper; ++i)
    {
        DWORD value = 0;
        SafeArrayGetElement(array, &i, &value);
        Add(value);
    }
    return true;
}

bool CDWArray::CreateSafeArray(VARIANT* v)
{
    // VariantClear releases what v holds, so v must already be initialised.
    VariantClear(v);
    V_VT(v) = VT_ARRAY | VT_I4;
    V_ARRAY(v) = SafeArrayCreateVector(VT_I4, 0, (ULONG)GetSize());
    if (!V_ARRAY(v))
        return false;
    for (LONG i = 0; i < (LONG)GetSize(); ++i)
        SafeArrayPutElement(V_ARRAY(v), &i, ElementAt((int)i));
    return true;
}
