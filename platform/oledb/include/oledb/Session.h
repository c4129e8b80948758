// A session on an open data source; commands and tables are opened on it.
#pragma once
#include "oledb/DataSource.h"

namespace oledb {

class CSession
{
public:
    CSession() : m_db(nullptr) {}
    HRESULT Open(const CDataSource& source);
    void Close() { m_db = nullptr; }
    bool IsOpen() const { return m_db != nullptr; }
    sqlite3* GetConnection() const { return m_db; }

private:
    sqlite3* m_db;  // belongs to the data source
};

}  // namespace oledb
