// Framework element hooks for arrays that own inner arrays: a new slot gets an empty
// inner array, and destroying a slot deletes it (for string lists, with its strings).
#pragma once
#include "tolbak/BaseArray.h"

typedef CArray<CString*, CString*> CStringPtrArray;
typedef CBaseArray<unsigned long, unsigned long> CULongBaseArray;

template<> TOLBAK_API void ConstructElements<CStringPtrArray*>(CStringPtrArray** elements, int count);
template<> TOLBAK_API void DestructElements<CStringPtrArray*>(CStringPtrArray** elements, int count);
template<> TOLBAK_API void ConstructElements<CULongBaseArray*>(CULongBaseArray** elements, int count);
template<> TOLBAK_API void DestructElements<CULongBaseArray*>(CULongBaseArray** elements, int count);
