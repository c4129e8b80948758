// Hybrid data types (ids 128 to 134): member types joined one after the other into
// one value range; value 0 is the first member's first value.
#pragma once
#include "PbxDataType.h"
#include "PbxDataTypeIdArray.h"

class CPbxHybridDataType : public CPbxDataType {
public:
    CPbxHybridDataType();
    CPbxHybridDataType(CTI_CFG_DATA_TYPE id, const CPbxDataTypeIdArray& members, bool option);
    CPbxHybridDataType(const CPbxHybridDataType& other);
    CPbxHybridDataType& operator=(const CPbxHybridDataType& other);

    virtual void Copy(const CPbxHybridDataType& other);

    void AddMemberType(CTI_CFG_DATA_TYPE member) { m_members.Add(member); }
    void RemoveAllMemberTypes() { m_members.RemoveAll(); }
    void SetOption(bool option) { m_option = option; }
    bool GetOption() const { return m_option; }
    const CPbxDataTypeIdArray& GetMemberTypes() const { return m_members; }

    CTI_CFG_DATA_TYPE GetValueType(const CPbxDataTypeSet* set, long value, bool byIndex) const override;
    bool Format(const CPbxDataTypeSet* set, CString& text, long value, bool byIndex) const override;
    int GetCount(const CPbxDataTypeSet* set) const override;
    long ValueToIndex(const CPbxDataTypeSet* set, long value) const override;
    long IndexToValue(const CPbxDataTypeSet* set, long index) const override;
    CPbxDataType* Assign(const CPbxDataType& other) override;
    void Serialize(CArchive& ar) override;

    // The answer of the index maps when no member covers the value or index.
    static constexpr long kNotCovered = 255;

private:
    struct CMemberRange {
        const CPbxDataType* type;
        long firstValue;
        long firstIndex;
        long count;
        long indexCount;
    };
    // The member whose value range (byIndex false) or index range holds the number.
    bool FindMember(const CPbxDataTypeSet* set, long number, bool byIndex, CMemberRange& found) const;

    CPbxDataTypeIdArray m_members;
    bool m_option;
};
