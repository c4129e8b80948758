/*
 * Holds the rows of one item together with its id and data types, and writes them out as import
 * rows. The list constructor copies rows up to the end marker, and BuildImportRows later stamps
 * the header and asks each row for its served value, so language texts are resolved only at that
 * point.
 */
#include "CreateItemRowArray.h"

#include <ImportExportRows.h>

namespace _MsgTransHdlVirtualConfigurationItem {

CCreateItemRowArray::CCreateItemRowArray()
    : m_item(0), m_rowType(PBX_NO_TYPE), m_columnType(PBX_NO_TYPE), m_valueType(PBX_NO_TYPE)
{
}

CCreateItemRowArray::CCreateItemRowArray(CTI_CFG_ID item, CTI_CFG_DATA_TYPE rowType,
                                         CTI_CFG_DATA_TYPE columnType, CTI_CFG_DATA_TYPE valueType,
                                         const CCreateItemRow* first)
    : m_item(item), m_rowType(rowType), m_columnType(columnType), m_valueType(valueType)
{
    // No length is passed, so the list must be closed by an end marker; a null pointer gives an
    // item without rows.
    for (const CCreateItemRow* row = first; row && !row->IsEnd(); ++row)
        Add(*row);
}

CCreateItemRowArray::CCreateItemRowArray(const CCreateItemRowArray& other)
    : m_item(other.m_item), m_rowType(other.m_rowType), m_columnType(other.m_columnType),
      m_valueType(other.m_valueType)
{
    Copy(other);
}

CCreateItemRowArray& CCreateItemRowArray::operator=(const CCreateItemRowArray& other)
{
    if (this != &other) {
        m_item = other.m_item;
        m_rowType = other.m_rowType;
        m_columnType = other.m_columnType;
        m_valueType = other.m_valueType;
        // Copy resizes this array to the other's size, so no earlier rows remain behind the new
        // ones.
        Copy(other);
    }
    return *this;
}

CCreateItemRowArray::~CCreateItemRowArray() {}

void CCreateItemRowArray::BuildImportRows(CMsgPbxIUsrIImportRowArray& rows, CStringDataSource* texts) const
{
    rows.m_item = m_item;
    rows.m_rowDataType = m_rowType;
    rows.m_columnDataType = m_columnType;
    rows.m_valueDataType = m_valueType;
    rows.m_attribute = 0xFF;
    rows.m_spare1 = 0;
    rows.m_spare2 = 0;
    for (int i = 0; i < GetSize(); ++i) {
        const CCreateItemRow& source = GetData()[i];
        // The casts keep the bit pattern: an index of -1 goes out as 0xFFFFFFFF.
        CMsgPbxIUsrIImportRow row(static_cast<DWORD>(source.m_row), static_cast<DWORD>(source.m_column),
                                  source.GetServedValue(texts));
        rows.Add(row);
    }
}

} // namespace _MsgTransHdlVirtualConfigurationItem
