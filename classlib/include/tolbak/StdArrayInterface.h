// The abstract array interface: code that knows only the element type can fill,
// read, empty and sort any of the library's arrays through it.
#pragma once
#include "tolbak/QuickSort.h"

template<class TYPE, class ARG_TYPE>
class CStdArrayInterface
{
public:
    // > 0: a belongs after b; 0 or less: the pair is in order.
    typedef int (*PFN_COMPARE)(TYPE* a, TYPE* b);
    typedef DWORD (*PFN_KEY)(CStdArrayInterface* array, int index);
    typedef int (*PFN_KEY_COMPARE)(DWORD keyA, DWORD keyB);
    typedef void (*PFN_SWAP)(TYPE* a, TYPE* b);

    // No bounds check: callers pass indices below the size.
    virtual void SetAt(int index, ARG_TYPE value) = 0;
    virtual int GetSize() const = 0;
    // Address of an element; no bounds check.
    virtual TYPE* ElementAt(int index) = 0;
    virtual int Add(ARG_TYPE value) = 0;

    virtual void Sort(PFN_COMPARE pfnCompare)
    {
        QuickSort(pfnCompare, &CStdArrayInterface::SwapElements);
    }

    virtual void QuickSortByKey(PFN_KEY pfnKey, PFN_KEY_COMPARE pfnCompare, PFN_SWAP pfnSwap)
    {
        TolbakQuickSort(GetSize(),
            [&](int a, int b) { return pfnCompare(pfnKey(this, a), pfnKey(this, b)); },
            [&](int a, int b) { pfnSwap(ElementAt(a), ElementAt(b)); });
    }

    virtual void QuickSort(PFN_COMPARE pfnCompare, PFN_SWAP pfnSwap)
    {
        TolbakQuickSort(GetSize(),
            [&](int a, int b) { return pfnCompare(ElementAt(a), ElementAt(b)); },
            [&](int a, int b) { pfnSwap(ElementAt(a), ElementAt(b)); });
    }

    // Destroys every element and sets the size to 0; the element block is kept.
    virtual void RemoveAll() = 0;

    // The element type's own exchange, through a temporary. It asks of the element
    // only what the framework's arrays ask anyway: construction and assignment.
    static void SwapElements(TYPE* a, TYPE* b)
    {
        TYPE temporary;
        temporary = *a;
        *a = *b;
        *b = temporary;
    }

protected:
    ~CStdArrayInterface() {}
};
