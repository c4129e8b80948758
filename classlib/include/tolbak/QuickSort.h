// The library's one quicksort. It keeps its pending sub-ranges on two heap stacks
// instead of recursing, so deep partitions cannot exhaust the thread's stack.
//
// compare(a, b) > 0 means that the element at index a belongs after the one at b.
// swap(scanIndex, pivotIndex) exchanges two elements; the pivot then stands at scanIndex.
// The sort is not stable; elements equal to the pivot are never exchanged with it.
#pragma once
#include "tolbak/DWordStack.h"

template<class Compare, class Swap>
void TolbakQuickSort(int size, Compare compare, Swap swap)
{
    if (size < 2)
        return;
    CDWordStack lows, highs;
    lows.Push(0);
    highs.Push((unsigned long)(size - 1));
    while (!lows.IsEmpty())
    {
        const int lo = (int)lows.Pop();
        const int hi = (int)highs.Pop();
        int pivot = lo, left = lo, right = hi;
        for (;;)
        {
            // Right scan: move the pivot right past every element smaller than it.
            while (right != pivot && compare(pivot, right) <= 0)
                --right;
            if (right == pivot)
                break;
            swap(right, pivot);
            pivot = right;
            // Left scan: move the pivot left past every element greater than it.
            while (left != pivot && compare(left, pivot) <= 0)
                ++left;
            if (left == pivot)
                break;
            swap(left, pivot);
            pivot = left;
        }
        if (lo < pivot - 1)
        {
            lows.Push((unsigned long)lo);
            highs.Push((unsigned long)(pivot - 1));
        }
        if (pivot + 1 < hi)
        {
            lows.Push((unsigned long)(pivot + 1));
            highs.Push((unsigned long)hi);
        }
    }
}
