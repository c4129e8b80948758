// The consumer layer against small databases made by the tests themselves.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdio.h>
#include <string>
#include "oledb/oledb.h"

using namespace oledb;

namespace {

// The process id keeps test runs that go on at the same time from using one another's files.
std::string TempPath(const char* name)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name + "-" + std::to_string(GetCurrentProcessId()) + ".db";
}

// A database file made from SQL, deleted again with the fixture.
class DatabaseFile
{
public:
    DatabaseFile(const char* name, const char* sql) : m_path(TempPath(name))
    {
        // A file left by an earlier run would be opened as it is, and its tables would make the
        // CREATE statements fail.
        DeleteFileA(m_path.c_str());
        sqlite3* db = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_open(m_path.c_str(), &db));
        char* error = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql, nullptr, nullptr, &error)) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    ~DatabaseFile() { DeleteFileA(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Hands back the result of Open unchecked, so that tests can expect failures as well.
HRESULT OpenSource(CDataSource& source, const std::string& path, const char* provider = kSqliteProvider)
{
    CDBPropSet init(DBPROPSET_DBINIT);
    init.AddProperty(DBPROP_INIT_DATASOURCE, path.c_str());
    // The casts, and the L below, pick the LONG overload: a plain int converts equally well to
    // bool and to LONG, which makes the call ambiguous.
    init.AddProperty(DBPROP_INIT_MODE, static_cast<LONG>(DB_MODE_SHARE_EXCLUSIVE));
    init.AddProperty(DBPROP_INIT_PROMPT, static_cast<LONG>(DBPROMPT_NOPROMPT));
    init.AddProperty(DBPROP_INIT_LCID, 1033L);
    return source.Open(provider, &init);
}

// Rows are inserted out of order, so that a test passes only if they are really sorted. In index
// order the keys of [Text] run (1031, 7), (1031, 9), (1031, 12), (1033, 7). One index name carries
// its table's name as a prefix and the other does not. char(252) makes the ü from its code point,
// so the encoding of the source does not matter.
const char kItems[] =
    "CREATE TABLE [Item] ([Id] INTEGER, [Parent] INTEGER, [Name] TEXT, [Ord] INTEGER);"
    "INSERT INTO [Item] VALUES (1, NULL, 'root', 0);"
    "INSERT INTO [Item] VALUES (2, 1, 'second', 20);"
    "INSERT INTO [Item] VALUES (3, 1, 'first', 10);"
    "INSERT INTO [Item] VALUES (4, 1, 'third', 30);"
    "CREATE TABLE [Text] ([Lang] INTEGER, [Note] TEXT, [Value] TEXT, [Id] INTEGER);"
    "CREATE UNIQUE INDEX [Text.ByKey] ON [Text] ([Lang], [Id]);"
    "INSERT INTO [Text] VALUES (1033, NULL, 'Open', 7);"
    "INSERT INTO [Text] VALUES (1031, NULL, 'Oeffnen', 7);"
    "INSERT INTO [Text] VALUES (1031, NULL, 'Schliessen', 9);"
    "INSERT INTO [Text] VALUES (1031, NULL, 'Gr' || char(252) || 'n', 12);"
    "CREATE TABLE [Plain] ([A] INTEGER, [B] INTEGER);"
    "CREATE INDEX [PlainA] ON [Plain] ([A]);"
    "INSERT INTO [Plain] VALUES (5, 50);";

// Column 2 is left unbound, so the ordinals have a gap. The name field is kept to 8 bytes for the
// test of long texts.
class CItemRow
{
public:
    LONG m_id = 0;
    char m_name[8] = {};
    LONG m_order = 0;
    BEGIN_COLUMN_MAP(CItemRow)
        COLUMN_ENTRY(1, m_id)
        COLUMN_ENTRY(3, m_name)
        COLUMN_ENTRY(4, m_order)
    END_COLUMN_MAP()
    DEFINE_COMMAND(CItemRow, "SELECT * FROM [Item] ORDER BY [Id]")
};

// Accessor 0 is filled from each row reached. Accessor 1 is only read, by Seek(1), and lists its
// fields in the order of the columns of [Text.ByKey]. Both share m_lang and m_id, so a row that is
// reached replaces the key that was asked for.
class CTextRow
{
public:
    char m_value[64] = {};
    LONG m_lang = 0;
    LONG m_id = 0;
    BEGIN_ACCESSOR_MAP(CTextRow, 2)
        BEGIN_ACCESSOR(0, true)
            COLUMN_ENTRY(1, m_lang)
            COLUMN_ENTRY(3, m_value)
            COLUMN_ENTRY(4, m_id)
        END_ACCESSOR()
        BEGIN_ACCESSOR(1, false)
            COLUMN_ENTRY(1, m_lang)
            COLUMN_ENTRY(4, m_id)
        END_ACCESSOR()
    END_ACCESSOR_MAP()
};

class OledbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(S_OK, OpenSource(m_source, m_file.Path()));
        ASSERT_EQ(S_OK, m_session.Open(m_source));
    }
    // Declared before the source and the session, so it is destroyed after them and the file is
    // deleted only when they are gone.
    DatabaseFile m_file{"oledb", kItems};
    CDataSource m_source;
    CSession m_session;
};

}  // namespace

