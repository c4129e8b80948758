/*
 * Opens a whole table as a rowset, optionally in the order of one of its indexes, and finds rows
 * by key through that index. OpenTable reads the index's column names from the database and
 * prepares the scan. SeekKeys takes its key values from the bound fields, runs a second statement
 * built by PrepareSeek and makes it the current one, so that later moves go on from the row found.
 * Without an index the table can be walked but not sought in.
 */
#include "oledb/Table.h"
#include <sqlite3.h>
#include <string.h>
#include <algorithm>
#include <string>
#include "TextCoding.h"

namespace oledb {

namespace {

// Names are written between brackets; a name holding a bracket cannot be written.
bool Bracket(const char* name, std::string& out)
{
    if (name == nullptr || name[0] == '\0' || strpbrk(name, "[]") != nullptr)
        return false;
    out = std::string("[") + name + "]";
    return true;
}

}  // namespace

HRESULT CTableRowset::OpenTable(const CSession& session, const char* table, const char* index,
                                const CBindingList& bindings)
{
    if (!session.IsOpen())
        return E_UNEXPECTED;
    std::string quotedTable;
    if (!Bracket(table, quotedTable))
        return DB_E_NOTABLE;
    m_table = quotedTable;
    std::string sql = "SELECT * FROM " + quotedTable;
    if (index != nullptr)
    {
        HRESULT hr = ReadIndexColumns(session.GetConnection(), table, index);
        if (FAILED(hr))
            return hr;
        sql += " ORDER BY ";
        for (size_t i = 0; i < m_indexColumns.size(); ++i)
            sql += (i ? ", " : "") + m_indexColumns[i];
    }
    HRESULT hr = Prepare(session.GetConnection(), sql.c_str(), bindings);
    if (FAILED(hr))
    {
        Close();
        return DB_E_NOTABLE;
    }
    return S_OK;
}

HRESULT CTableRowset::ReadIndexColumns(sqlite3* db, const std::string& table, const char* index)
{
    m_indexColumns.clear();
    sqlite3_stmt* find = nullptr;
    // An index answers to its own name or to the table's name, a dot and the name given: "ByKey"
    // for table "Text" also finds [Text.ByKey]. The test of tbl_name keeps out the indexes of
    // other tables.
    const char* findSql =
        "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 COLLATE NOCASE"
        " AND (name = ?2 COLLATE NOCASE OR name = ?1 || '.' || ?2 COLLATE NOCASE)";
    if (sqlite3_prepare_v2(db, findSql, -1, &find, nullptr) != SQLITE_OK)
        return E_FAIL;
    std::string tableText = AnsiToUtf8(table.c_str());
    std::string indexText = AnsiToUtf8(index);
    sqlite3_bind_text(find, 1, tableText.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(find, 2, indexText.c_str(), -1, SQLITE_TRANSIENT);
    std::string stored;
    if (sqlite3_step(find) == SQLITE_ROW)
        stored = reinterpret_cast<const char*>(sqlite3_column_text(find, 0));
    // The name has been copied by now; finalizing ends the life of SQLite's own text.
    sqlite3_finalize(find);
    if (stored.empty() || stored.find_first_of("[]") != std::string::npos)
        return DB_E_NOINDEX;

    sqlite3_stmt* info = nullptr;
    std::string infoSql = "PRAGMA index_info([" + stored + "])";
    if (sqlite3_prepare_v2(db, infoSql.c_str(), -1, &info, nullptr) != SQLITE_OK)
        return DB_E_NOINDEX;
    while (sqlite3_step(info) == SQLITE_ROW)  // rows come in key order
    {
        const unsigned char* column = sqlite3_column_text(info, 2);
        if (column == nullptr)  // an expression, not a column
        {
            // Key columns already collected are dropped too, so an index with an expression in it
            // counts as no index at all.
            m_indexColumns.clear();
            break;
        }
        m_indexColumns.push_back("[" + std::string(reinterpret_cast<const char*>(column)) + "]");
    }
    sqlite3_finalize(info);
    return m_indexColumns.empty() ? DB_E_NOINDEX : S_OK;
}

// For an index on [Lang], [Id] and two keys the statement is SELECT *, ([Lang] = ?1 AND [Id] = ?2)
// FROM [Text] WHERE ([Lang], [Id]) >= (?1, ?2) ORDER BY [Lang], [Id]. Row values compare from left
// to right, as the index sorts. The extra column stands last, so the ordinals of the table's own
// columns do not shift.
HRESULT CTableRowset::PrepareSeek(ULONG keyCount)
{
    std::string equal, key, values, order;
    for (ULONG i = 0; i < keyCount; ++i)
    {
        std::string parameter = "?" + std::to_string(i + 1);
        equal += (i ? " AND " : "") + m_indexColumns[i] + " = " + parameter;
        key += (i ? ", " : "") + m_indexColumns[i];
        values += (i ? ", " : "") + parameter;
    }
    for (size_t i = 0; i < m_indexColumns.size(); ++i)
        order += (i ? ", " : "") + m_indexColumns[i];
    // The last column tells whether the row found has the key itself.
    std::string sql = "SELECT *, (" + equal + ") FROM " + m_table + " WHERE (" + key + ") >= (" + values +
                      ") ORDER BY " + order;
    sqlite3_stmt* statement = nullptr;
    // The statement is not made current yet, so a failure leaves the walk as it was. The base
    // class owns it; m_seek only points to it.
    HRESULT hr = Prepare(Connection(), sql.c_str(), *Bindings(), &statement, false);
    if (FAILED(hr))
        return hr;
    m_seek = statement;
    m_seekKeys = keyCount;
    return S_OK;
}

// The accessor's bindings are matched with the index columns by position, not by ordinal, so they
// must be listed in index order. A keyCount of 0 means as many as both lists can supply; fewer
// keys than index columns seek by the leading ones.
HRESULT CTableRowset::SeekKeys(int accessor, ULONG keyCount)
{
    if (!IsOpen() || Bindings() == nullptr)
        return E_UNEXPECTED;
    if (m_indexColumns.empty())
        return DB_E_NOINDEX;
    std::vector<const CBinding*> keys;
    for (const CBinding& binding : Bindings()->Items())
        if (binding.accessor == accessor)
            keys.push_back(&binding);
    if (keyCount == 0)
        keyCount = static_cast<ULONG>(std::min(keys.size(), m_indexColumns.size()));
    if (keyCount == 0 || keyCount > keys.size() || keyCount > m_indexColumns.size())
        return E_INVALIDARG;
    // The statement is reused while the number of keys stays the same, since its text depends on
    // nothing else that changes while the table is open.
    if (m_seek == nullptr || m_seekKeys != keyCount)
    {
        HRESULT hr = PrepareSeek(keyCount);
        if (FAILED(hr))
            return hr;
    }
    // This resets the statement, and must come before the binding: SQLite refuses new parameters
    // on a statement that is still in the middle of its rows.
    SetCurrent(m_seek);
    for (ULONG i = 0; i < keyCount; ++i)
    {
        const CBinding& binding = *keys[i];
        int parameter = static_cast<int>(i + 1);
        if (binding.type == BindType::Int32)
        {
            int value = 0;
            memcpy(&value, binding.data, std::min(binding.size, sizeof(value)));
            sqlite3_bind_int(m_seek, parameter, value);
        }
        else
        {
            std::string text = AnsiToUtf8(static_cast<const char*>(binding.data));
            sqlite3_bind_text(m_seek, parameter, text.c_str(), -1, SQLITE_TRANSIENT);
        }
    }
    // Step also fills the automatically read fields, so a row that is reached can overwrite the
    // key fields, even if it turns out not to match.
    HRESULT hr = Step();
    if (hr != S_OK)
        return hr == DB_S_ENDOFROWSET ? DB_E_NOTFOUND : hr;
    // With keys (1031, 7) and (1031, 9) in the table, a seek for (1031, 8) lands on the second;
    // its last column is 0, so the answer is DB_E_NOTFOUND.
    int found = sqlite3_column_int(m_seek, sqlite3_column_count(m_seek) - 1);
    return found ? S_OK : DB_E_NOTFOUND;
}

void CTableRowset::Close()
{
    // This finalizes the seek statement along with the others, so m_seek must be cleared and not
    // finalized again.
    CRowset::Close();
    m_seek = nullptr;
    m_seekKeys = 0;
    m_indexColumns.clear();
    m_table.clear();
}

}  // namespace oledb
