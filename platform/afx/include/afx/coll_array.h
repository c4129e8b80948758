// CArray: a dynamic array of TYPE, passed in as ARG_TYPE.
//
// The block is m_pData with m_nSize elements in use and room for m_nMaxSize; other code
// reads these members directly, so their names and meanings are fixed. When the room is
// short the array grows to the old room + m_nGrowBy, or with m_nGrowBy 0 to the old room
// + m_nSize/8 clamped to 4..1024, never below the size asked for; the first block is
// exactly the size asked for. Elements are moved bitwise when the block is reallocated,
// and copied with operator= otherwise. An allocation failure throws CMemoryException
// and leaves the array as it was.
#pragma once
#include "afx/coll_helpers.h"
#include <limits.h>
#include <type_traits>

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject
{
public:
    CArray() : m_pData(NULL), m_nSize(0), m_nMaxSize(0), m_nGrowBy(0) {}
    virtual ~CArray()
    {
        DestructElements(m_pData, m_nSize);
        delete[] (BYTE*)m_pData;
    }

    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nSize; }
    int GetUpperBound() const { return m_nSize - 1; }
    BOOL IsEmpty() const { return m_nSize == 0; }

    // nGrowBy -1 keeps the current grow-by.
    void SetSize(int nNewSize, int nGrowBy = -1);
    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(int nIndex) const { return m_pData[nIndex]; }
    void SetAt(int nIndex, ARG_TYPE newElement) { m_pData[nIndex] = newElement; }
    TYPE& ElementAt(int nIndex) { return m_pData[nIndex]; }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }
    const TYPE& operator[](int nIndex) const { return m_pData[nIndex]; }
    TYPE& operator[](int nIndex) { return m_pData[nIndex]; }

    void SetAtGrow(int nIndex, ARG_TYPE newElement);
    int Add(ARG_TYPE newElement)
    {
        int nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    int Append(const CArray& src);
    void Copy(const CArray& src);

    void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1);
    void InsertAt(int nStartIndex, CArray* pNewArray);
    void RemoveAt(int nIndex, int nCount = 1);

    virtual void Serialize(CArchive& ar);

    TYPE* m_pData;
    int m_nSize;
    int m_nMaxSize;
    int m_nGrowBy;

