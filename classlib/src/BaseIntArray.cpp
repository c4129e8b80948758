/*
 * Builds integer arrays from one value, a value followed by another array, or a counted argument
 * list, and leaves storage and copying to the CBaseArray base.
 */
#include "tolbak/BaseIntArray.h"
#include <stdarg.h>

CBaseIntArray::CBaseIntArray() {}

CBaseIntArray::CBaseIntArray(const CBaseIntArray& other) : CBaseArray<int, int>(other) {}

CBaseIntArray::CBaseIntArray(const CBaseArray<int, int>& other) : CBaseArray<int, int>(other) {}

CBaseIntArray::CBaseIntArray(int value)
{
    Add(value);
}

CBaseIntArray::CBaseIntArray(int value, const CBaseArray<int, int>& rest)
{
    Add(value);
    for (int i = 0; i < rest.GetSize(); ++i)
        Add(*rest.ElementAt(i));
}

// count includes first, so (3, 7, 8, 9) adds 7 and then reads two more ints; a count below 1
// leaves the array empty.
CBaseIntArray::CBaseIntArray(int count, int first, ...)
{
    if (count < 1)
        return;
    Add(first);
    va_list args;
    va_start(args, first);
    for (int i = 1; i < count; ++i)
        Add(va_arg(args, int));
    va_end(args);
}

CBaseIntArray::~CBaseIntArray() {}

CBaseIntArray& CBaseIntArray::operator=(const CBaseIntArray& other)
{
    CBaseArray<int, int>::operator=(other);
    return *this;
}
