/*
 * Runs SQL on a SQLite connection and copies each row reached into the fields that the bindings
 * point to. MoveFirst and MoveNext both go through Step, which calls FillRow when there is a row.
 * Statements prepared here stay in m_prepared until Close finalizes them, while m_statement is
 * just the one being walked. The bindings are kept by pointer, so they must outlive the open
 * rowset.
 */
#include "oledb/Rowset.h"
#include <sqlite3.h>
#include <string.h>
#include <algorithm>
#include <string>
#include "JetDialect.h"
#include "TextCoding.h"

namespace oledb {

HRESULT CRowset::Prepare(sqlite3* db, const char* sql, const CBindingList& bindings,
                         sqlite3_stmt** prepared, bool makeCurrent)
{
    if (db == nullptr || sql == nullptr)
        return E_INVALIDARG;
    std::string text = TranslateJetDialect(AnsiToUtf8(sql));
    sqlite3_stmt* statement = nullptr;
    // Empty text or a mere comment compiles without an error but gives no statement, hence the
    // second test.
    if (sqlite3_prepare_v2(db, text.c_str(), -1, &statement, nullptr) != SQLITE_OK || statement == nullptr)
    {
        sqlite3_finalize(statement);
        return DB_E_ERRORSINCOMMAND;
    }
    // Members change only after a successful compile, so a failed Prepare leaves the current
    // statement in place.
    m_db = db;
    m_bindings = &bindings;
    m_prepared.push_back(statement);
    if (makeCurrent)
        SetCurrent(statement);
    if (prepared != nullptr)
        *prepared = statement;
    return S_OK;
}

void CRowset::SetCurrent(sqlite3_stmt* statement)
{
    m_statement = statement;
    if (m_statement != nullptr)
        sqlite3_reset(m_statement);
    m_moved = false;
}

void CRowset::Close()
{
    for (sqlite3_stmt* statement : m_prepared)
        sqlite3_finalize(statement);
    m_prepared.clear();
    m_statement = nullptr;
    m_bindings = nullptr;
    m_db = nullptr;
    m_moved = false;
}

HRESULT CRowset::MoveFirst()
{
    if (m_statement == nullptr)
        return E_UNEXPECTED;
    // A reset keeps the bound parameters, so the statement of a seek starts again from its key.
    sqlite3_reset(m_statement);
    m_moved = false;
    return Step();
}

HRESULT CRowset::MoveNext()
{
    if (m_statement == nullptr)
        return E_UNEXPECTED;
    return Step();
}

HRESULT CRowset::Step()
{
    m_moved = true;
    int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
    {
        FillRow();
        return S_OK;
    }
    if (result == SQLITE_DONE)
        return DB_S_ENDOFROWSET;
    return E_FAIL;
}

void CRowset::FillRow()
{
    if (m_bindings == nullptr)
        return;
    int columns = sqlite3_column_count(m_statement);
    for (const CBinding& binding : m_bindings->Items())
    {
        if (!binding.autoAccessor)
            continue;
        // Ordinals count from 1. One outside the result yields 0 or an empty text, as NULL does.
        int column = static_cast<int>(binding.ordinal) - 1;
        bool present = column >= 0 && column < columns;
        if (binding.type == BindType::Int32)
        {
            int value = present ? sqlite3_column_int(m_statement, column) : 0;
            memcpy(binding.data, &value, std::min(binding.size, sizeof(value)));
        }
        else
        {
            char* field = static_cast<char*>(binding.data);
            field[0] = '\0';
            const unsigned char* text = present ? sqlite3_column_text(m_statement, column) : nullptr;
            if (text == nullptr)
                continue;
            // The byte count is asked for after sqlite3_column_text, so that it measures the UTF-8
            // form.
            std::string ansi = Utf8ToAnsi(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_statement, column));
            // The cut is made in ANSI bytes: a field of 8 takes 7 of them and the terminator.
            size_t length = std::min(ansi.size(), binding.size - 1);
            memcpy(field, ansi.data(), length);
            field[length] = '\0';
        }
    }
}

}  // namespace oledb
