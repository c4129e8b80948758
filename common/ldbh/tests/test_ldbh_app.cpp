// The language object with an application object (profile, message boxes, the main
// thread's queue), a small database made by each test and the server's string table
// and menu resources linked into this program.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>
#include "Ldbh.h"

namespace {

// The process id keeps the profiles and database files of test programs that run at the same time
// apart.
std::string ProcessUnique(const char* stem)
{
    return std::string(stem) + "-" + std::to_string(GetCurrentProcessId());
}

// Tests run side by side in one Wine prefix: each process keeps its own profile.
const std::string kProfileName = ProcessUnique("LdbhTest");
const char kRegistryKey[] = "Norvane Tests";

// Records message boxes instead of showing them: a failing Open would otherwise wait for a click
// that nobody makes in an unattended run. Tests read the prompts from m_messages.
class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp(kProfileName.c_str()) {}

    int DoMessageBox(LPCTSTR prompt, UINT, UINT) override
    {
        m_messages.push_back(prompt);
        return IDOK;
    }

    std::vector<std::string> m_messages;
};

// MFC expects its one application object to exist before main runs, hence the namespace scope. It
// must stay below kProfileName, since objects of one source file are constructed in the order of
// their definitions and the constructor reads that string.
CTestApp theApp;

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(NULL, path, MAX_PATH);
    *strrchr(path, '\\') = '\0';
    return path;
}

// The data every fixture starts with. In [Menu], [Parent] names the [Key] of the row above,
// [MenuID] stands on the root row alone, and the last column orders the rows under one parent. For
// menu 500, root 1 has the children 3 (order 10) and 2 (order 20); row 3 has 6, 5 and 4, and row 2
// has 7 and 9. Many tests count on these ids and texts, so a change here reaches far. French has
// the flag 0 and is the language that is not offered.
const char kSchema[] =
    "CREATE TABLE [Language] ([LanguageID] INTEGER PRIMARY KEY, [Abbreviation] TEXT, [Name] TEXT, [Flags] INTEGER);"
    "CREATE TABLE [String] ([LanguageID] INTEGER, [Name] TEXT, [String] TEXT, [StringID] INTEGER);"
    "CREATE UNIQUE INDEX [String.LanguageIDValue] ON [String] ([LanguageID], [StringID]);"
    "CREATE TABLE [MenuString] ([LanguageID] INTEGER, [Name] TEXT, [String] TEXT, [StringID] INTEGER);"
    "CREATE UNIQUE INDEX [MenuString.LanguageIDValue] ON [MenuString] ([LanguageID], [StringID]);"
    "CREATE TABLE [Menu] ([Key] INTEGER PRIMARY KEY, [Parent] INTEGER, [Kind] INTEGER, [Command] INTEGER,"
    "                     [StringID] INTEGER, [MenuID] INTEGER, [Menu] INTEGER);"
    "CREATE VIEW [queryMenuID] AS SELECT [Key], [Parent], [Kind], [Command], [StringID], [MenuID], [Menu] FROM [Menu];"
    "INSERT INTO [Language] VALUES (1033, 'ENU', 'English', 1), (1031, 'DEU', 'Deutsch', 1), (1036, 'FRA', 'Francais', 0);"
    // 61325 and 143 are in the string table too; 900 only here.
    "INSERT INTO [String] VALUES (1031, NULL, 'Sprachdatenbank fehlt', 61325), (1033, NULL, 'Database missing', 61325),"
    "                            (1031, NULL, 'Nur hier', 900);"
    // Menu 500: rows stored out of their [Menu] order, with a pop-up inside a pop-up.
    "INSERT INTO [Menu] VALUES (1, NULL, 1, 0, 0, 500, 0);"
    "INSERT INTO [Menu] VALUES (2, 1, 1, 0, 11, NULL, 20);"    // pop-up Edit, second
    "INSERT INTO [Menu] VALUES (3, 1, 1, 0, 10, NULL, 10);"    // pop-up File, first
    "INSERT INTO [Menu] VALUES (4, 3, 0, 200, 201, NULL, 30);" // Exit, last of File
    "INSERT INTO [Menu] VALUES (5, 3, 2, 0, 0, NULL, 20);"     // separator
    "INSERT INTO [Menu] VALUES (6, 3, 0, 100, 101, NULL, 10);" // Open
    "INSERT INTO [Menu] VALUES (7, 2, 1, 0, 12, NULL, 10);"    // pop-up Recent inside Edit
    "INSERT INTO [Menu] VALUES (8, 7, 0, 300, 301, NULL, 10);"
    "INSERT INTO [Menu] VALUES (9, 2, 0, 400, 401, NULL, 20);" // a text only the string table has (none)
    "INSERT INTO [MenuString] VALUES (1031, NULL, '&Datei', 10), (1031, NULL, '&Bearbeiten', 11),"
    "  (1031, NULL, 'Zu&letzt', 12), (1031, NULL, '&Open\\tCtrl+O', 101), (1031, NULL, 'Save && E&xit', 201),"
    "  (1031, NULL, 'Back\\', 301);";

