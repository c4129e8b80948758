// The rows of one demonstration configuration item with its id and data types.
#pragma once
#include "CreateItemRow.h"

#include <PbxTypes.h>

class CStringDataSource;
class CMsgPbxIUsrIImportRowArray;

namespace _MsgTransHdlVirtualConfigurationItem {

class CCreateItemRowArray : public CArray<CCreateItemRow, CCreateItemRow> {
public:
    CCreateItemRowArray();
    // Copies every row from `first` up to, not including, the end marker.
    CCreateItemRowArray(CTI_CFG_ID item, CTI_CFG_DATA_TYPE rowType, CTI_CFG_DATA_TYPE columnType,
                        CTI_CFG_DATA_TYPE valueType, const CCreateItemRow* first);
    CCreateItemRowArray(const CCreateItemRowArray& other);
    CCreateItemRowArray& operator=(const CCreateItemRowArray& other);
    virtual ~CCreateItemRowArray();

    // Fills `rows` (expected empty) with the header and one import row per row, in
    // order; text-list rows take their texts from `texts`.
    void BuildImportRows(CMsgPbxIUsrIImportRowArray& rows, CStringDataSource* texts) const;

    CTI_CFG_ID m_item;
    CTI_CFG_DATA_TYPE m_rowType;
    CTI_CFG_DATA_TYPE m_columnType;
    CTI_CFG_DATA_TYPE m_valueType;
};

} // namespace _MsgTransHdlVirtualConfigurationItem