TEST(OledbDataSource, RefusesMissingFilesOtherFilesAndOtherProviders)
{
    std::string missing = TempPath("missing");
    DeleteFileA(missing.c_str());
    CDataSource source;
    EXPECT_TRUE(FAILED(OpenSource(source, missing)));
    EXPECT_FALSE(source.IsOpen());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(missing.c_str())) << "a missing file must not be created";

    std::string text = TempPath("notadb");
    FILE* file = fopen(text.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    fputs("this is not a database, just some words long enough to fill a header page", file);
    fclose(file);
    // Opening such a file succeeds in SQLite itself, which reads the header only on first use; a
    // failure here shows that Open looks into the file.
    EXPECT_TRUE(FAILED(OpenSource(source, text)));
    DeleteFileA(text.c_str());

    DatabaseFile real("real", kItems);
    // The file is a good one, so the provider's name alone is the cause. The same source object
    // has now failed three times and must still open on the next line.
    EXPECT_EQ(REGDB_E_CLASSNOTREG, OpenSource(source, real.Path(), "Some.Other.Provider"));
    EXPECT_EQ(S_OK, OpenSource(source, real.Path()));
}

TEST_F(OledbTest, CommandWalksRowsInStatementOrderAndRestarts)
{
    CCommand<CAccessor<CItemRow>> items;
    // The rows come as ids 3, 2, 4, since their [Ord] values are 10, 20, 30; in the order of their
    // ids "second" would be first.
    ASSERT_EQ(S_OK, items.Open(m_session, "SELECT * FROM [Item] WHERE [Parent] = 1 ORDER BY [Ord];"));
    const char* expected[] = {"first", "second", "third"};
    for (const char* name : expected)
    {
        // No MoveFirst is needed after Open: the first MoveNext steps onto the first row.
        ASSERT_EQ(S_OK, items.MoveNext());
        EXPECT_STREQ(name, items.m_name);
    }
    EXPECT_EQ(DB_S_ENDOFROWSET, items.MoveNext());
    // Going back works even after the end was reached, because MoveFirst resets the statement and
    // runs it again.
    ASSERT_EQ(S_OK, items.MoveFirst());
    EXPECT_EQ(3, items.m_id);
    EXPECT_EQ(10, items.m_order);
}

TEST_F(OledbTest, CommandRunsTheDefaultStatementAndRefusesBadOnes)
{
    CCommand<CAccessor<CItemRow>> items;
    // Without a text, Open runs the statement given in DEFINE_COMMAND, where the root row has the
    // lowest id.
    ASSERT_EQ(S_OK, items.Open(m_session));
    ASSERT_EQ(S_OK, items.MoveFirst());
    EXPECT_EQ(1, items.m_id);
    EXPECT_STREQ("root", items.m_name);
    EXPECT_TRUE(FAILED(items.Open(m_session, "SELECT * FROM [NoSuchTable]")));
    // The rowset opened above is gone as well: a failed Open does not leave the earlier rows in
    // reach.
    EXPECT_FALSE(items.IsOpen());
}

TEST_F(OledbTest, IsNullOfOneArgumentSelectsRootRows)
{
    CCommand<CAccessor<CItemRow>> items;
    // Row 1 has NULL as its parent and passes; row 2, tried below, has parent 1 and is filtered
    // out.
    ASSERT_EQ(S_OK, items.Open(m_session, "SELECT * FROM [Item] WHERE [Id] = 1 AND IsNull([Parent]);"));
    ASSERT_EQ(S_OK, items.MoveNext());
    EXPECT_EQ(1, items.m_id);
    EXPECT_EQ(DB_S_ENDOFROWSET, items.MoveNext());
    ASSERT_EQ(S_OK, items.Open(m_session, "SELECT * FROM [Item] WHERE [Id] = 2 AND IsNull([Parent]);"));
    EXPECT_EQ(DB_S_ENDOFROWSET, items.MoveNext());
    // Only calls are renamed: texts and bracketed names stay as written.
    ASSERT_EQ(S_OK, items.Open(m_session, "SELECT 5, 0, 'IsNull(', isnull (NULL) AS [IsNull]"));
    ASSERT_EQ(S_OK, items.MoveNext());
    // Column 3 is the quoted text and column 4 the result of the call, 1 for NULL. The call counts
    // as one in spite of its small letters and the space before the parenthesis.
    EXPECT_STREQ("IsNull(", items.m_name);
    EXPECT_EQ(1, items.m_order);
}

