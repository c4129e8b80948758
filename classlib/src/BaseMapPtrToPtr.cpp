/*
 * Counts the entries of a pointer map by walking it, and supplies element hooks for collections
 * that own heap arrays. The hooks work as a pair: construction puts a new array in each slot,
 * destruction frees it and clears the slot. The window counts treat map values as CObject
 * pointers, whereas GetSize_ never looks at them.
 */
#include "tolbak/BaseMapPtrToPtr.h"
#include "tolbak/ArrayElementHooks.h"

CBaseMapPtrToPtr::CBaseMapPtrToPtr() : CMapPtrToPtr(10) {}
CBaseMapPtrToPtr::~CBaseMapPtrToPtr() {}

int CBaseMapPtrToPtr::GetSize_() const
{
    int count = 0;
    void* key;
    void* value;
    for (POSITION position = GetStartPosition(); position;)
    {
        GetNextAssoc(position, key, value);
        ++count;
    }
    return count;
}

int CBaseMapPtrToPtr::GetWndVisibleCount() const
{
    return GetWndVisibleCountExcept(NULL);
}

int CBaseMapPtrToPtr::GetWndVisibleCountExcept(CWnd* except) const
{
    int count = 0;
    void* key;
    void* value;
    for (POSITION position = GetStartPosition(); position;)
    {
        GetNextAssoc(position, key, value);
        CObject* object = (CObject*)value;
        // IsKindOf asks the object for its runtime class, so the null test must come first and
        // other values must point to live CObjects.
        if (!value || value == except || !object->IsKindOf(RUNTIME_CLASS(CWnd)))
            continue;
        if (((CWnd*)object)->IsWindowVisible())
            ++count;
    }
    return count;
}

template<> void ConstructElements<CStringPtrArray*>(CStringPtrArray** elements, int count)
{
    for (int i = 0; i < count; ++i)
        elements[i] = new CStringPtrArray;
}

template<> void DestructElements<CStringPtrArray*>(CStringPtrArray** elements, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (!elements[i])
            continue;
        // The array holds plain pointers, so what they point to is deleted before the array
        // itself.
        for (int k = 0; k < elements[i]->GetSize(); ++k)
            delete elements[i]->GetAt(k);
        delete elements[i];
        elements[i] = NULL;
    }
}

template<> void ConstructElements<CULongBaseArray*>(CULongBaseArray** elements, int count)
{
    for (int i = 0; i < count; ++i)
        elements[i] = new CULongBaseArray;
}

template<> void DestructElements<CULongBaseArray*>(CULongBaseArray** elements, int count)
{
    for (int i = 0; i < count; ++i)
    {
        delete elements[i];
        elements[i] = NULL;
    }
}
