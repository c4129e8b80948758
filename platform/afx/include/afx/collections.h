// Collections: the templates (CArray, CList, CMap and their typed-pointer wrappers,
// with the element helpers) and the ready-made arrays, lists and maps built on them.
#pragma once
#include "afx/coll_helpers.h"
#include "afx/coll_array.h"
#include "afx/coll_list.h"
#include "afx/coll_map.h"

// ---- arrays ----

class AFX_API CByteArray : public CArray<BYTE, BYTE>
{
    // DECLARE_SERIAL lets an archive create the object while loading through a CObject pointer. It
    // needs a matching IMPLEMENT_SERIAL in one source file.
    DECLARE_SERIAL(CByteArray)
};

class AFX_API CWordArray : public CArray<WORD, WORD>
{
    DECLARE_SERIAL(CWordArray)
};

class AFX_API CDWordArray : public CArray<DWORD, DWORD>
{
    DECLARE_SERIAL(CDWordArray)
};

class AFX_API CUIntArray : public CArray<UINT, UINT>
{
    // DECLARE_DYNAMIC provides run-time type information only, so an archive cannot create this
    // class by itself.
    DECLARE_DYNAMIC(CUIntArray)
};

// Serialised as WriteCount and the strings.
class AFX_API CStringArray : public CArray<CString, const CString&>
{
    DECLARE_SERIAL(CStringArray)
public:
    // The LPCSTR overloads build a temporary CString that lives until the call returns; the
    // CString overloads pass their argument straight on.
    int Add(LPCSTR newElement) { return CArray::Add(CString(newElement)); }
    int Add(const CString& newElement) { return CArray::Add(newElement); }
    void SetAt(int nIndex, LPCSTR newElement) { CArray::SetAt(nIndex, CString(newElement)); }
    void SetAt(int nIndex, const CString& newElement) { CArray::SetAt(nIndex, newElement); }
    void SetAtGrow(int nIndex, LPCSTR newElement) { CArray::SetAtGrow(nIndex, CString(newElement)); }
    void SetAtGrow(int nIndex, const CString& newElement) { CArray::SetAtGrow(nIndex, newElement); }
    void InsertAt(int nIndex, LPCSTR newElement, int nCount = 1)
    {
        CArray::InsertAt(nIndex, CString(newElement), nCount);
    }
    void InsertAt(int nIndex, const CString& newElement, int nCount = 1)
    {
        CArray::InsertAt(nIndex, newElement, nCount);
    }
    // Declaring InsertAt in this class hides all the base versions, so the one taking an array has
    // to be repeated here.
    void InsertAt(int nStartIndex, CStringArray* pNewArray) { CArray::InsertAt(nStartIndex, pNewArray); }
};

// Pointers are not serialised.
class AFX_API CPtrArray : public CArray<void*, void*>
{
    DECLARE_DYNAMIC(CPtrArray)
};

class AFX_API CObArray : public CArray<CObject*, CObject*>
{
    DECLARE_DYNAMIC(CObArray)
};

// ---- lists ----

class AFX_API CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
public:
    // The default argument also makes this the default constructor. The list never deletes what
    // its pointers refer to.
    explicit CPtrList(int nBlockSize = 10) : CList(nBlockSize) {}
};

class AFX_API CObList : public CList<CObject*, CObject*>
{
    DECLARE_DYNAMIC(CObList)
public:
    // As in CPtrList, removing an element drops the pointer and leaves the CObject alive for its
    // owner to delete.
    explicit CObList(int nBlockSize = 10) : CList(nBlockSize) {}
};

class AFX_API CStringList : public CList<CString, const CString&>
{
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(int nBlockSize = 10) : CList(nBlockSize) {}
    POSITION AddHead(LPCSTR newElement) { return CList::AddHead(CString(newElement)); }
    POSITION AddHead(const CString& newElement) { return CList::AddHead(newElement); }
    // Repeated because the overloads above hide the base version that takes a list.
    void AddHead(CStringList* pNewList) { CList::AddHead(pNewList); }
    POSITION AddTail(LPCSTR newElement) { return CList::AddTail(CString(newElement)); }
    POSITION AddTail(const CString& newElement) { return CList::AddTail(newElement); }
    void AddTail(CStringList* pNewList) { CList::AddTail(pNewList); }
    POSITION Find(LPCSTR searchValue, POSITION startAfter = NULL) const
    {
        // Matches by comparing CString values, not addresses, so the text is wrapped in a
        // temporary first.
        return CList::Find(CString(searchValue), startAfter);
    }
};

// ---- maps ----

class AFX_API CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    // Keys are compared as addresses. With 17 buckets, 0x1000 hashes to 0x100, which is 256, and
    // lands in bucket 1.
    explicit CMapPtrToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class AFX_API CMapWordToPtr : public CMap<WORD, WORD, void*, void*>
{
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    // The hash drops the low four bits, so the keys 96 to 111 all share bucket 6 in a default
    // table.
    explicit CMapWordToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class AFX_API CMapStringToPtr : public CMap<CString, LPCSTR, void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    // Keys are passed as LPCSTR but stored as CString, and HashKey<LPCSTR> hashes the characters,
    // so equal texts at different addresses find the same entry. For "ab" the hash is 97 * 33 + 98
    // = 3299, bucket 1 of 17.
    explicit CMapStringToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
};

class AFX_API CMapStringToString : public CMap<CString, LPCSTR, CString, LPCSTR>
{
    DECLARE_SERIAL(CMapStringToString)
public:
    // Keys and values are both held as CString, so Serialize writes each through the CString form
    // of SerializeElements.
    explicit CMapStringToString(int nBlockSize = 10) : CMap(nBlockSize) {}
};