TEST_F(OledbTest, LongTextsAreCutAndTerminated)
{
    CCommand<CAccessor<CItemRow>> items;
    ASSERT_EQ(S_OK, items.Open(m_session, "SELECT 9, NULL, 'abcdefghijkl', NULL"));
    ASSERT_EQ(S_OK, items.MoveNext());
    // Of the 12 letters 7 fit into the field of 8 bytes, and the last byte holds the terminator.
    EXPECT_STREQ("abcdefg", items.m_name);
    EXPECT_EQ(0, items.m_order) << "NULL reads as 0";
}

TEST_F(OledbTest, TableSeekFindsKeyThroughItsIndex)
{
    CTable<CAccessor<CTextRow>> texts;
    // The index is stored as [Text.ByKey]; the short name finds it because the table's name is
    // tried as a prefix.
    ASSERT_EQ(S_OK, texts.Open(m_session, "Text", "ByKey"));
    struct Case
    {
        LONG lang, id;
        HRESULT result;
        const char* value;
    } cases[] = {
        {1031, 7, S_OK, "Oeffnen"},
        {1033, 7, S_OK, "Open"},
        {1031, 9, S_OK, "Schliessen"},
        {1033, 9, DB_E_NOTFOUND, nullptr},  // a row with a greater key follows: still not found
        {2052, 7, DB_E_NOTFOUND, nullptr},  // past the last row
    };
    for (const Case& c : cases)
    {
        // Both keys are set again in each round, since the row reached by the last seek may have
        // replaced them.
        texts.m_lang = c.lang;
        texts.m_id = c.id;
        EXPECT_EQ(c.result, texts.Seek(1)) << c.lang << "/" << c.id;
        if (c.value)
            EXPECT_STREQ(c.value, texts.m_value);
    }
    // After a seek the rows go on in index order.
    texts.m_lang = 1031;
    texts.m_id = 7;
    ASSERT_EQ(S_OK, texts.Seek(1));
    // The seek statement has stayed current, so the step after (1031, 7) gives (1031, 9).
    ASSERT_EQ(S_OK, texts.MoveNext());
    EXPECT_EQ(9, texts.m_id);
}

TEST_F(OledbTest, TableScansInIndexOrderAndKnowsOnlyItsOwnIndexes)
{
    CTable<CAccessor<CTextRow>> texts;
    ASSERT_EQ(S_OK, texts.Open(m_session, "Text", "ByKey"));
    ASSERT_EQ(S_OK, texts.MoveFirst());
    // The row inserted first has 1033, so finding 1031 here shows that the index sets the order.
    EXPECT_EQ(1031, texts.m_lang);
    EXPECT_EQ(7, texts.m_id);

    // PlainA does exist, but on [Plain], and an index counts only for its own table.
    EXPECT_EQ(DB_E_NOINDEX, texts.Open(m_session, "Text", "PlainA"));
    EXPECT_EQ(DB_E_NOTABLE, texts.Open(m_session, "Missing"));
    // A name with a bracket is turned down before any SQL is built from it.
    EXPECT_EQ(DB_E_NOTABLE, texts.Open(m_session, "Text]; DROP TABLE [Item"));
    ASSERT_EQ(S_OK, texts.Open(m_session, "Text"));
    texts.m_lang = 1031;
    texts.m_id = 7;
    // The keys are set, but the table was opened without an index, so there are no key columns to
    // compare them with.
    EXPECT_EQ(DB_E_NOINDEX, texts.Seek(1));
}

TEST_F(OledbTest, TextsArriveInTheAnsiCodePage)
{
    CTable<CAccessor<CTextRow>> texts;
    ASSERT_EQ(S_OK, texts.Open(m_session, "Text", "ByKey"));
    texts.m_lang = 1031;
    texts.m_id = 12;
    ASSERT_EQ(S_OK, texts.Seek(1));
    char expected[16] = {};
    // The expected bytes are worked out with the code page of the machine, so the test is not tied
    // to one code page. The database holds the ü as two bytes of UTF-8, which would show if the
    // text came through unconverted.
    WideCharToMultiByte(CP_ACP, 0, L"Gr\u00fcn", -1, expected, sizeof(expected), nullptr, nullptr);
    EXPECT_STREQ(expected, texts.m_value);
}
