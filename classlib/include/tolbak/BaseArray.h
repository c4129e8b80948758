// CBaseArray: the framework's CArray with the library's array interface as second
// base, sorted insertion and search, and conversion to a SAFEARRAY variant.
#pragma once
#include "tolbak/StdArrayInterface.h"

template<class TYPE, class ARG_TYPE>
class CBaseArray : public CArray<TYPE, ARG_TYPE>, public CStdArrayInterface<TYPE, ARG_TYPE>
{
    typedef CArray<TYPE, ARG_TYPE> Framework;

public:
    typedef int (*PFN_DWORD_COMPARE)(DWORD a, DWORD b);

    CBaseArray() {}
    CBaseArray(const CBaseArray& other) : Framework() { Framework::Copy(other); }
    CBaseArray& operator=(const CBaseArray& other)
    {
        if (this != &other)
            Framework::Copy(other);
        return *this;
    }
    virtual ~CBaseArray() {}

    void SetAt(int index, ARG_TYPE value) override { this->m_pData[index] = value; }
    int GetSize() const override { return (int)this->m_nSize; }
    TYPE* ElementAt(int index) override { return &this->m_pData[index]; }
    const TYPE* ElementAt(int index) const { return &this->m_pData[index]; }
    int Add(ARG_TYPE value) override { return (int)Framework::Add(value); }

    // Unlike the framework's RemoveAll, this keeps the element block for reuse.
    void RemoveAll() override { RemoveAll(false); }

    // true frees the block (size and capacity 0); false keeps it.
    void RemoveAll(bool freeMemory)
    {
        if (freeMemory)
        {
            Framework::RemoveAll();
            return;
        }
        if (this->m_nSize > 0)
            DestructElements<TYPE>(this->m_pData, (int)this->m_nSize);
        this->m_nSize = 0;
    }

    // Binary search in an array kept in descending order under the comparator.
    // True with the index of an equal element; false with the last probed index
    // (0 for an empty array). The empty-range test comes before any comparison.
    bool FindSorted(ARG_TYPE value, PFN_DWORD_COMPARE pfnCompare, int* pIndex) const
    {
        int lo = 0, hi = GetSize() - 1, mid = 0;
        while (lo <= hi)
        {
            mid = (lo + hi) / 2;
            const int r = pfnCompare((DWORD)this->m_pData[mid], (DWORD)value);
            if (r == 0)
            {
                if (pIndex)
                    *pIndex = mid;
                return true;
            }
            if (r < 0)
                hi = mid - 1;
            else
                lo = mid + 1;
        }
        if (pIndex)
            *pIndex = mid;
        return false;
    }

    // Inserts behind every element that compares greater than the value and in front
    // of every element that compares equal or less (so in front of an equal one).
    void InsertSorted(ARG_TYPE value, PFN_DWORD_COMPARE pfnCompare)
    {
        int index = 0;
        FindSorted(value, pfnCompare, &index);
        const int size = GetSize();
        while (index < size && pfnCompare((DWORD)value, (DWORD)this->m_pData[index]) <= 0)
            ++index;
        if (index >= size)
            index = size - 1;
        while (index >= 0 && pfnCompare((DWORD)value, (DWORD)this->m_pData[index]) >= 0)
            --index;
        const int position = index + 1;
        if (position >= size)
            Framework::Add(value);
        else
            Framework::InsertAt(position, value);
    }

    // A one-dimensional SAFEARRAY (lower bound 0) of all elements, in a VT_ARRAY | vt variant.
    COleVariant CreateSafeArray(VARTYPE vt)
    {
        SAFEARRAY* array = SafeArrayCreateVector(vt, 0, (ULONG)GetSize());
        if (!array)
            AfxThrowMemoryException();
        for (LONG i = 0; i < (LONG)GetSize(); ++i)
            SafeArrayPutElement(array, &i, &this->m_pData[i]);
        VARIANT holder;
        VariantInit(&holder);
        V_VT(&holder) = (VARTYPE)(VT_ARRAY | vt);
        V_ARRAY(&holder) = array;
        COleVariant result(holder);
        VariantClear(&holder);
        return result;
    }
};
