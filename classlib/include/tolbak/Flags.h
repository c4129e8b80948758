// CFlags: a set of enumeration values held once each, in descending order under
// DWORDCompare, with ordered insertion and membership by binary search.
// CFlagsDB adds a name and a store to which the set can be saved as named values.
#pragma once
#include "tolbak/BaseArray.h"
#include "tolbak/DWordStack.h"

template<class ENUM>
class CFlags
{
public:
    typedef CBaseArray<unsigned long, unsigned long> CValues;

    CFlags() {}
    CFlags(const CFlags& other) : m_arValues(other.m_arValues) {}
    CFlags& operator=(const CFlags& other)
    {
        m_arValues = other.m_arValues;
        return *this;
    }
    virtual ~CFlags() {}

    // Writes the set to a store; a plain set has none.
    virtual void Save(void* /*argument*/ = NULL) {}

    // Adds the value unless it is already a member.
    void Add(ENUM value)
    {
        if (!Has(value))
            m_arValues.InsertSorted((unsigned long)value, &DWORDCompare);
    }

    void Remove(ENUM value)
    {
        int index = 0;
        while (m_arValues.FindSorted((unsigned long)value, &DWORDCompare, &index))
            m_arValues.RemoveAt(index);
    }

    bool Has(ENUM value) const
    {
        int index = 0;
        return m_arValues.FindSorted((unsigned long)value, &DWORDCompare, &index);
    }

    // The members, largest first, for counting and walking.
    const CValues& GetValues() const { return m_arValues; }
    int GetCount() const { return m_arValues.GetSize(); }
    ENUM GetAt(int index) const { return (ENUM)*m_arValues.ElementAt(index); }
    bool IsEmpty() const { return m_arValues.GetSize() == 0; }
    void RemoveAll() { m_arValues.RemoveAll(false); }

protected:
    CValues m_arValues;
};

// The store a CFlagsDB writes to: one named 32-bit value at a time.
class CFlagsStore
{
public:
    virtual ~CFlagsStore() {}
    virtual void WriteValue(const char* key, unsigned long value) = 0;
};

template<class ENUM>
class CFlagsDB : public CFlags<ENUM>
{
public:
    CFlagsDB() : m_pStore(NULL) {}
    CFlagsDB(const CFlagsDB& other)
        : CFlags<ENUM>(other), m_strName(other.m_strName), m_pStore(other.m_pStore) {}
    CFlagsDB& operator=(const CFlagsDB& other)
    {
        CFlags<ENUM>::operator=(other);
        m_strName = other.m_strName;
        m_pStore = other.m_pStore;
        return *this;
    }

    void SetName(const char* name) { m_strName = name; }
    const CString& GetName() const { return m_strName; }
    void SetStore(CFlagsStore* store) { m_pStore = store; }
    CFlagsStore* GetStore() const { return m_pStore; }

    // Writes name.Count, then name[i] for each member in order; nothing without a store.
    void Save(void* /*argument*/ = NULL) override
    {
        if (!m_pStore)
            return;
        CString key;
        key.Format("%s.Count", (const char*)m_strName);
        m_pStore->WriteValue(key, (unsigned long)this->GetCount());
        for (int i = 0; i < this->GetCount(); ++i)
        {
            key.Format("%s[%d]", (const char*)m_strName, i);
            m_pStore->WriteValue(key, *this->m_arValues.ElementAt(i));
        }
    }

protected:
    CString m_strName;
    CFlagsStore* m_pStore;
};
