// A list of data type ids: member types of hybrids, lists of types of the screens.
#pragma once
#include "PbxTypes.h"
#include <tolbak/BaseArray.h>

class CPbxDataTypeIdArray : public CBaseArray<CTI_CFG_DATA_TYPE, CTI_CFG_DATA_TYPE> {
public:
    CPbxDataTypeIdArray() {}
    explicit CPbxDataTypeIdArray(CTI_CFG_DATA_TYPE id) { Add(id); }
    // id, then a's ids, then b's ids.
    CPbxDataTypeIdArray(CTI_CFG_DATA_TYPE id, const CPbxDataTypeIdArray& a, const CPbxDataTypeIdArray& b)
    {
        Add(id);
        AddAll(a);
        AddAll(b);
    }

private:
    void AddAll(const CPbxDataTypeIdArray& ids)
    {
        for (int i = 0; i < ids.GetSize(); ++i)
            Add(ids.GetData()[i]);
    }
};
