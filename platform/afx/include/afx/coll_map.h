// CMap: a hash table from KEY (passed as ARG_KEY) to VALUE (passed as ARG_VALUE).
//
// The bucket of a key is HashKey<ARG_KEY>(key) modulo the table size (17 unless
// InitHashTable says otherwise); the table is allocated on the first insert. A new
// association goes to the head of its bucket's chain. Iteration (GetStartPosition,
// GetNextAssoc) walks the buckets in ascending order and each chain from its head, so
// within a bucket the newest association comes first. Callers rely on this order.
#pragma once
#include "afx/coll_helpers.h"

// Hashes a key to a bucket and compares keys along that bucket's chain to find, add or remove an
// association. GetAssocAt does the search for Lookup and operator[]; SetAt and loading go through
// operator[], the one place that links an association in. Associations remember their bucket
// number, so the table size may change only while the map is empty. RemoveAll frees the table as
// well but keeps its size, and the next insert allocates it again. CTypedPtrMap adds no state and
// only casts between the base map's pointers and the caller's types.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject
{
protected:
    // nHashValue is already reduced modulo the table size, which lets GetNextAssoc move on to the
    // following bucket without hashing the key again.
    struct CAssoc
    {
        CAssoc* pNext;
        UINT nHashValue; // the bucket index
        KEY key;
        VALUE value;
    };

public:
    // CTypedPtrMap uses these names to declare parameters and temporaries of the wrapped map's own
    // types.
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    explicit CMap(int nBlockSize = 10)
        : m_pHashTable(NULL), m_nHashTableSize(17), m_nCount(0), m_nBlockSize(nBlockSize)
    {
    }
    virtual ~CMap() { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // rValue is left untouched when the key is missing, and nothing is added, unlike operator[].
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nHash;
        CAssoc* assoc = GetAssocAt(key, nHash);
        if (assoc == NULL)
            return FALSE;
        rValue = assoc->value;
        return TRUE;
    }

    // The value of key, added (default-constructed) when the key is new.
    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // Returns a marker rather than a node; the first GetNextAssoc call recognises it and searches
    // for the first used bucket. An empty map gives NULL, so a loop that tests the position never
    // starts.
    POSITION GetStartPosition() const { return m_nCount == 0 ? NULL : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the number of buckets; call it while the map is empty.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

    virtual void Serialize(CArchive& ar);

protected:
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHash) const
    {
        // Computed even when there is no table yet, because operator[] uses nHash to insert after
        // a failed search. With 17 buckets, the WORD key 100 hashes to 100 >> 4 = 6 and lands in
        // bucket 6. The size is never 0, since InitHashTable refuses that.
        nHash = HashKey<ARG_KEY>(key) % m_nHashTableSize;
        if (m_pHashTable == NULL)
            return NULL;
        for (CAssoc* assoc = m_pHashTable[nHash]; assoc != NULL; assoc = assoc->pNext) {
            if (CompareElements(&assoc->key, &key))
                return assoc;
        }
        return NULL;
    }
    // Neither links nor counts the association; operator[] does both. FreeAssoc, by contrast,
    // lowers the count itself but expects its caller to deal with the chain.
    CAssoc* NewAssoc()
    {
        CAssoc* assoc = (CAssoc*)::operator new(sizeof(CAssoc), std::nothrow);
        if (assoc == NULL)
            AfxThrowMemoryException();
        ConstructElements(&assoc->key, 1);
        ConstructElements(&assoc->value, 1);
        return assoc;
    }
    void FreeAssoc(CAssoc* assoc)
    {
        DestructElements(&assoc->value, 1);
        DestructElements(&assoc->key, 1);
        ::operator delete(assoc);
        m_nCount--;
    }

    CAssoc** m_pHashTable;
    UINT m_nHashTableSize;
    int m_nCount;
    int m_nBlockSize;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT hashSize, BOOL bAllocNow)
{
    if (hashSize == 0)
        AfxThrowInvalidArgException();
    if (m_nCount != 0)
        return; // the associations would land in the wrong buckets
    // An empty map has only empty chains, so freeing the bucket array is enough.
    delete[] m_pHashTable;
    m_pHashTable = NULL;
    if (bAllocNow) {
        m_pHashTable = new (std::nothrow) CAssoc*[hashSize];
        if (m_pHashTable == NULL)
            AfxThrowMemoryException();
        // A NULL bucket marks the end of a chain, so the array must be cleared before anyone walks
        // it.
        memset(m_pHashTable, 0, sizeof(CAssoc*) * hashSize);
    }
    // With bAllocNow FALSE only the size is recorded, and the first insert allocates the table.
    m_nHashTableSize = hashSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key)
{
    UINT nHash;
    CAssoc* assoc = GetAssocAt(key, nHash);
    if (assoc != NULL)
        return assoc->value;
    // The table is created with the size that nHash was computed for, so nHash stays valid.
    if (m_pHashTable == NULL)
        InitHashTable(m_nHashTableSize);
    assoc = NewAssoc();
    assoc->nHashValue = nHash;
    assoc->key = key;
    assoc->pNext = m_pHashTable[nHash];
    m_pHashTable[nHash] = assoc;
    m_nCount++;
    return assoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key)
{
    if (m_pHashTable == NULL)
        return FALSE;
    // link addresses whichever pointer leads to the current association, so the bucket head needs
    // no special case. Removing B from A-B-C writes C into A's pNext; removing A writes B into the
    // bucket.
    CAssoc** link = &m_pHashTable[HashKey<ARG_KEY>(key) % m_nHashTableSize];
    for (CAssoc* assoc = *link; assoc != NULL; link = &assoc->pNext, assoc = assoc->pNext) {
        if (CompareElements(&assoc->key, &key)) {
            *link = assoc->pNext;
            FreeAssoc(assoc);
            return TRUE;
        }
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll()
{
    if (m_pHashTable != NULL) {
        for (UINT bucket = 0; bucket < m_nHashTableSize; bucket++) {
            CAssoc* assoc = m_pHashTable[bucket];
            while (assoc != NULL) {
                // Read before FreeAssoc releases the association that holds it.
                CAssoc* next = assoc->pNext;
                FreeAssoc(assoc);
                assoc = next;
            }
        }
        delete[] m_pHashTable;
        m_pHashTable = NULL;
    }
    m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey,
                                                        VALUE& rValue) const
{
    CAssoc* current = (CAssoc*)rNextPosition;
    // The marker is not a real address and must be replaced by the first association before
    // anything is read through it.
    if (current == (CAssoc*)BEFORE_START_POSITION) {
        current = NULL;
        for (UINT bucket = 0; bucket < m_nHashTableSize && current == NULL; bucket++)
            current = m_pHashTable[bucket];
    }
    // The successor is found now, so the caller may remove the returned key and continue. If the
    // chain has ended, the search resumes at the next bucket: from bucket 6 it tries 7, 8 and so
    // on up to the last, and leaves NULL when all are empty.
    CAssoc* next = current->pNext;
    for (UINT bucket = current->nHashValue + 1; next == NULL && bucket < m_nHashTableSize; bucket++)
        next = m_pHashTable[bucket];
    rNextPosition = (POSITION)next;
    rKey = current->key;
    rValue = current->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD)m_nCount);
        // An empty map may have no table to walk.
        if (m_nCount == 0)
            return;
        for (UINT bucket = 0; bucket < m_nHashTableSize; bucket++) {
            for (CAssoc* assoc = m_pHashTable[bucket]; assoc != NULL; assoc = assoc->pNext) {
                SerializeElements(ar, &assoc->key, 1);
                SerializeElements(ar, &assoc->value, 1);
            }
        }
        return;
    }
    // Pairs are merged into the current contents, and a key that already exists gets the loaded
    // value. The bucket count is not stored, so this map's own table size decides where keys land.
    for (DWORD count = ar.ReadCount(); count > 0; count--) {
        // Declared inside the loop so that each pair is read into fresh objects; SetAt then
        // assigns them into the map.
        KEY newKey[1];
        VALUE newValue[1];
        SerializeElements(ar, newKey, 1);
        SerializeElements(ar, newValue, 1);
        SetAt(newKey[0], newValue[0]);
    }
}

// A map whose values (or keys and values) are pointers typed as the caller's types,
// over a pointer-map class (CMapPtrToPtr, CMapStringToPtr, CMapWordToPtr).
template <class BASE_CLASS, class KEY, class VALUE> class CTypedPtrMap : public BASE_CLASS
{
public:
    explicit CTypedPtrMap(int nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& rValue) const
    {
        // The base map needs a variable of its own value type to fill; rValue is written only when
        // the key is found.
        typename BASE_CLASS::BASE_VALUE value;
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = (VALUE)value;
        return TRUE;
    }
    // The cast gives access to the stored pointer itself, so VALUE must be a pointer type of the
    // same size. A new key starts with a NULL pointer.
    VALUE& operator[](typename BASE_CLASS::BASE_ARG_KEY key) { return (VALUE&)BASE_CLASS::operator[](key); }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        typename BASE_CLASS::BASE_KEY key;
        typename BASE_CLASS::BASE_VALUE value;
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = (KEY)key;
        rValue = (VALUE)value;
    }
};
