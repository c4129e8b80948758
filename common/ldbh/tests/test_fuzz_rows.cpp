// Seeded mutations of the language databases' rows (read at the start from the
// databases the build ships, brenlo.mdb and tavrel.mdb: languages, texts, menu
// texts, menu rows) against the language object as the programs use it: each
// mutated row is written into a copy of the database, which is then opened, its
// languages listed, the row's text looked up and the menus built. Cells change
// their kind (number, text, binary, empty), their length and their value; texts
// must come back cut to the size the rows hold.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>
#include "Campaign.h"
#include "Ldbh.h"

using fuzz::Bytes;
using fuzz::Verdict;

namespace {

class CFuzzApp : public CWinApp
{
public:
    CFuzzApp() : CWinApp(("LdbhFuzz-" + std::to_string(GetCurrentProcessId())).c_str()) {}
    int DoMessageBox(LPCTSTR, UINT, UINT) override { return IDOK; }
};
CFuzzApp theApp;

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(NULL, path, MAX_PATH);
    *strrchr(path, '\\') = '\0';
    return path;
}

const char* const kTables[] = {"Language", "String", "MenuString", "Menu"};
const size_t kColumns[] = {4, 4, 4, 7};
const int kTableCount = 4;
enum : uint8_t { CellNumber = 1, CellText = 3, CellBinary = 4, CellEmpty = 5 };

// A row as octets: table index, then per cell its kind, a 16-bit length and its bytes.
void AppendCell(Bytes& row, uint8_t kind, const void* data, size_t n)
{
    row.push_back(kind);
    row.push_back(uint8_t(n));
    row.push_back(uint8_t(n >> 8));
    row.insert(row.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + n);
}

