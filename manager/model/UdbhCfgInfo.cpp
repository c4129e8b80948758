/*
 * Keeps the cells of each cached configuration item in one sorted array and owns these entries
 * through a map keyed by item. Received data goes from the map's Store to the entry's Apply and on
 * to StoreCell, which overwrites a known cell or inserts a new one at its sorted place. Reads and
 * single writes find their cell by the same binary search, so they depend on that order. A whole
 * re-read is bracketed by BeginRefresh and EndRefresh, with Apply marking what arrives in between.
 * Nothing here takes a lock; the callers must hold the cache's lock.
 */
#include "UdbhCfgInfo.h"

CUdbhCfgInfo::CUdbhCfgInfo() : CUdbhCfgInfo(0, 0) {}

CUdbhCfgInfo::CUdbhCfgInfo(CTI_CFG_ID item, int references)
    : m_rowDataType(PBX_NO_TYPE), m_columnDataType(PBX_NO_TYPE), m_valueDataType(PBX_NO_TYPE), m_item(item),
      m_references(references), m_attributes(0xFF), m_refreshing(false)
{
    m_updateProperties.Add(UpdatePropertyNone);
}

namespace {

// Three-way comparison of a cell with (row, column): column first, then row. No
// subtraction, so the "no row" value 0x80000000 compares like any other number.
int CompareCell(int cellRow, int cellColumn, int row, int column)
{
    if (cellColumn != column)
        return cellColumn > column ? 1 : -1;
    if (cellRow != row)
        return cellRow > row ? 1 : -1;
    return 0;
}

} // namespace

// Needs the full scan because the order is by column first, so the highest row can be anywhere.
// The "no row" value 0x80000000 is negative as an int and lies below -1, so it doesn't raise the
// result.
int CUdbhCfgInfo::GetMaxRow() const
{
    int maxRow = -1;
    for (int i = 0; i < m_cells.GetSize(); ++i)
        if (m_cells.GetData()[i].m_row > maxRow)
            maxRow = m_cells.GetData()[i].m_row;
    return maxRow;
}

