// An exported array of 32-bit values with linear search and SAFEARRAY conversion.
#pragma once
#include "tolbak/BaseArray.h"

class TOLBAK_API CDWArray : public CBaseArray<unsigned long, unsigned long>
{
public:
    CDWArray();
    CDWArray(const CDWArray& other);
    virtual ~CDWArray();
    CDWArray& operator=(const CDWArray& other);
    void Copy(const CDWArray& other);

    bool HasItem(unsigned long value) const;
    // First index of the value, or -1.
    int FindItem(unsigned long value) const;
    // Removes the first occurrence; nothing when absent.
    void RemoveItem(unsigned long value);

    // Replaces the contents by the elements of a one-dimensional SAFEARRAY of 32-bit
    // integers. Any other element type, a variant that holds no array, or another
    // number of dimensions is refused with false and leaves the array empty.
    bool Copy(VARIANT* v);
    // Makes the variant a VT_ARRAY | VT_I4 of all elements (lower bound 0). What the
    // variant held before is released first.
    bool CreateSafeArray(VARIANT* v);
    using CBaseArray<unsigned long, unsigned long>::CreateSafeArray;
};
