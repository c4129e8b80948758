// Primitive data types: the fundamental types (240 to 254) and the alias types
// (224 to 228). The count follows from the base type; numbers print in decimal and
// two-valued aliases take their texts from the value-text table.
#pragma once
#include "PbxDataTypeTextMap.h"

class CPbxPrimitiveDataType : public virtual CPbxDataType, public virtual CPbxDataTypeTextMap {
public:
    CPbxPrimitiveDataType();
    CPbxPrimitiveDataType(CTI_CFG_DATA_TYPE id, CTI_CFG_DATA_TYPE base);
    CPbxPrimitiveDataType(const CPbxPrimitiveDataType& other);
    CPbxPrimitiveDataType& operator=(const CPbxPrimitiveDataType& other);

    virtual void Copy(const CPbxPrimitiveDataType& other);

    // The text map's text; never reports failure (a value without a row keeps the
    // caller's text).
    bool Format(const CPbxDataTypeSet* set, CString& text, long value, bool byIndex) const override;
    using CPbxDataTypeTextMap::GetCount;
    int GetCount(const CPbxDataTypeSet* set) const override;
    CPbxDataType* Assign(const CPbxDataType& other) override;
    void Attach(CPbxDataTypeSet* set) override;
};
