// The data source: one database file opened from its initialisation properties.
//
// The only provider is SQLite, named by kSqliteProvider. Of the initialisation
// properties it reads DBPROP_INIT_DATASOURCE (the file's path, in the ANSI code page)
// and DBPROP_INIT_MODE (DB_MODE_READ opens read-only; DB_MODE_SHARE_EXCLUSIVE keeps
// the file locked against other writers); the rest are accepted and have no effect.
// A missing file is never created: Open fails.
#pragma once
#include <windows.h>
#include <oledb.h>

struct sqlite3;

namespace oledb {

extern const char kSqliteProvider[];

class CDataSource
{
public:
    CDataSource() : m_db(nullptr) {}
    ~CDataSource() { Close(); }
    CDataSource(const CDataSource&) = delete;
    CDataSource& operator=(const CDataSource&) = delete;

    // S_OK, or a failure code when the provider is unknown or the file cannot be
    // opened as a database (missing, unreadable, not a database).
    HRESULT Open(const char* provider, DBPROPSET* propertySets, ULONG setCount = 1);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // The open connection; used by the session.
    sqlite3* GetConnection() const { return m_db; }

private:
    sqlite3* m_db;
};

}  // namespace oledb
