// A table opened as a rowset, optionally through one of its indexes.
//
// Opened through an index, the rows come in the index's order and Seek positions on
// the first row whose key columns equal the values of a (usually non-auto) accessor:
// its bindings, in order, hold the values of the index's leading key columns.
//
// Index names belong to their table. SQLite keeps one name space of indexes per
// database, so the index "Key" of table "T" may be stored as "Key" or as "T.Key".
#pragma once
#include <string>
#include <vector>
#include "oledb/Rowset.h"
#include "oledb/Session.h"

namespace oledb {

class CTableRowset : public CRowset
{
public:
    CTableRowset() : m_seek(nullptr), m_seekKeys(0) {}
    bool HasIndex() const { return !m_indexColumns.empty(); }
    void Close() override;

protected:
    HRESULT OpenTable(const CSession& session, const char* table, const char* index,
                      const CBindingList& bindings);
    // DBSEEK_FIRSTEQ on the first keyCount columns of the index; keyCount 0 takes
    // as many columns as the accessor binds. S_OK with the row's fields filled,
    // DB_E_NOTFOUND when no row has the key, DB_E_NOINDEX when opened without index.
    HRESULT SeekKeys(int accessor, ULONG keyCount);

private:
    HRESULT ReadIndexColumns(sqlite3* db, const std::string& table, const char* index);
    HRESULT PrepareSeek(ULONG keyCount);

    std::string m_table;
    std::vector<std::string> m_indexColumns;
    sqlite3_stmt* m_seek;
    ULONG m_seekKeys;  // key columns of m_seek
};

template <class TAccessor>
class CTable : public TAccessor, public CTableRowset
{
public:
    HRESULT Open(const CSession& session, const char* table, const char* index = nullptr)
    {
        Close();
        return OpenTable(session, table, index, this->GetBindings());
    }

    HRESULT Seek(int accessor = 0, ULONG keyCount = 0) { return SeekKeys(accessor, keyCount); }
};

}  // namespace oledb
