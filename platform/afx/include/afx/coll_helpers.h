// Element helpers of the collection templates. The templates call them for every
// element operation, so a type can take over construction, destruction, copying,
// serialisation, hashing and comparison by providing its own versions:
//  - ConstructElements, DestructElements, CopyElements, SerializeElements: either an
//    explicit specialisation (template<> void ConstructElements<CMyType>(CMyType*, int))
//    or a plain overload (void ConstructElements(CMyType*, int)) declared before use;
//  - HashKey: an explicit specialisation for the map's ARG_KEY type
//    (template<> UINT HashKey<const CMyKey&>(const CMyKey& key)); the maps call
//    HashKey<ARG_KEY>(key);
//  - CompareElements: an operator== on the key type, or a specialisation.
#pragma once
#include "afx/archive.h"
#include <new>
#include <string.h>

// New elements are zero-filled and then default-constructed.
template <class TYPE> inline void ConstructElements(TYPE* pElements, int nCount)
{
    if (nCount <= 0)
        return;
    memset((void*)pElements, 0, (size_t)nCount * sizeof(TYPE));
    for (; nCount--; pElements++)
        ::new ((void*)pElements) TYPE;
}

template <class TYPE> inline void DestructElements(TYPE* pElements, int nCount)
{
    for (; nCount-- > 0; pElements++)
        pElements->~TYPE();
}

// Copies by assignment, element by element.
template <class TYPE> inline void CopyElements(TYPE* pDest, const TYPE* pSrc, int nCount)
{
    while (nCount-- > 0)
        *pDest++ = *pSrc++;
}

// The default stores the elements' bytes; types with a persistent form specialise it.
template <class TYPE> inline void SerializeElements(CArchive& ar, TYPE* pElements, int nCount)
{
    if (nCount <= 0)
        return;
    UINT bytes = (UINT)((size_t)nCount * sizeof(TYPE));
    if (ar.IsStoring())
        ar.Write((const void*)pElements, bytes);
    else
        ar.EnsureRead((void*)pElements, bytes);
}

// Elements with archive operators of their own, stored one by one in their own form.
template <class TYPE> inline void AfxSerializeEach(CArchive& ar, TYPE* pElements, int nCount)
{
    for (; nCount-- > 0; pElements++) {
        if (ar.IsStoring())
            ar << *pElements;
        else
            ar >> *pElements;
    }
}

template <> inline void SerializeElements<CString>(CArchive& ar, CString* pElements, int nCount)
{
    AfxSerializeEach(ar, pElements, nCount);
}

template <class TYPE, class ARG_TYPE>
inline BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// The default hash: the key's 32-bit value shifted right by four. Keys that convert to
// DWORD (numbers, pointers, structures with an operator DWORD) hash the same way on
// 32-bit and 64-bit builds.
template <class ARG_KEY> inline UINT HashKey(ARG_KEY key)
{
    return ((DWORD)(DWORD_PTR)key) >> 4;
}

// Strings: hash = hash * 33 + character, over the (signed) characters.
inline UINT AfxHashString(LPCSTR key)
{
    UINT nHash = 0;
    if (key != NULL) {
        while (*key)
            nHash = (nHash << 5) + nHash + *key++;
    }
    return nHash;
}
template <> inline UINT HashKey<LPCSTR>(LPCSTR key) { return AfxHashString(key); }
template <> inline UINT HashKey<LPSTR>(LPSTR key) { return AfxHashString(key); }
template <> inline UINT HashKey<CString>(CString key) { return AfxHashString(key); }
template <> inline UINT HashKey<const CString&>(const CString& key) { return AfxHashString(key); }