int CUdbhCfgInfo::FindCell(int row, int column) const
{
    int lo = 0;
    int hi = m_cells.GetSize() - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const CDataRow& cell = m_cells.GetData()[mid];
        const int r = CompareCell(cell.m_row, cell.m_column, row, column);
        if (r == 0)
            return mid;
        // In descending order a cell below the wanted one means the wanted one is further left.
        // With (row, column) cells (2,3), (0,3), (5,1), a search for (5,1) first meets (0,3),
        // which is above it, and goes right to index 2.
        if (r < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return -1;
}

// Halves the range down to the first cell not above the new one. Inserting (1,3) into (2,3),
// (0,3), (5,1) gives 1, between the two cells of column 3.
int CUdbhCfgInfo::InsertPosition(int row, int column) const
{
    int lo = 0;
    int hi = m_cells.GetSize();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const CDataRow& cell = m_cells.GetData()[mid];
        if (CompareCell(cell.m_row, cell.m_column, row, column) > 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The returned index holds only until the next insertion or removal. An existing cell keeps its
// refresh mark, and a new one starts with mark 0.
int CUdbhCfgInfo::StoreCell(int row, int column, const VARIANT& value)
{
    int index = FindCell(row, column);
    if (index < 0) {
        CDataRow cell;
        cell.m_row = row;
        cell.m_column = column;
        index = InsertPosition(row, column);
        m_cells.InsertAt(index, cell);
    }
    m_cells.ElementAt(index)->m_value = COleVariant(value);
    return index;
}

bool CUdbhCfgInfo::GetValue(int row, int column, VARIANT& value) const
{
    const int index = FindCell(row, column);
    if (index < 0)
        return false;
    // The target is cleared first, so the caller must pass an initialised VARIANT. When the cell
    // is missing, it is left untouched.
    VariantClear(&value);
    return SUCCEEDED(VariantCopy(&value, const_cast<COleVariant*>(&m_cells.GetData()[index].m_value)));
}

bool CUdbhCfgInfo::GetValue(int row, int column, CTI_CFG_DATA_TYPE& valueType, VARIANT& value) const
{
    if (!GetValue(row, column, value))
        return false;
    valueType = m_valueDataType;
    return true;
}

bool CUdbhCfgInfo::GetValue(int row, int column, CTI_CFG_DATA_TYPE& rowType, CTI_CFG_DATA_TYPE& columnType,
                            CTI_CFG_DATA_TYPE& valueType, VARIANT& value) const
{
    if (FindCell(row, column) < 0)
        return false;
    GetValue(row, column, value);
    rowType = m_rowDataType;
    columnType = m_columnDataType;
    valueType = m_valueDataType;
    return true;
}

bool CUdbhCfgInfo::SetValue(int row, int column, const VARIANT& value)
{
    // An entry with only (0,0) accepts a write to (3,1), while one with only (1,0) refuses it. An
    // entry without cells refuses every write.
    if (FindCell(row, column) < 0 && FindCell(0, 0) < 0)
        return false;
    StoreCell(row, column, value);
    return true;
}

// Merges: cells the message doesn't mention stay, so an item may arrive in several parts. The
// types and attributes are taken over even when the message has no rows.
bool CUdbhCfgInfo::Apply(const CMsgPbxIUsrIImportRowArray& item, bool)
{
    m_item = item.m_item;
    m_columnDataType = item.m_columnDataType;
    m_valueDataType = item.m_valueDataType;
    m_rowDataType = item.m_rowDataType;
    m_attributes = item.m_attribute;
    for (int i = 0; i < item.GetSize(); ++i) {
        const CMsgPbxIUsrIImportRow& received = item.GetData()[i];
        const int index = StoreCell(static_cast<int>(received.m_row), static_cast<int>(received.m_column), received.m_value);
        // Set after storing, because a cell inserted just now carries mark 0 and EndRefresh would
        // drop it.
        if (m_refreshing)
            m_cells.ElementAt(index)->m_spare = 1;
    }
    return true;
}

// The cells of one row are scattered over the column order, hence the full scan; columns are
// appended from highest to lowest. The result also counts what the array already held, so pass it
// empty.
bool CUdbhCfgInfo::FindColumns(int row, const VARIANT& value, CDWordArray& columns) const
{
    const COleVariant wanted(value);
    for (int i = 0; i < m_cells.GetSize(); ++i) {
        const CDataRow& cell = m_cells.GetData()[i];
        if (cell.m_row == row && cell.m_value == wanted)
            columns.Add(static_cast<DWORD>(cell.m_column));
    }
    return columns.GetSize() > 0;
}

void CUdbhCfgInfo::ClearCells() { m_cells.RemoveAll(true); }

// Returns to the values the constructor sets. Cells, references and modes stay, so the views keep
// their hold on the item.
void CUdbhCfgInfo::ForgetTypes()
{
    m_rowDataType = PBX_NO_TYPE;
    m_columnDataType = PBX_NO_TYPE;
    m_valueDataType = PBX_NO_TYPE;
    m_attributes = 0xFF;
}

// Must come before the first Apply of the new answer. The old cells stay readable meanwhile; only
// their marks are cleared.
void CUdbhCfgInfo::BeginRefresh()
{
    m_refreshing = true;
    for (int i = 0; i < m_cells.GetSize(); ++i)
        m_cells.ElementAt(i)->m_spare = 0;
}

void CUdbhCfgInfo::EndRefresh()
{
    if (!m_refreshing)
        return;
    m_refreshing = false;
    bool received = false;
    for (int i = 0; i < m_cells.GetSize() && !received; ++i)
        received = m_cells.GetData()[i].m_spare != 0;
    if (!received)
        return;  // no answer for the item: keep what is known
    // Runs from the end, so that a removal shifts only cells already checked. If rows 0, 1 and 2
    // were known and the answer brought 0 and 1, row 2 goes here.
    for (int i = m_cells.GetSize() - 1; i >= 0; --i) {
        if (m_cells.GetData()[i].m_spare == 0)
            m_cells.RemoveAt(i);
        else
            m_cells.ElementAt(i)->m_spare = 0;
    }
}

// The hash table size must be set while the map is still empty.
CUdbhCfgInfoMap::CUdbhCfgInfoMap() : m_map(10) { m_map.InitHashTable(17); }

CUdbhCfgInfoMap::~CUdbhCfgInfoMap() { RemoveAll(); }

CUdbhCfgInfo* CUdbhCfgInfoMap::Lookup(CTI_CFG_ID item) const
{
    CUdbhCfgInfo* entry = nullptr;
    return m_map.Lookup(item, entry) ? entry : nullptr;
}

bool CUdbhCfgInfoMap::AddReference(CTI_CFG_ID item, const CFlags<CUdbhCfgInfo::EMode>& modes)
{
    if (CUdbhCfgInfo* entry = Lookup(item)) {
        entry->AddReference();
        return true;
    }
    // The modes count only for a new entry; an existing one keeps its own.
    CUdbhCfgInfo* entry = Create(item, 1);
    *entry->GetModes() = modes;
    return true;
}

CUdbhCfgInfo* CUdbhCfgInfoMap::Create(CTI_CFG_ID item, int references)
{
    // Setting the key again would only overwrite the pointer and leak the old entry. Pointers to
    // that entry are invalid from here on.
    Remove(item);
    CUdbhCfgInfo* entry = new CUdbhCfgInfo(item, references);
    m_map.SetAt(item, entry);
    return entry;
}

void CUdbhCfgInfoMap::Store(const CMsgPbxIUsrIImport& import, bool create)
{
    for (int i = 0; i < import.GetSize(); ++i) {
        const CMsgPbxIUsrIImportRowArray& item = import.GetData()[i];
        CUdbhCfgInfo* entry = Lookup(item.m_item);
        if (!entry && create) {
            AddReference(item.m_item, CFlags<CUdbhCfgInfo::EMode>());
            entry = Lookup(item.m_item);
        }
        if (entry)
            entry->Apply(item, create);
    }
}

void CUdbhCfgInfoMap::Remove(CTI_CFG_ID item)
{
    if (CUdbhCfgInfo* entry = Lookup(item)) {
        m_map.RemoveKey(item);
        delete entry;
    }
}

void CUdbhCfgInfoMap::RemoveAll()
{
    // The map doesn't delete what its pointers refer to, so each entry is destroyed first and the
    // keys are dropped after the walk.
    POSITION position = m_map.GetStartPosition();
    while (position) {
        CTI_CFG_ID item = 0;
        CUdbhCfgInfo* entry = nullptr;
        m_map.GetNextAssoc(position, item, entry);
        delete entry;
    }
    m_map.RemoveAll();
}