// A language database beside this program, deleted again with the fixture.
class FixtureDatabase
{
public:
    // extraSql runs after the schema in the same call, so a test can add rows or drop an index of
    // the finished database.
    explicit FixtureDatabase(const char* extraSql = "") : m_name(ProcessUnique("ldbh-test") + ".mdb")
    {
        m_path = ProgramFolder() + "\\" + m_name;
        // A file left by an aborted run with the same process id would make the CREATE TABLE
        // statements fail.
        DeleteFileA(m_path.c_str());
        sqlite3* db = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_open(m_path.c_str(), &db));
        std::string sql = std::string(kSchema) + extraSql;
        char* error = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error)) << (error ? error : "");
        // SQLite allocates the error text, so SQLite must free it; a null pointer is allowed here.
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // Tests declare the fixture before their CLdbh. Locals are destroyed in reverse order, so the
    // language object is gone when the file is deleted.
    ~FixtureDatabase() { DeleteFileA(m_path.c_str()); }
    const char* Name() const { return m_name.c_str(); }

private:
    std::string m_name;
    std::string m_path;
};

// Pops this thread's WM_LANGUAGE_CHANGED notices; their wParam values in order.
std::vector<WPARAM> TakeLanguageNotices()
{
    std::vector<WPARAM> notices;
    MSG msg;
    // The filter takes this one message and leaves others in the queue. The loop ends as soon as
    // none is waiting, so an empty result means that no notice was posted.
    while (PeekMessageA(&msg, NULL, WM_LANGUAGE_CHANGED, WM_LANGUAGE_CHANGED, PM_REMOVE))
        notices.push_back(msg.wParam);
    return notices;
}

// Gives each test a clean start: no waiting notices, no recorded messages and, through TearDown,
// no stored language. It also owns the menus that a test puts into m_menus.
class LdbhTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Sends the profile functions to the registry under this key instead of an INI file;
        // TearDown deletes from the same place.
        theApp.SetRegistryKey(kRegistryKey);
        MSG msg;
        PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE);  // this thread's queue exists
        // The tests share one thread and so one message queue; notices left by an earlier test
        // would be counted in this one.
        TakeLanguageNotices();
        theApp.m_messages.clear();
    }
    // Removes the profile, so that a language written by one test does not become the stored
    // choice of the next. Also called directly between the cases of a test.
    void TearDown() override
    {
        std::string key = std::string("Software\\") + kRegistryKey + "\\" + kProfileName;
        // RegDeleteKey refuses a key that still has subkeys, so "Options" has to go before its
        // parent.
        RegDeleteKeyA(HKEY_CURRENT_USER, (key + "\\Options").c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
    }
    // Builds the whole menu bar with the given menu id and hands the handle to the fixture, which
    // destroys it even when an ASSERT leaves the test early.
    HMENU Build(CLdbh& ldbh, UINT menuId)
    {
        HMENU menu = ldbh.BuildMenu(menuId, NULL, LDBH_MENU_BAR_KEY);
        m_menus.push_back(menu);
        return menu;
    }
    // DestroyMenu takes the submenus along, so m_menus must hold top-level handles only; adding
    // one from GetSubMenu would destroy it twice.
    ~LdbhTest()
    {
        for (HMENU menu : m_menus)
            DestroyMenu(menu);
    }

    std::vector<HMENU> m_menus;
};

// Reads by position, since pop-ups and separators have no useful command id. The zeroed buffer
// makes a missing text come back as "".
std::string MenuText(HMENU menu, UINT position)
{
    char text[256] = {};
    GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
    return text;
}

}  // namespace

