// A stack of 32-bit values on the framework's DWORD array (top = last element),
// and DWORDCompare, the comparator of every sorted id list and enumeration set.
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CDWordStack : public CDWordArray
{
public:
    CDWordStack();
    virtual ~CDWordStack();

    void Push(unsigned long value);
    // The stack must not be empty: callers test GetSize() first.
    unsigned long Pop();
    bool IsEmpty() const { return GetSize() == 0; }
};

// The 32-bit difference a - b read as a signed number, not a three-way comparison:
// the sets and sorted lists keep only values where this order holds (ids and
// enumeration values far below 2^31 apart).
TOLBAK_API int DWORDCompare(unsigned long a, unsigned long b);
