/*
 * Sorts unsigned long arrays with a comparison chosen by the caller, and int arrays in place in
 * ascending order.
 */
#include "tolbak/StdSort.h"
#include "tolbak/QuickSort.h"

CStdSort::CStdSort() {}
CStdSort::CStdSort(const CStdSort&) {}
CStdSort& CStdSort::operator=(const CStdSort&) { return *this; }
CStdSort::~CStdSort() {}

int CStdSort::DWordCompare(unsigned long a, unsigned long b)
{
    // A plain subtraction would not do: in 32 bits 0 - 3000000000 wraps to 1294967296, a positive
    // result for a smaller a.
    return a > b ? 1 : (a < b ? -1 : 0);
}

void CStdSort::QuickSort(CArray<unsigned long, unsigned long>& array,
                         int (*pfnCompare)(unsigned long, unsigned long),
                         void (*pfnSwapped)(void* user, int indexA, int indexB), void* user)
{
    TolbakQuickSort((int)array.GetSize(),
        [&](int a, int b) { return pfnCompare(array[a], array[b]); },
        [&](int scan, int pivot) {
            const unsigned long value = array[scan];
            array[scan] = array[pivot];
            array[pivot] = value;
            // Called after the exchange, so that the caller can move data held in parallel under
            // the same two indices.
            if (pfnSwapped)
                pfnSwapped(user, scan, pivot);
        });
}

void CStdSort::BubbleSort(int* values, int count)
{
    // After pass k, values[k] holds the smallest of the values from k on.
    for (int k = 0; k + 1 < count; ++k)
        for (int m = k + 1; m < count; ++m)
            if (values[m] < values[k])
            {
                const int value = values[k];
                values[k] = values[m];
                values[m] = value;
            }
}