std::vector<Bytes> RecordRows(const std::string& path)
{
    std::vector<Bytes> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return rows;
    for (int t = 0; t < kTableCount; ++t) {
        sqlite3_stmt* select = nullptr;
        std::string sql = std::string("SELECT * FROM [") + kTables[t] + "]";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(select) == SQLITE_ROW) {
            Bytes row = {uint8_t(t)};
            for (int c = 0; c < sqlite3_column_count(select); ++c) {
                switch (sqlite3_column_type(select, c)) {
                case SQLITE_INTEGER: {
                    sqlite3_int64 v = sqlite3_column_int64(select, c);
                    AppendCell(row, CellNumber, &v, sizeof v);
                    break;
                }
                case SQLITE_TEXT:
                    AppendCell(row, CellText, sqlite3_column_text(select, c), size_t(sqlite3_column_bytes(select, c)));
                    break;
                case SQLITE_BLOB:
                    AppendCell(row, CellBinary, sqlite3_column_blob(select, c), size_t(sqlite3_column_bytes(select, c)));
                    break;
                default:
                    AppendCell(row, CellEmpty, nullptr, 0);
                    break;
                }
            }
            rows.push_back(row);
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return rows;
}

class RowFeeder
{
public:
    explicit RowFeeder(std::string original) : m_original(std::move(original))
    {
        m_name = "ldbh-fuzz-" + std::to_string(GetCurrentProcessId()) + ".mdb";
        m_path = ProgramFolder() + "\\" + m_name;
    }
    ~RowFeeder() { DeleteFileA(m_path.c_str()); }

    Verdict Feed(const uint8_t* row, size_t size)
    {
        CopyFileA(m_original.c_str(), m_path.c_str(), FALSE);
        long textId = 0;
        if (!Store(row, size, textId))
            return Verdict::Refused;
        CLdbh ldbh(m_name.c_str());
        if (!ldbh.Open(GetModuleHandleA(NULL)))
            return Verdict::Refused;  // told as the program tells it: the open fails
        CDBLangRowArray languages;
        ldbh.GetLanguages(languages, FALSE);
        for (const CDBLangRow& language : languages) {
            EXPECT_LT(strnlen(language.m_szName, LDBH_NAME_SIZE), size_t(LDBH_NAME_SIZE));
            EXPECT_LT(strnlen(language.m_szAbbreviation, LDBH_NAME_SIZE), size_t(LDBH_NAME_SIZE));
        }
        CString text;
        if (ldbh.LookupString(text, UINT(textId)))
            EXPECT_LT(text.GetLength(), LDBH_TEXT_SIZE);
        if (ldbh.LookupMenuString(text, UINT(textId)))
            EXPECT_LT(text.GetLength(), LDBH_TEXT_SIZE);
        ldbh.GetText(UINT(textId));
        HMENU bar = ldbh.BuildMenu(UINT(textId), NULL, LDBH_MENU_BAR_KEY);
        if (bar)
            DestroyMenu(bar);
        HMENU popup = ldbh.BuildMenu(0, NULL, UINT(textId));
        if (popup)
            DestroyMenu(popup);
        return Verdict::Taken;
    }

private:
    // Writes the row into its table (replacing a row with the same key); false when
    // the octets are no row or the database refuses it.
    bool Store(const uint8_t* row, size_t size, long& textId)
    {
        if (size < 1 || row[0] >= kTableCount)
            return false;
        std::vector<std::pair<uint8_t, Bytes>> cells;
        // A cell cut short holds what is left: most mutations still give a row.
        for (size_t at = 1; at < size;) {
            size_t n = size - at >= 3 ? size_t(row[at + 1] | row[at + 2] << 8) : 0;
            size_t start = at + 3 < size ? at + 3 : size;
            if (n > size - start)
                n = size - start;
            cells.emplace_back(row[at], Bytes(row + start, row + start + n));
            at = start + n;
        }
        // As many cells as the table has columns: missing ones are numbers 0.
        cells.resize(kColumns[row[0]], {CellNumber, Bytes()});
        sqlite3* db = nullptr;
        if (sqlite3_open(m_path.c_str(), &db) != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        std::string sql = std::string("INSERT OR REPLACE INTO [") + kTables[row[0]] + "] VALUES (?";
        for (size_t i = 1; i < cells.size(); ++i)
            sql += ", ?";
        sql += ")";
        sqlite3_stmt* insert = nullptr;
        bool stored = sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) == SQLITE_OK;
        for (size_t i = 0; stored && i < cells.size(); ++i) {
            const Bytes& v = cells[i].second;
            int column = int(i) + 1;
            switch (cells[i].first) {
            case CellNumber: {
                sqlite3_int64 number = 0;
                memcpy(&number, v.data(), v.size() < sizeof number ? v.size() : sizeof number);
                sqlite3_bind_int64(insert, column, number);
                if (i == 3 || (row[0] == 3 && i == 4))
                    textId = long(number);
                break;
            }
            case CellText:
                sqlite3_bind_text(insert, column, reinterpret_cast<const char*>(v.data()), int(v.size()), SQLITE_TRANSIENT);
                break;
            case CellBinary:
                sqlite3_bind_blob(insert, column, v.data(), int(v.size()), SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(insert, column);
                break;
            }
        }
        stored = stored && sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_finalize(insert);
        sqlite3_close(db);
        return stored;
    }

    std::string m_original, m_name, m_path;
};

}  // namespace

TEST(FuzzLanguageRows, RowsOfTheShippedDatabases)
{
    MSG msg;
    PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE);
    const std::string server = ProgramFolder() + "\\" + CLdbh::kServerDatabase;
    std::vector<Bytes> corpus = RecordRows(server);
    std::vector<Bytes> manager = RecordRows(ProgramFolder() + "\\" + CLdbh::kManagerDatabase);
    corpus.insert(corpus.end(), manager.begin(), manager.end());
    ASSERT_FALSE(corpus.empty()) << "no rows in " << server;
    RowFeeder feeder(server);
    auto feed = [&](const uint8_t* d, size_t n) { return feeder.Feed(d, n); };
    fuzz::Budget budget = fuzz::BudgetFromEnvironment(61, 200);
    // The table, the first cell's kind and length, and the second cell's kind.
    fuzz::Mutator mutator(budget.seed, corpus,
                          {{0, 1, false, 3}, {1, 1, false, CellEmpty}, {2, 2, false, LDBH_TEXT_SIZE}, {12, 1, false, CellEmpty}});
    fuzz::Result r = fuzz::RunCampaign("language rows", mutator, budget, feed);
    EXPECT_GT(r.taken, 0u);
    // Usable afterwards: the shipped database opens and gives its texts.
    CLdbh ldbh(CLdbh::kServerDatabase);
    EXPECT_TRUE(ldbh.Open(GetModuleHandleA(NULL)));
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