protected:
    // When an argument passed by reference lies inside the array, its index; else -1.
    // Growing may move the block, so such an argument is read back by index.
    int IndexOfArgument(const void* pArg) const
    {
        if (!std::is_reference<ARG_TYPE>::value || m_pData == NULL)
            return -1;
        const BYTE* p = (const BYTE*)pArg;
        const BYTE* first = (const BYTE*)m_pData;
        if (p < first || p >= (const BYTE*)(m_pData + m_nSize))
            return -1;
        return (int)((p - first) / sizeof(TYPE));
    }

    // Constructs new elements in a fresh block; if construction throws, the block is freed
    // and the array keeps its old one.
    static void ConstructInBlock(TYPE* block, TYPE* first, int nCount)
    {
        try {
            ConstructElements(first, nCount);
        } catch (...) {
            delete[] (BYTE*)block;
            throw;
        }
    }

    static TYPE* AllocateBlock(int nElements)
    {
        if (nElements < 0 || (size_t)nElements > (size_t)INT_MAX / sizeof(TYPE))
            AfxThrowMemoryException();
        BYTE* block = new (std::nothrow) BYTE[(size_t)nElements * sizeof(TYPE)];
        if (block == NULL)
            AfxThrowMemoryException();
        return (TYPE*)block;
    }
};

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::SetSize(int nNewSize, int nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;

    if (nNewSize == 0) {
        DestructElements(m_pData, m_nSize);
        delete[] (BYTE*)m_pData;
        m_pData = NULL;
        m_nSize = m_nMaxSize = 0;
    } else if (m_pData == NULL) {
        TYPE* block = AllocateBlock(nNewSize);
        ConstructInBlock(block, block, nNewSize);
        m_pData = block;
        m_nSize = m_nMaxSize = nNewSize;
    } else if (nNewSize <= m_nMaxSize) {
        if (nNewSize > m_nSize)
            ConstructElements(&m_pData[m_nSize], nNewSize - m_nSize);
        else if (nNewSize < m_nSize)
            DestructElements(&m_pData[nNewSize], m_nSize - nNewSize);
        m_nSize = nNewSize;
    } else {
        int grow = m_nGrowBy;
        if (grow == 0) {
            grow = m_nSize / 8;
            grow = grow < 4 ? 4 : (grow > 1024 ? 1024 : grow);
        }
        int newMax = (m_nMaxSize > INT_MAX - grow || nNewSize >= m_nMaxSize + grow) ? nNewSize
                                                                                   : m_nMaxSize + grow;
        TYPE* block = AllocateBlock(newMax);
        memcpy((void*)block, (const void*)m_pData, (size_t)m_nSize * sizeof(TYPE));
        ConstructInBlock(block, &block[m_nSize], nNewSize - m_nSize);
        delete[] (BYTE*)m_pData;
        m_pData = block;
        m_nSize = nNewSize;
        m_nMaxSize = newMax;
    }
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    TYPE* block = NULL;
    if (m_nSize != 0) {
        block = AllocateBlock(m_nSize);
        memcpy((void*)block, (const void*)m_pData, (size_t)m_nSize * sizeof(TYPE));
    }
    delete[] (BYTE*)m_pData;
    m_pData = block;
    m_nMaxSize = m_nSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(int nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    int source = IndexOfArgument(&newElement);
    if (nIndex >= m_nSize)
        SetSize(nIndex + 1, -1);
    if (source >= 0)
        m_pData[nIndex] = m_pData[source];
    else
        m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE> int CArray<TYPE, ARG_TYPE>::Append(const CArray& src)
{
    int nOldSize = m_nSize;
    if (this == &src) {
        SetSize(m_nSize * 2);
        CopyElements(m_pData + nOldSize, m_pData, nOldSize);
    } else {
        SetSize(m_nSize + src.m_nSize);
        CopyElements(m_pData + nOldSize, src.m_pData, src.m_nSize);
    }
    return nOldSize;
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src)
{
    if (this == &src)
        return;
    SetSize(src.m_nSize);
    CopyElements(m_pData, src.m_pData, src.m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int nIndex, ARG_TYPE newElement, int nCount)
{
    if (nIndex < 0 || nCount <= 0)
        return;
    int source = IndexOfArgument(&newElement);
    if (nIndex >= m_nSize) {
        SetSize(nIndex + nCount, -1);
    } else {
        int nOldSize = m_nSize;
        SetSize(m_nSize + nCount, -1);
        // The new tail slots were constructed by SetSize; the moved elements take them over.
        DestructElements(&m_pData[nOldSize], nCount);
        memmove((void*)&m_pData[nIndex + nCount], (const void*)&m_pData[nIndex],
                (size_t)(nOldSize - nIndex) * sizeof(TYPE));
        ConstructElements(&m_pData[nIndex], nCount);
        if (source >= nIndex)
            source += nCount;
    }
    for (int i = nIndex; i < nIndex + nCount; ++i) {
        if (source >= 0)
            m_pData[i] = m_pData[source];
        else
            m_pData[i] = newElement;
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(int nStartIndex, CArray* pNewArray)
{
    if (pNewArray == NULL || pNewArray->GetSize() == 0)
        return;
    if (pNewArray == this) {
        CArray copy;
        copy.Copy(*this);
        InsertAt(nStartIndex, &copy);
        return;
    }
    InsertAt(nStartIndex, pNewArray->GetAt(0), pNewArray->GetSize());
    for (int i = 0; i < pNewArray->GetSize(); i++)
        SetAt(nStartIndex + i, pNewArray->GetAt(i));
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::RemoveAt(int nIndex, int nCount)
{
    if (nIndex < 0 || nCount <= 0 || nIndex >= m_nSize)
        return;
    if (nCount > m_nSize - nIndex)
        nCount = m_nSize - nIndex;
    int nMoveCount = m_nSize - (nIndex + nCount);
    DestructElements(&m_pData[nIndex], nCount);
    if (nMoveCount)
        memmove((void*)&m_pData[nIndex], (const void*)&m_pData[nIndex + nCount],
                (size_t)nMoveCount * sizeof(TYPE));
    m_nSize -= nCount;
}

template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD)m_nSize);
    } else {
        DWORD count = ar.ReadCount();
        if (count > (DWORD)INT_MAX)
            AfxThrowArchiveException(CArchiveException::badIndex);
        SetSize((int)count, -1);
    }
    SerializeElements(ar, m_pData, m_nSize);
}

// An array of pointers typed as TYPE over a pointer-array class (CPtrArray, CObArray).
template <class BASE_CLASS, class TYPE> class CTypedPtrArray : public BASE_CLASS
{
public:
    TYPE GetAt(int nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
    TYPE& ElementAt(int nIndex) { return (TYPE&)BASE_CLASS::ElementAt(nIndex); }
    void SetAt(int nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(int nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    int Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    int Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(int nIndex, TYPE newElement, int nCount = 1)
    {
        BASE_CLASS::InsertAt(nIndex, newElement, nCount);
    }
    void InsertAt(int nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
    TYPE operator[](int nIndex) const { return (TYPE)BASE_CLASS::operator[](nIndex); }
    TYPE& operator[](int nIndex) { return (TYPE&)BASE_CLASS::operator[](nIndex); }
};