// Covers the choice of language at the open: no stored value and the unknown 2052 both give 1031,
// while 1033 and 1036 are taken as stored. 1036 shows that a language which is not offered is
// still accepted from the profile.
TEST_F(LdbhTest, OpenTakesTheProfileLanguageOrGerman)
{
    FixtureDatabase file;
    struct Case
    {
        int stored;  // -2: no profile value
        int taken;
    } cases[] = {{-2, 1031}, {2052, 1031}, {1033, 1033}, {1036, 1036}};
    for (const Case& c : cases)
    {
        if (c.stored != -2)
            theApp.WriteProfileInt("Options", "Language", c.stored);
        CLdbh ldbh(file.Name());
        ASSERT_TRUE(ldbh.Open(GetModuleHandleA(NULL))) << c.stored;
        EXPECT_EQ(c.taken, ldbh.GetLanguageId()) << c.stored;
        // The default -7 is no language, so a value that was not written back cannot pass for the
        // expected one.
        EXPECT_EQ(c.taken, static_cast<int>(theApp.GetProfileInt("Options", "Language", -7))) << "written back";
        EXPECT_EQ(std::vector<WPARAM>{12}, TakeLanguageNotices()) << c.stored;
        // Open has just stored a language; without this the next case would not start from an
        // empty profile.
        TearDown();
    }
    EXPECT_TRUE(theApp.m_messages.empty());
}

TEST_F(LdbhTest, SetLanguageNeedsAnOpenDatabase)
{
    FixtureDatabase file;
    CLdbh ldbh(file.Name());
    // Before the open a change is refused, the id stays -1 and no notice goes out.
    EXPECT_FALSE(ldbh.SetLanguage(1033));
    EXPECT_EQ(-1, ldbh.GetLanguageId());
    EXPECT_TRUE(TakeLanguageNotices().empty());
    ASSERT_TRUE(ldbh.Open(GetModuleHandleA(NULL)));
    // Open posts a notice of its own. It is dropped here so that the one checked below can come
    // only from SetLanguage.
    TakeLanguageNotices();
    EXPECT_TRUE(ldbh.SetLanguage(1033));
    EXPECT_EQ(1033, ldbh.GetLanguageId());
    EXPECT_EQ(std::vector<WPARAM>{12}, TakeLanguageNotices());
}

TEST_F(LdbhTest, LanguagesComeInTableOrderAllOrOffered)
{
    FixtureDatabase file;
    CLdbh ldbh(file.Name());
    CDBLangRowArray rows;
    ldbh.GetLanguages(rows, FALSE);
    EXPECT_TRUE(rows.empty()) << "nothing while not open";
    ASSERT_TRUE(ldbh.Open(GetModuleHandleA(NULL)));
    ldbh.GetLanguages(rows, FALSE);
    ASSERT_EQ(3u, rows.size());
    // The schema inserts 1033 first, yet 1031 leads: [LanguageID] is the integer primary key, by
    // which SQLite stores the table's rows.
    EXPECT_EQ(1031, rows[0].m_nLanguageId);
    EXPECT_STREQ("Deutsch", rows[0].m_szName);
    EXPECT_STREQ("DEU", rows[0].m_szAbbreviation);
    // Emptied so that the count below comes from the second call alone.
    rows.clear();
    ldbh.GetLanguages(rows, TRUE);
    // TRUE asks for the offered languages: 1031 and 1033 have the flag 1, 1036 has 0 and drops
    // out.
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(1033, rows[1].m_nLanguageId);
}

