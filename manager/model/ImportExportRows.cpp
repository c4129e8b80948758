/*
 * Copies, fills, searches and sorts the lists of cells and read requests that configuration
 * messages are made of. The add helpers build request rows, which GetIds and SortById then work
 * on. Both Find methods scan from the front and compare item, row and column exactly.
 */
#include "ImportExportRows.h"

CMsgPbxIUsrIImportRowArray::CMsgPbxIUsrIImportRowArray()
    : m_item(0), m_rowDataType(PBX_NO_TYPE), m_columnDataType(PBX_NO_TYPE), m_attribute(0xFF), m_spare1(0), m_spare2(0),
      m_valueDataType(PBX_NO_TYPE)
{
}

// Starting from the default constructor sets the spare bytes to 0, as the assignment leaves them
// alone.
CMsgPbxIUsrIImportRowArray::CMsgPbxIUsrIImportRowArray(const CMsgPbxIUsrIImportRowArray& other)
    : CMsgPbxIUsrIImportRowArray()
{
    *this = other;
}

CMsgPbxIUsrIImportRowArray& CMsgPbxIUsrIImportRowArray::operator=(const CMsgPbxIUsrIImportRowArray& other)
{
    if (this == &other)
        return *this;
    m_item = other.m_item;
    m_rowDataType = other.m_rowDataType;
    m_columnDataType = other.m_columnDataType;
    m_valueDataType = other.m_valueDataType;
    m_attribute = other.m_attribute;
    SetSize(other.GetSize());
    for (int i = 0; i < other.GetSize(); ++i)
        ElementAt(i) = other.GetData()[i];
    return *this;
}

void CMsgUsrIPbxIImportRowArray::AddId(CTI_CFG_ID item)
{
    // Add takes a non-const reference, so a temporary would not do.
    CMsgUsrIPbxIImportRow row(item);
    Add(row);
}

void CMsgUsrIPbxIImportRowArray::AddOnDemandId(CTI_CFG_ID item)
{
    CMsgUsrIPbxIImportRow row(item);
    // The mode must be set before Add, which stores a copy of the row.
    row.m_modes.Add(CMsgUsrIPbxIImportRow::ModeOnDemand);
    Add(row);
}

void CMsgUsrIPbxIImportRowArray::GetIds(CStdArrayInterface<CTI_CFG_ID, CTI_CFG_ID>& ids) const
{
    ids.RemoveAll();
    for (int i = 0; i < GetSize(); ++i)
        ids.Add(GetData()[i].m_item);
}

void CMsgUsrIPbxIImportRowArray::SortById()
{
    const int size = static_cast<int>(GetSize());
    for (int i = 0; i + 1 < size; ++i) {
        for (int j = i + 1; j < size; ++j) {
            // Requests with equal items may change their relative order: 5a, 5b, 3 becomes 3, 5b,
            // 5a.
            if (ElementAt(i).m_item > ElementAt(j).m_item) {
                CMsgUsrIPbxIImportRow held(ElementAt(i));
                ElementAt(i) = ElementAt(j);
                ElementAt(j) = held;
            }
        }
    }
}

int CMsgUsrIPbxIImportExArray::Find(const CMsgUsrIPbxIImportExRow& row) const
{
    for (int i = 0; i < GetSize(); ++i) {
        const CMsgUsrIPbxIImportExRow& cell = GetData()[i];
        // PBX_NO_ROW is compared like any other number; it is no wildcard.
        if (cell.m_item == row.m_item && cell.m_row == row.m_row && cell.m_column == row.m_column)
            return i;
    }
    return -1;
}

int CMsgUsrIPbxIExportItemRowArray::Find(CTI_CFG_ID item, DWORD row, DWORD column) const
{
    for (int i = 0; i < GetSize(); ++i) {
        const CMsgUsrIPbxIExportItemRow& cell = GetData()[i];
        if (cell.m_item == item && cell.m_row == row && cell.m_column == column)
            return i;
    }
    return -1;
}
