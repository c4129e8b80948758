// All data types known to the manager, looked up by type id, preferring an
// item-private copy of a type for the item that asks. Elements are copies owned by
// the set; a set is used by one thread at a time.
#pragma once
#include "PbxBasicDataType.h"
#include "PbxPrimitiveDataType.h"
#include "PbxRestrictDataType.h"
#include "PbxHybridDataType.h"
#include "PbxTextSource.h"

class CPbxDataTypeSet {
public:
    struct CKey {
        CTI_CFG_DATA_TYPE type;
        CTI_CFG_ID item;  // 0: the generic type

        CKey() : type(PBX_NO_TYPE), item(0) {}
        CKey(CTI_CFG_DATA_TYPE t, CTI_CFG_ID i) : type(t), item(i) {}
        bool operator==(const CKey& other) const { return type == other.type && item == other.item; }
        // The map hashes a key through this number.
        operator DWORD() const { return (static_cast<DWORD>(type) << 16) | static_cast<DWORD>(item); }
    };

    CPbxDataTypeSet();
    // An empty set followed by Merge(other).
    CPbxDataTypeSet(const CPbxDataTypeSet& other);
    virtual ~CPbxDataTypeSet();
    CPbxDataTypeSet& operator=(const CPbxDataTypeSet&) = delete;

    // Adds the built-in type 241 (a primitive that is its own base).
    bool Init();
    bool IsInitialized() const { return m_initialized; }

    bool AddPrimitive(const CPbxPrimitiveDataType& type);
    bool AddBasic(const CPbxBasicDataType& type);
    bool AddRestrict(const CPbxRestrictDataType& type);
    // Also empties the member list of the object passed in.
    bool AddHybrid(CPbxHybridDataType& type);
    // Adds a copy of any kind; false for an unknown class.
    bool Add(const CPbxDataType& type);
    // Appends one record's values to an existing generic basic type, or builds it.
    bool AddBasicType(CTI_CFG_DATA_TYPE type, CTI_CFG_DATA_TYPE base, const BYTE* data, int length, int count, bool fill);
    bool AddPrimitiveType(CTI_CFG_DATA_TYPE type, CTI_CFG_DATA_TYPE base);

    CPbxDataType* Lookup(const CKey& key) const;
    CPbxDataType* Lookup(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type) const;
    // The item's private type, else the generic one.
    CPbxDataType* Find(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type) const;
    CPbxDataType* Find(CTI_CFG_DATA_TYPE type) const;

    bool Format(CTI_CFG_DATA_TYPE type, CString& text, long value) const;
    bool Format(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, CString& text, long value) const;
    int GetCount(CTI_CFG_DATA_TYPE type) const;

    // Copies or overwrites every generic type of other and attaches it here.
    bool Merge(const CPbxDataTypeSet& other);
    void ResetTextMaps();
    // After a complete download: texts of the connected system's firmware family,
    // then three passes attaching the restricted and hybrid types.
    void BuildItemTypes(IPbxFirmwareFamilies* families);

    int GetPrimitiveCount() const { return static_cast<int>(m_primitive.GetSize()); }
    int GetBasicCount() const { return static_cast<int>(m_basic.GetSize()); }
    int GetRestrictCount() const { return static_cast<int>(m_restrict.GetSize()); }
    int GetHybridCount() const { return static_cast<int>(m_hybrid.GetSize()); }

private:
    void Index(const CKey& key, int position);
    CPbxDataType* ElementOf(CTI_CFG_DATA_TYPE type, int position) const;
    void ResolveTableTexts(CPbxDataTypeTextMap& map, IPbxFirmwareFamilies* families);
    static void ApplyThreeDigitRule(CPbxDataType& type);

    CArray<CPbxPrimitiveDataType, CPbxPrimitiveDataType&> m_primitive;
    CArray<CPbxBasicDataType, CPbxBasicDataType&> m_basic;
    CArray<CPbxRestrictDataType, CPbxRestrictDataType&> m_restrict;
    CArray<CPbxHybridDataType, CPbxHybridDataType&> m_hybrid;
    CMap<CKey, const CKey&, int, int> m_index;
    bool m_initialized;
};