TEST_F(LdbhTest, TextsComeFromTheDatabaseElseFromTheStringTable)
{
    FixtureDatabase file;
    CLdbh ldbh(file.Name());
    CString text;
    // No language yet: every text is the string table's.
    EXPECT_TRUE(ldbh.GetString(text, IDS_LANGUAGE_DB_NOT_FOUND));
    EXPECT_STREQ("The language Database file was not found.\nApplication can't be started.", text);
    // Text 900 is in the fixture's database, but that is not open yet, and the string table lacks
    // it.
    EXPECT_FALSE(ldbh.LookupString(text, 900));
    EXPECT_FALSE(ldbh.GetString(text, 900));
    // The message loaded above must be gone: a failed lookup leaves no earlier text behind.
    EXPECT_TRUE(text.IsEmpty());

    ASSERT_TRUE(ldbh.Open(GetModuleHandleA(NULL)));
    ASSERT_EQ(1031, ldbh.GetLanguageId());
    EXPECT_STREQ("Sprachdatenbank fehlt", ldbh.GetText(IDS_LANGUAGE_DB_NOT_FOUND));
    EXPECT_STREQ("Nur hier", ldbh.GetText(900));
    EXPECT_STREQ("Disabled", ldbh.GetText(IDS_TRAY_DISABLED)) << "only the string table has it";
    // LookupString asks the database alone; the fall-back to the string table seen in the line
    // above belongs to GetText and GetString.
    EXPECT_FALSE(ldbh.LookupString(text, IDS_TRAY_DISABLED));
    ldbh.SetLanguage(1033);
    EXPECT_STREQ("Database missing", ldbh.GetText(IDS_LANGUAGE_DB_NOT_FOUND));
    // A text missing in the current language is not taken from another one, although 1031 has 900.
    EXPECT_FALSE(ldbh.GetString(text, 900)) << "German only, and not in the string table";
}

TEST_F(LdbhTest, MissingDatabaseShowsTheTextAndFailsTheOpen)
{
    // No fixture creates this file. The open must fail with exactly one message, whose text can
    // come only from the string table because no language is loaded.
    CLdbh ldbh(ProcessUnique("no-such-database").append(".mdb").c_str());
    EXPECT_FALSE(ldbh.Open(GetModuleHandleA(NULL)));
    EXPECT_FALSE(ldbh.IsOpen());
    EXPECT_EQ(-1, ldbh.GetLanguageId());
    ASSERT_EQ(1u, theApp.m_messages.size());
    EXPECT_EQ("The language Database file was not found.\nApplication can't be started.", theApp.m_messages[0]);
    EXPECT_TRUE(TakeLanguageNotices().empty());
}

TEST_F(LdbhTest, DatabaseWithoutItsTablesFailsTheOpenToo)
{
    // The tables are all there and only an index is missing; that is already enough to fail the
    // open with one message.
    FixtureDatabase file("DROP INDEX [MenuString.LanguageIDValue];");
    CLdbh ldbh(file.Name());
    EXPECT_FALSE(ldbh.Open(GetModuleHandleA(NULL)));
    EXPECT_EQ(1u, theApp.m_messages.size());
}

TEST_F(LdbhTest, MenuFollowsTheRowsInMenuOrderWithPopupsAndSeparators)
{
    FixtureDatabase file;
    CLdbh ldbh(file.Name());
    ASSERT_TRUE(ldbh.Open(GetModuleHandleA(NULL)));
    // Row 2 (Edit) is stored before row 3 (File), but the orders 20 and 10 put File first. Inside
    // File the rows 4, 5 and 6 have the orders 30, 20 and 10, so they appear as Open, separator,
    // Exit.
    HMENU bar = Build(ldbh, 500);
    ASSERT_NE(nullptr, bar);
    ASSERT_EQ(2, GetMenuItemCount(bar));
    EXPECT_EQ("&Datei", MenuText(bar, 0));
    EXPECT_EQ("&Bearbeiten", MenuText(bar, 1));

    HMENU file0 = GetSubMenu(bar, 0);
    ASSERT_NE(nullptr, file0);
    ASSERT_EQ(3, GetMenuItemCount(file0));
    EXPECT_EQ("&Open\tCtrl+O", MenuText(file0, 0)) << "mnemonic kept, escape made a TAB";
    EXPECT_EQ(100u, GetMenuItemID(file0, 0));
    EXPECT_TRUE(GetMenuState(file0, 1, MF_BYPOSITION) & MF_SEPARATOR);
    // Menus keep their ampersands, because Windows itself turns them into underlined letters;
    // ExtractTextPart removes them for other uses.
    EXPECT_EQ("Save && E&xit", MenuText(file0, 2));
    EXPECT_EQ(200u, GetMenuItemID(file0, 2));

    HMENU edit = GetSubMenu(bar, 1);
    ASSERT_EQ(2, GetMenuItemCount(edit));
    HMENU recent = GetSubMenu(edit, 0);
    ASSERT_NE(nullptr, recent);
    EXPECT_EQ("Zu&letzt", MenuText(edit, 0));
    EXPECT_EQ("Back\\", MenuText(recent, 0)) << "a single backslash at the end stays";
    EXPECT_EQ(300u, GetMenuItemID(recent, 0));
    // The entry without a text is still added with its command, so the positions of its neighbours
    // do not shift.
    EXPECT_EQ(400u, GetMenuItemID(edit, 1));
    EXPECT_EQ("", MenuText(edit, 1)) << "no text anywhere";

    CString open, key;
    // In the source "\\t" is a backslash and a t, the form the database stores. The escape becomes
    // the TAB that separates part 0 from part 1.
    ExtractTextPart(open, "&Open\\tCtrl+O", 0);
    ExtractTextPart(key, "&Open\\tCtrl+O", 1);
    EXPECT_STREQ("Open", open);
    EXPECT_STREQ("Ctrl+O", key);
}

