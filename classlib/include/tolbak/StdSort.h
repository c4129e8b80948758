// Static sort helpers over plain DWORD arrays.
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CStdSort
{
public:
    CStdSort();
    CStdSort(const CStdSort&);
    CStdSort& operator=(const CStdSort&);
    virtual ~CStdSort();

    // Unsigned three-way comparison: 1, -1 or 0.
    static int DWordCompare(unsigned long a, unsigned long b);

    // The library's quicksort on the values; after each exchange it calls
    // pfnSwapped(user, scan index, pivot index before the exchange) so that a
    // caller can mirror the exchange in parallel data.
    static void QuickSort(CArray<unsigned long, unsigned long>& array,
                          int (*pfnCompare)(unsigned long, unsigned long),
                          void (*pfnSwapped)(void* user, int indexA, int indexB), void* user);

    // Ascending by signed value.
    static void BubbleSort(int* values, int count);
};
