/*
 * Keeps the column descriptions of a list and the lookup from list columns to them. The array
 * stores copies of the descriptions, each pointing back to its array, so that a changed list
 * column count rebuilds the map at once. Data-info entries are independent of that map and look up
 * an item's type through the database and the type set.
 */
#include "ListColumns.h"
#include "PbxDataTypeSet.h"
#include "PbxRestrictDataType.h"
#include "Udbh.h"

CListColumn::CListColumn() : m_captionId(0), m_width(0), m_owner(nullptr), m_listColumnCount(0)
{
    Reset();
}

void CListColumn::Reset()
{
    // Assigns only the CDataFormat part of the object. The owner and the list column count are not
    // reset here either, so the owner's map still fits afterwards.
    static_cast<CDataFormat&>(*this) = CDataFormat();
    m_bindings.clear();
    m_item = 0;
    m_dataType = 255;
    m_captionIsText = false;
    m_clearable = m_resettable = m_copyable = true;
    m_first = -1;
    m_firstRow = 0;
    m_lastRow = 0;
    m_dataInfo = -1;
    m_checkImages = nullptr;
    m_valueSource = 0;
    m_imageListId = 0;
    m_editable = true;
    m_rawNumber = false;
    m_drawKind = DrawKindText;
    m_images = nullptr;
}

void CListColumn::SetListColumnCount(int count)
{
    m_listColumnCount = count;
    if (m_owner)
        m_owner->RebuildMap();
}

int CListColumn::GetBinding(int row) const
{
    if (row < 0 || m_bindings.empty())
        return -1;
    if (m_bindings.size() == 1)
        return m_bindings[0];
    return row < static_cast<int>(m_bindings.size()) ? m_bindings[row] : -1;
}

int CListColumnArray::Add(const CListColumn& column)
{
    m_columns.push_back(column);
    for (CListColumn& each : m_columns)
        each.m_owner = this;   // the vector may have moved them
    RebuildMap();
    return GetSize() - 1;
}

void CListColumnArray::RemoveAll()
{
    m_columns.clear();
    RebuildMap();
}

void CListColumnArray::RebuildMap()
{
    m_map.clear();
    // Counts of 1, 3 and 1 give the map 0, 1, 1, 1, 2; a description with count 0 gets no entry.
    for (int index = 0; index < GetSize(); ++index)
        for (int k = 0; k < m_columns[index].m_listColumnCount; ++k)
            m_map.push_back(index);
}

CListColumn* CListColumnArray::GetDisplayColumn(int listColumn)
{
    if (listColumn < 0 || listColumn >= static_cast<int>(m_map.size()))
        return nullptr;
    return &m_columns[m_map[listColumn]];
}

int CListColumnArray::FindColumnOfListColumn(int listColumn) const
{
    // Searches by each description's m_first and count, not by the map, so a description whose
    // m_first is still -1 is not found.
    for (int index = 0; index < GetSize(); ++index)
        if (m_columns[index].HasListColumn(listColumn))
            return index;
    return -1;
}

bool CListDataInfo::Resolve(CUdbh* udbh, const CPbxDataTypeSet* types)
{
    if (m_item == 0 || !udbh || !types)
        return false;
    const CTI_CFG_DATA_TYPE type = udbh->GetValueDataType(m_item);
    // 255 means no type here; the entry then keeps the pointers it had.
    if (type == 255)
        return false;
    m_type = types->Find(m_item, type);
    // Stays null when the type is of another class or was not found.
    m_restricted = dynamic_cast<CPbxRestrictDataType*>(m_type);
    return m_type != nullptr;
}
