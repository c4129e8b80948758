// Restricted data types (ids 144 to 216): a base type less a list of excluded
// values, with index maps so that selection lists show the allowed values without
// gaps, and the option and maximum count that the list editors read.
#pragma once
#include "PbxDataType.h"
#include <tolbak/BaseIntArray.h>

class CPbxRestrictDataType : public CPbxDataType {
public:
    CPbxRestrictDataType();
    CPbxRestrictDataType(CTI_CFG_DATA_TYPE id, CTI_CFG_DATA_TYPE base, int option, int maxCount);
    // Also excludes excludedCount consecutive values from firstExcluded on.
    CPbxRestrictDataType(CTI_CFG_DATA_TYPE id, CTI_CFG_DATA_TYPE base, int option, int maxCount,
                         int firstExcluded, int excludedCount);
    CPbxRestrictDataType(const CPbxRestrictDataType& other);
    CPbxRestrictDataType& operator=(const CPbxRestrictDataType& other);

    virtual void SetMaxCount(int maxCount);
    virtual void SetOption(int option);
    virtual int GetMaxCount() const;
    virtual int GetOption() const;
    virtual void GetExcluded(CBaseIntArray& out) const;
    virtual void AddExcluded(int value);
    // Base fields, maximum count, option, valid count and excluded values; the index
    // maps are rebuilt by the next attach.
    virtual void Copy(const CPbxRestrictDataType& other);

    CTI_CFG_DATA_TYPE GetValueType(const CPbxDataTypeSet* set, long value, bool byIndex) const override;
    bool Format(const CPbxDataTypeSet* set, CString& text, long value, bool byIndex) const override;
    int GetCount(const CPbxDataTypeSet* set) const override;
    long ValueToIndex(const CPbxDataTypeSet* set, long value) const override;
    long IndexToValue(const CPbxDataTypeSet* set, long index) const override;
    int GetIndexCount(const CPbxDataTypeSet* set) const override;
    CPbxDataType* Assign(const CPbxDataType& other) override;
    void Attach(CPbxDataTypeSet* set) override;
    void Serialize(CArchive& ar) override;

    bool IsExcluded(long value) const;
    bool HasExclusions() const { return m_excluded.GetSize() > 0; }
    int GetValidCount() const { return m_validCount; }
    void BuildIndexMaps(const CPbxDataTypeSet* set);

private:
    int m_option;
    int m_maxCount;
    CBaseIntArray m_excluded;
    int m_validCount;
    CBaseIntArray m_valueToIndex;
    CBaseIntArray m_indexToValue;
};
