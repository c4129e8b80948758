// One translation unit defines the OLE DB property-set identifiers.
#define DBINITCONSTANTS
#include "oledb/DataSource.h"
#include <sqlite3.h>
#include <string>
#include "oledb/Session.h"
#include "JetDialect.h"

namespace oledb {

const char kSqliteProvider[] = "SQLite";

namespace {

// Property ids are unique only within their set, so sets with another GUID are skipped. The first
// match wins, and the pointer returned points into the caller's own array.
const VARIANT* FindInitProperty(DBPROPSET* sets, ULONG count, DBPROPID id)
{
    for (ULONG s = 0; s < count && sets != nullptr; ++s)
    {
        if (!IsEqualGUID(sets[s].guidPropertySet, DBPROPSET_DBINIT))
            continue;
        for (ULONG p = 0; p < sets[s].cProperties; ++p)
            if (sets[s].rgProperties[p].dwPropertyID == id)
                return &sets[s].rgProperties[p].vValue;
    }
    return nullptr;
}

std::string WideToUtf8(const wchar_t* text)
{
    // The length counts the terminator: "a.db" gives 5, an empty text 1 and a failed conversion 0.
    // The string is made one shorter, and the second call's terminator falls on the string's own.
    int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1)
        return std::string();
    std::string result(length - 1, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, &result[0], length, nullptr, nullptr);
    return result;
}

// Jet's IsNull(x): 1 when x is NULL, else 0. Statements call it as IsNull; the
// rowset renames those calls (ISNULL is a keyword of SQLite).
void IsNullFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_result_int(context, sqlite3_value_type(arguments[0]) == SQLITE_NULL ? 1 : 0);
}

}  // namespace

// An earlier connection is closed first and m_db is set only once every step has succeeded, so a
// failed Open leaves the data source closed.
HRESULT CDataSource::Open(const char* provider, DBPROPSET* propertySets, ULONG setCount)
{
    Close();
    if (provider == nullptr || lstrcmpiA(provider, kSqliteProvider) != 0)
        return REGDB_E_CLASSNOTREG;

    const VARIANT* source = FindInitProperty(propertySets, setCount, DBPROP_INIT_DATASOURCE);
    if (source == nullptr || source->vt != VT_BSTR || source->bstrVal == nullptr || source->bstrVal[0] == 0)
        return E_INVALIDARG;
    std::string path = WideToUtf8(source->bstrVal);

    LONG mode = DB_MODE_READWRITE;
    const VARIANT* modeValue = FindInitProperty(propertySets, setCount, DBPROP_INIT_MODE);
    if (modeValue != nullptr && modeValue->vt == VT_I4)
        mode = modeValue->lVal;
    // Both access bits are compared: DB_MODE_READ (1) alone gives read-only, while
    // DB_MODE_READWRITE (3), or neither bit, opens for writing.
    bool readOnly = (mode & DB_MODE_READWRITE) == DB_MODE_READ;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;  // never SQLITE_OPEN_CREATE

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK)
    {
        // SQLite usually hands back a handle even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return E_FAIL;
    }
    // Opening succeeds on any file; reading the schema proves that it is a database.
    bool ok = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && (mode & DB_MODE_SHARE_EXCLUSIVE) == DB_MODE_SHARE_EXCLUSIVE)
        ok = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // SQLite functions belong to one connection, so this is registered anew on each Open.
    if (ok)
        ok = sqlite3_create_function(db, kJetIsNullFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                     IsNullFunction, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
    {
        sqlite3_close(db);
        return E_FAIL;
    }
    m_db = db;
    return S_OK;
}

void CDataSource::Close()
{
    if (m_db != nullptr)
    {
        // The v2 close lets rowsets finalize their statements later; SQLite frees the connection
        // after the last one.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

// The session borrows the pointer, so it must be opened after the data source and not used once
// that is closed.
HRESULT CSession::Open(const CDataSource& source)
{
    m_db = source.GetConnection();
    return m_db != nullptr ? S_OK : E_UNEXPECTED;
}

}  // namespace oledb
