// A rowset: the rows of one statement, walked forward with MoveNext and restarted
// with MoveFirst. Each move fills the auto accessors' fields of the current row.
//
// Results: S_OK on a row, DB_S_ENDOFROWSET after the last one, a failure code on
// an error of the database.
#pragma once
#include <windows.h>
#include <oledb.h>
#include <oledberr.h>
#include "oledb/Accessor.h"
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace oledb {

class CRowset
{
public:
    CRowset() : m_db(nullptr), m_statement(nullptr), m_bindings(nullptr), m_moved(false) {}
    virtual ~CRowset() { CRowset::Close(); }
    CRowset(const CRowset&) = delete;
    CRowset& operator=(const CRowset&) = delete;

    HRESULT MoveFirst();
    HRESULT MoveNext();
    virtual void Close();
    bool IsOpen() const { return m_statement != nullptr; }

protected:
    // Prepares sql (ANSI) on db; the rowset keeps the statement until Close.
    // With makeCurrent the rows of the new statement become the rowset's rows.
    HRESULT Prepare(sqlite3* db, const char* sql, const CBindingList& bindings,
                    sqlite3_stmt** prepared = nullptr, bool makeCurrent = true);
    // Makes one of the rowset's prepared statements the current one, restarted;
    // the next Step gives its first row.
    void SetCurrent(sqlite3_stmt* statement);
    // Steps the current statement and fills the auto accessors from the row.
    HRESULT Step();
    void FillRow();
    sqlite3* Connection() const { return m_db; }
    sqlite3_stmt* Statement() const { return m_statement; }
    const CBindingList* Bindings() const { return m_bindings; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement;  // current; one of m_prepared
    std::vector<sqlite3_stmt*> m_prepared;
    const CBindingList* m_bindings;
    bool m_moved;  // a step has run since the statement was (re)started
};

}  // namespace oledb
