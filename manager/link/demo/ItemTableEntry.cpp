/*
 * Builds the item table from the constant data on first request, finds items in it by linear
 * search, and expands an entry into import rows. Each entry owns a copy of its rows, so the
 * temporary lists used while building can go. BuildImport lets the row array write the rows first
 * and then adds the repeated ones.
 */
#include "ItemTableEntry.h"

#include "DemoItemTable.h"

#include <ImportExportRows.h>

#include <vector>

namespace _MsgTransHdlVirtualConfigurationItem {
namespace {

// The rows of a constant row list, closed by an end marker.
std::vector<CCreateItemRow> MakeRowList(const DemoData::Cell* cells)
{
    std::vector<CCreateItemRow> rows;
    for (int i = 0; !cells[i].IsEnd(); ++i)
        rows.emplace_back(cells[i]);
    // The row array constructor that reads this list stops only at this marker; without it, it
    // would read past the vector.
    rows.emplace_back();
    return rows;
}

std::vector<CItemTableEntry> BuildTable()
{
    std::vector<CItemTableEntry> table;
    table.reserve(DemoData::ItemTableSize() + 1);
    for (const DemoData::ItemEntry* e = DemoData::ItemTable(); !e->IsEnd(); ++e) {
        const std::vector<CCreateItemRow> list = MakeRowList(e->rows);
        const CCreateItemRowArray rows(e->item, e->rowType, e->columnType, e->valueType, list.data());
        table.emplace_back(e->item, rows, e->repeatFlag, e->repeatCount);
    }
    // The end entry is recognised by item 0, so no real item may have that id.
    table.emplace_back();
    return table;
}

} // namespace

CItemTableEntry::CItemTableEntry() : m_item(0), m_repeatFlag(0), m_repeatCount(0) {}

CItemTableEntry::CItemTableEntry(CTI_CFG_ID item, const CCreateItemRowArray& rows, int repeatFlag,
                                 int repeatCount)
    : m_item(item), m_rows(rows), m_repeatFlag(repeatFlag), m_repeatCount(repeatCount)
{
}

CItemTableEntry::CItemTableEntry(const CItemTableEntry& other)
    : m_item(other.m_item), m_rows(other.m_rows), m_repeatFlag(other.m_repeatFlag),
      m_repeatCount(other.m_repeatCount)
{
}

CItemTableEntry& CItemTableEntry::operator=(const CItemTableEntry& other)
{
    if (this != &other) {
        m_item = other.m_item;
        m_rows = other.m_rows;
        m_repeatFlag = other.m_repeatFlag;
        m_repeatCount = other.m_repeatCount;
    }
    return *this;
}

CItemTableEntry::~CItemTableEntry() {}

void CItemTableEntry::BuildImport(CMsgPbxIUsrIImportRowArray& rows, CStringDataSource* texts) const
{
    m_rows.BuildImportRows(rows, texts);
    // Without any row there is nothing to repeat, and a count of 1 means the last row itself is
    // enough.
    if (m_repeatFlag != 1 || m_repeatCount <= 1 || rows.GetSize() == 0)
        return;
    // Taken by value, because Add may move the array's storage and a reference into it would then
    // dangle.
    const CMsgPbxIUsrIImportRow last = rows[rows.GetSize() - 1];
    // With a last row of 5 and a repeat count of 4, n runs from 1 to 3 and adds rows 6, 7 and 8
    // with the same column and value.
    for (int n = 1; n < m_repeatCount; ++n) {
        CMsgPbxIUsrIImportRow copy(last.m_row + n, last.m_column, last.m_value);
        rows.Add(copy);
    }
}

const CItemTableEntry* GetItemTable()
{
    // Built once, on first use (thread-safe), and read only afterwards.
    static const std::vector<CItemTableEntry> table = BuildTable();
    return table.data();
}

const CItemTableEntry* FindItemEntry(const CItemTableEntry* first, CTI_CFG_ID item)
{
    // Of several entries with the same item the first one wins; a search started just after it
    // finds the next.
    for (const CItemTableEntry* entry = first; entry && !entry->IsEnd(); ++entry)
        if (entry->m_item == item)
            return entry;
    return nullptr;
}

} // namespace _MsgTransHdlVirtualConfigurationItem