TEST_F(LdbhTest, MenuWithoutRowsIsEmptyAndPopupsBuildAlone)
{
    FixtureDatabase file;
    CLdbh ldbh(file.Name());
    ASSERT_TRUE(ldbh.Open(GetModuleHandleA(NULL)));
    HMENU none = Build(ldbh, 501);
    // An unknown menu id gives an empty menu, not a null handle.
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(0, GetMenuItemCount(none));
    // Here the third argument is the [Key] of a pop-up row in place of the menu bar key. Row 3 is
    // File, so the result holds its three children directly.
    HMENU popup = ldbh.BuildMenu(0, NULL, 3);
    m_menus.push_back(popup);
    EXPECT_EQ(3, GetMenuItemCount(popup));
}

// A parent loop in the rows must not make the building recurse without end.
TEST_F(LdbhTest, MenuOfADamagedDatabaseWithALoopEnds)
{
    // Rows 10 and 11 are each other's parent; row 12 is its own.
    FixtureDatabase file(
        "INSERT INTO [Menu] VALUES (10, 11, 1, 0, 10, NULL, 10);"
        "INSERT INTO [Menu] VALUES (11, 10, 1, 0, 11, NULL, 10);"
        "INSERT INTO [Menu] VALUES (12, 12, 1, 0, 12, NULL, 10);");
    CLdbh ldbh(file.Name());
    ASSERT_TRUE(ldbh.Open(GetModuleHandleA(NULL)));
    // Building from key 10 finds row 11 as its child, which gives the one item. The child of 11 is
    // row 10, already being built, so the inner pop-up stays empty.
    HMENU loop = ldbh.BuildMenu(0, NULL, 10);
    m_menus.push_back(loop);
    ASSERT_NE(nullptr, loop);
    ASSERT_EQ(1, GetMenuItemCount(loop));
    HMENU inner = GetSubMenu(loop, 0);
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(0, GetMenuItemCount(inner)) << "row 10 is not entered again";
    // Row 12 is its own only child and is skipped at once, which leaves no items.
    HMENU self = ldbh.BuildMenu(0, NULL, 12);
    m_menus.push_back(self);
    ASSERT_NE(nullptr, self);
    EXPECT_EQ(0, GetMenuItemCount(self));
}

TEST_F(LdbhTest, WithoutALanguageMenusComeFromTheResources)
{
    // Never opened, so no language is set and menu 134 is loaded from the resources linked into
    // this program. The English texts tell it from the German ones of the database.
    CLdbh ldbh(CLdbh::kServerDatabase);
    HMENU bar = Build(ldbh, 134);
    ASSERT_NE(nullptr, bar);
    HMENU tray = GetSubMenu(bar, 0);
    ASSERT_NE(nullptr, tray);
    ASSERT_EQ(5, GetMenuItemCount(tray));
    EXPECT_EQ("&Properties...", MenuText(tray, 0));
    EXPECT_EQ(57665u, GetMenuItemID(tray, 4));
}

