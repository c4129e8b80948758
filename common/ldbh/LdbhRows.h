// Rows and rowsets of the language database, bound to their columns by ordinal.
//
//   table Language       1 language id, 2 abbreviation, 3 name shown in lists, 4 flags
//   tables String and
//   MenuString           1 language id, 2 (not read), 3 the text, 4 text id;
//                        searched through their index "LanguageIDValue" (language id, text id)
//   view queryMenuID     1 row key, 2 (not read), 3 kind (0 command, 1 pop-up,
//   (and table Menu)     2 separator), 4 command id, 5 text id in MenuString
#pragma once
#include <oledb/oledb.h>

// Texts are cut to these sizes (terminator included).
enum
{
    LDBH_TEXT_SIZE = 1024,
    LDBH_NAME_SIZE = 128
};

class CDBLangRow
{
public:
    char m_szAbbreviation[LDBH_NAME_SIZE] = {};  // column 2
    char m_szName[LDBH_NAME_SIZE] = {};          // column 3: shown in language lists
    LONG m_nLanguageId = 0;
    LONG m_nFlags = 0;  // bit 0: offered for selection

    enum
    {
        FLAG_OFFERED = 1
    };

    BEGIN_COLUMN_MAP(CDBLangRow)
        COLUMN_ENTRY(2, m_szAbbreviation)
        COLUMN_ENTRY(3, m_szName)
        COLUMN_ENTRY(1, m_nLanguageId)
        COLUMN_ENTRY(4, m_nFlags)
    END_COLUMN_MAP()
};

class CDBLangSet : public oledb::CCommand<oledb::CAccessor<CDBLangRow>>
{
};

class CDBLangStringRow
{
public:
    char m_szText[LDBH_TEXT_SIZE] = {};
    LONG m_nLanguageId = 0;
    LONG m_nTextId = 0;

    // Accessor 0 reads the row; accessor 1 holds the key of an index seek.
    BEGIN_ACCESSOR_MAP(CDBLangStringRow, 2)
        BEGIN_ACCESSOR(0, true)
            COLUMN_ENTRY(3, m_szText)
            COLUMN_ENTRY(1, m_nLanguageId)
            COLUMN_ENTRY(4, m_nTextId)
        END_ACCESSOR()
        BEGIN_ACCESSOR(1, false)
            COLUMN_ENTRY(1, m_nLanguageId)
            COLUMN_ENTRY(4, m_nTextId)
        END_ACCESSOR()
    END_ACCESSOR_MAP()
};

class CDBLangStringSet : public oledb::CTable<oledb::CAccessor<CDBLangStringRow>>
{
};

class CDBMenuRow
{
public:
    LONG m_nKey = 0;
    LONG m_nUnused = 0;  // column 2, bound but not read
    LONG m_nKind = 0;
    LONG m_nCommandId = 0;
    LONG m_nTextId = 0;

    enum EKind
    {
        KIND_COMMAND = 0,
        KIND_POPUP = 1,
        KIND_SEPARATOR = 2
    };

    BEGIN_COLUMN_MAP(CDBMenuRow)
        COLUMN_ENTRY(1, m_nKey)
        COLUMN_ENTRY(2, m_nUnused)
        COLUMN_ENTRY(3, m_nKind)
        COLUMN_ENTRY(4, m_nCommandId)
        COLUMN_ENTRY(5, m_nTextId)
    END_COLUMN_MAP()
    DEFINE_COMMAND(CDBMenuRow, "SELECT * FROM [Menu]")
};

class CDBMenuSet : public oledb::CCommand<oledb::CAccessor<CDBMenuRow>>
{
};