// Runs against the database from the build instead of a fixture, so a change to its tray menu or
// to these texts has to be followed here.
TEST_F(LdbhTest, TheServersDatabaseHoldsItsTrayMenuAndTexts)
{
    CLdbh ldbh(CLdbh::kServerDatabase);
    ASSERT_TRUE(ldbh.Open(GetModuleHandleA(NULL))) << "brenlo.mdb is built into the bin folder";
    // German is the default, as SetUp and TearDown leave no stored language.
    EXPECT_EQ(1031, ldbh.GetLanguageId());
    HMENU bar = Build(ldbh, 134);
    HMENU tray = GetSubMenu(bar, 0);
    ASSERT_NE(nullptr, tray);
    ASSERT_EQ(5, GetMenuItemCount(tray));
    EXPECT_EQ("&Eigenschaften...", MenuText(tray, 0));
    EXPECT_EQ(32776u, GetMenuItemID(tray, 0));
    EXPECT_TRUE(GetMenuState(tray, 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ("&Beenden", MenuText(tray, 4));
    EXPECT_STREQ("Deaktiviert", ldbh.GetText(IDS_TRAY_DISABLED));
    EXPECT_STREQ("Der Brenlo ist nicht mit der Ortavi K470 kompatibel. Bitte installieren Sie eine kompatible "
                 "Brenlo-Version.\n",
                 ldbh.GetText(IDS_SERVER_INCOMPATIBLE));
    ldbh.SetLanguage(1033);
    EXPECT_STREQ("Disabled", ldbh.GetText(IDS_TRAY_DISABLED));
    CDBLangRowArray rows;
    ldbh.GetLanguages(rows, TRUE);
    EXPECT_EQ(2u, rows.size());
}

TEST_F(LdbhTest, ControlsTakeTheTextOfTheirOwnId)
{
    FixtureDatabase file;
    CLdbh ldbh(file.Name());
    ASSERT_TRUE(ldbh.Open(GetModuleHandleA(NULL)));
    HWND parent = CreateWindowExA(0, "STATIC", "dialog", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
    // For a child window the menu argument of CreateWindowEx carries the control id. 900 is chosen
    // because the fixture's [String] table has a text with that number.
    HWND label = CreateWindowExA(0, "STATIC", "old", WS_CHILD, 0, 0, 50, 10, parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(900)), NULL, NULL);
    ASSERT_NE(nullptr, label);
    // FromHandle gives a temporary wrapper that MFC owns; it must not be deleted here.
    CWnd* control = CWnd::FromHandle(label);
    auto shown = [label]() {
        char text[64] = {};
        GetWindowTextA(label, text, sizeof(text));
        return std::string(text);
    };
    EXPECT_FALSE(ldbh.SetControlText(NULL));
    EXPECT_TRUE(ldbh.SetControlText(control));
    EXPECT_EQ("Nur hier", shown());
    // The suffix follows a freshly fetched text and is not added to what the window shows.
    ldbh.SetControlTextWithSuffix(control, " :");
    EXPECT_EQ("Nur hier :", shown());
    ldbh.SetTextById(control, 4711);
    EXPECT_EQ("Nur hier :", shown()) << "no text anywhere: the window keeps its own";
    ldbh.SetTextById(control, IDS_TRAY_DISABLED);
    EXPECT_EQ("Disabled", shown());
    // Destroys the label too, as it is a child of this window.
    DestroyWindow(parent);
}

TEST_F(LdbhTest, LookupsFromTwoThreadsDoNotMixUp)
{
    FixtureDatabase file;
    CLdbh ldbh(file.Name());
    ASSERT_TRUE(ldbh.Open(GetModuleHandleA(NULL)));
    // Both workers share one CLdbh but ask for different ids, so a result buffer shared between
    // calls would show up as the other worker's text. Each thread counts in its own wrong, which
    // therefore needs no lock.
    struct Worker
    {
        CLdbh* ldbh;
        UINT id;
        const char* expected;
        int wrong;
        static DWORD WINAPI Run(LPVOID parameter)
        {
            Worker* self = static_cast<Worker*>(parameter);
            for (int i = 0; i < 2000; ++i)
                if (self->ldbh->GetText(self->id) != self->expected)
                    ++self->wrong;
            return 0;
        }
    } workers[] = {{&ldbh, 900, "Nur hier", 0}, {&ldbh, IDS_LANGUAGE_DB_NOT_FOUND, "Sprachdatenbank fehlt", 0}};
    HANDLE threads[2];
    for (int i = 0; i < 2; ++i)
        threads[i] = CreateThread(NULL, 0, Worker::Run, &workers[i], 0, NULL);
    // WAIT_OBJECT_0 with TRUE means that both threads have ended, so their counters are final. The
    // limit of 60 seconds makes a deadlock show as a failure.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(2, threads, TRUE, 60000));
    for (int i = 0; i < 2; ++i)
    {
        CloseHandle(threads[i]);
        EXPECT_EQ(0, workers[i].wrong);
    }
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
