// The windowless core bound to the demonstration system: its whole read, reported
// cell by cell, equals the demonstration data set; edits go through the cache's undo.
#include "UdbhChangeLedger.h"
#include "CoreSession.h"
#include "ValueText.h"

#include <DemoItemTable.h>
#include <MsgTransHdlVirtual.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "ThreadEnd.h"

namespace {

std::string Quoted(const char* text)
{
    std::string out = "\"";
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '"' || *p == '\\')
            out += '\\';
        out += *p;
    }
    return out + '"';
}

// A demonstration cell in the notation of the core's reports.
std::string Describe(const DemoData::Cell& cell)
{
    std::ostringstream s;
    switch (cell.kind) {
    case DemoData::ValueKind::Number: s << "number " << cell.number; break;
    case DemoData::ValueKind::Text: s << "text " << Quoted(cell.text); break;
    case DemoData::ValueKind::Empty: s << "empty"; break;
    case DemoData::ValueKind::NumberList:
        s << "numbers " << int(cell.count);
        for (int k = 0; k < cell.count; ++k) s << ' ' << cell.numbers[k];
        break;
    case DemoData::ValueKind::TextList:
        s << "texts " << int(cell.count);
        for (int k = 0; k < cell.count; ++k) s << ' ' << Quoted(cell.texts[k]);
        break;
    }
    return s.str();
}

class CoreOnDemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = std::tmpfile();
        ASSERT_NE(nullptr, m_file);
        m_link = static_cast<CMsgTransHdlVirtual*>(
            AfxBeginThread(RUNTIME_CLASS(CMsgTransHdlVirtual), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        ASSERT_NE(nullptr, m_link);
        m_link->m_bAutoDelete = FALSE;
        m_session = new CoreSession(m_file, 10000);
        ASSERT_TRUE(m_session->Start(m_link, true));
        m_link->SetUdbh(m_session->Cache());
        m_link->ResumeThread();
    }

    void TearDown() override
    {
        // The link ends first (it posts to the cache through the cache's object),
        // its object goes last.
        if (m_link) {
            m_link->PostThreadMessage(WM_QUIT, 0, 0);
            AwaitThreadEnd(m_link->m_hThread);
        }
        delete m_session;
        delete m_link;
        if (m_file)
            std::fclose(m_file);
    }

    // The report lines written since the last call.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        std::fflush(m_file);
        std::fseek(m_file, m_read, SEEK_SET);
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, m_file)) {
            std::string line = buffer;
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            lines.push_back(line);
        }
        m_read = std::ftell(m_file);
        return lines;
    }

    static std::vector<int> Items()
    {
        std::vector<int> items;
        std::set<int> seen;
        for (const DemoData::ItemEntry* e = DemoData::ItemTable(); !e->IsEnd(); ++e)
            if (seen.insert(static_cast<int>(e->item)).second)
                items.push_back(static_cast<int>(e->item));
        return items;
    }

    FILE* m_file = nullptr;
    long m_read = 0;
    CMsgTransHdlVirtual* m_link = nullptr;
    CoreSession* m_session = nullptr;
};

bool Contains(const std::vector<std::string>& lines, const std::string& wanted)
{
    for (const std::string& line : lines)
        if (line == wanted)
            return true;
    return false;
}

// A line that starts with `wanted` (reports end with their timing).
bool ContainsPrefix(const std::vector<std::string>& lines, const std::string& wanted)
{
    for (const std::string& line : lines)
        if (line.compare(0, wanted.size(), wanted) == 0)
            return true;
    return false;
}

} // namespace

TEST_F(CoreOnDemo, ReadsEveryCellOfTheDemonstrationDataSet)
{
    ASSERT_TRUE(m_session->LogIn("secret-123"));
    std::vector<std::string> login = Lines();
    EXPECT_TRUE(ContainsPrefix(login, "login accepted types 150 ms "));
    for (const std::string& line : login)
        EXPECT_EQ(std::string::npos, line.find("secret")) << "the password stays out of the report";

    const std::vector<int> items = Items();
    ASSERT_TRUE(m_session->ReadItems(items));
    m_session->Dump(items);
    const std::vector<std::string> lines = Lines();
    const std::set<std::string> reported(lines.begin(), lines.end());

    // The first entry of an id is the one served.
    std::set<int> served;
    for (const DemoData::ItemEntry* e = DemoData::ItemTable(); !e->IsEnd(); ++e) {
        if (!served.insert(static_cast<int>(e->item)).second)
            continue;
        for (const DemoData::Cell* c = e->rows; !c->IsEnd(); ++c) {
            std::ostringstream line;
            line << "cell " << e->item << ' ' << c->row << ' ' << c->column << ' ' << Describe(*c);
            EXPECT_TRUE(reported.count(line.str())) << line.str();
        }
    }
}

TEST_F(CoreOnDemo, EditsAreUndoneThroughTheCache)
{
    ASSERT_TRUE(m_session->LogIn(""));
    ASSERT_TRUE(m_session->ReadItems({7}));
    Lines();
    ASSERT_TRUE(m_session->Edit(7, 0, 0, COleVariant("Fire")));
    m_session->Dump({7});
    EXPECT_TRUE(Contains(Lines(), "cell 7 0 0 text \"Fire\""));
    ASSERT_TRUE(m_session->Undo());
    m_session->Dump({7});
    std::vector<std::string> after = Lines();
    EXPECT_FALSE(Contains(after, "cell 7 0 0 text \"Fire\""));
    EXPECT_FALSE(m_session->Undo());
    EXPECT_TRUE(Contains(Lines(), "undo nothing"));
    // The demonstration system takes no writes: the update is refused at once.
    ASSERT_TRUE(m_session->Edit(7, 0, 0, COleVariant("Fire")));
    EXPECT_FALSE(m_session->Update());
    EXPECT_TRUE(Contains(Lines(), "update refused in demonstration mode"));
}

TEST_F(CoreOnDemo, LogsOut)
{
    ASSERT_TRUE(m_session->LogIn(""));
    ASSERT_TRUE(m_session->LogOut());
    EXPECT_TRUE(ContainsPrefix(Lines(), "logout done"));
}

namespace {

std::string ValueOf(CUdbh& cache, int item, int row, int column)
{
    COleVariant value;
    return cache.GetValue(static_cast<CTI_CFG_ID>(item), row, column, value) ? DescribeVariant(value) : "(none)";
}

// Edits one cell through the cache and records it in the ledger, as the session does.
void EditCell(CUdbh& cache, CUdbhChangeLedger& ledger, int item, const VARIANT& value)
{
    const CTI_CFG_ID id = static_cast<CTI_CFG_ID>(item);
    COleVariant original;
    ASSERT_TRUE(cache.GetValue(id, 0, 0, original));
    ASSERT_TRUE(cache.SetValue(id, 0, 0, value, false, false, true, false));
    ledger.Record(id, 0, 0, original, value);
}

int ExportSize(CUdbh& cache)
{
    CMsgUsrIPbxIExport* exported = cache.BuildExportMessage();
    const int size = exported->GetSize();
    delete exported;
    return size;
}

} // namespace

// Three one-cell items of the demonstration system (a text and two numbers), each
// edited through the cache and recorded in the ledger.
class LedgerOnDemo : public CoreOnDemo {
protected:
    void EditThreeItems(CUdbhChangeLedger& ledger)
    {
        ASSERT_TRUE(m_session->LogIn(""));
        ASSERT_TRUE(m_session->ReadItems({7, 14, 121}));
        CUdbh& cache = *m_session->Cache();
        ASSERT_NO_FATAL_FAILURE(EditCell(cache, ledger, 7, COleVariant("Ansel")));
        ASSERT_NO_FATAL_FAILURE(EditCell(cache, ledger, 14, COleVariant(25L, VT_I4)));
        ASSERT_NO_FATAL_FAILURE(EditCell(cache, ledger, 121, COleVariant(7L, VT_I4)));
    }
};

// An update cut short after its first answer: the answered cell is written, the one
// in flight unconfirmed, the rest unwritten; the cache's log is cleared by the lost
// connection and the ledger puts the kept changes back; once the system has been read
// again, the unconfirmed cell that it holds counts as written and only the unwritten
// one is left to send.
TEST_F(LedgerOnDemo, AnUpdateCutShortKeepsWhatWasNotAnswered)
{
    CUdbh& cache = *m_session->Cache();
    CUdbhChangeLedger ledger;
    ASSERT_NO_FATAL_FAILURE(EditThreeItems(ledger));
    ASSERT_EQ(3, ledger.Count());

    CMsgUsrIPbxIExport* exported = cache.BuildExportMessage();
    ASSERT_EQ(3, exported->GetSize());
    ledger.BeginWrite(*exported);
    const int first = exported->GetData()[0].GetData()[0].m_item;
    const int second = exported->GetData()[1].GetData()[0].m_item;
    const int third = exported->GetData()[2].GetData()[0].m_item;
    delete exported;
    EXPECT_EQ(first, static_cast<int>(ledger.CurrentItem()));
    ledger.OnElementAnswered(EUdbhElementAnswer::Accepted);
    EXPECT_EQ(second, static_cast<int>(ledger.CurrentItem()));

    const CUdbhWriteOutcome outcome = ledger.InterruptWrite();
    ASSERT_EQ(1u, outcome.written.size());
    ASSERT_EQ(1u, outcome.unconfirmed.size());
    ASSERT_EQ(1u, outcome.unwritten.size());
    EXPECT_TRUE(outcome.refused.empty());
    EXPECT_EQ(first, static_cast<int>(outcome.written[0].item));
    EXPECT_EQ(second, static_cast<int>(outcome.unconfirmed[0].item));
    EXPECT_EQ(third, static_cast<int>(outcome.unwritten[0].item));
    EXPECT_EQ(2, ledger.Count());

    cache.ClearHistory();  // what the cache does when the connection ends
    EXPECT_TRUE(ledger.Restore(cache).empty());
    EXPECT_TRUE(cache.IsModified());
    EXPECT_EQ(2, ExportSize(cache));

    // Read again: the system holds the unconfirmed value, not the unwritten one.
    const std::string pending = ValueOf(cache, third, 0, 0);
    ASSERT_TRUE(cache.SetValue(static_cast<CTI_CFG_ID>(third), 0, 0, COleVariant(0L, VT_I4), false, true, false, false));
    std::vector<CUdbhChangedCell> notApplied;
    const std::vector<CUdbhChangedCell> already = ledger.Reconcile(cache, notApplied);
    EXPECT_TRUE(notApplied.empty());
    ASSERT_EQ(1u, already.size());
    EXPECT_EQ(second, static_cast<int>(already[0].item));
    EXPECT_EQ(1, ledger.Count());
    EXPECT_EQ(1, ExportSize(cache));
    EXPECT_EQ(pending, ValueOf(cache, third, 0, 0)) << "the kept change is shown again";
}

// A cell edited and changed back, by an edit or by undo, is no change any more.
TEST_F(CoreOnDemo, ACellChangedBackIsNoPendingChange)
{
    ASSERT_TRUE(m_session->LogIn(""));
    ASSERT_TRUE(m_session->ReadItems({7}));
    ASSERT_TRUE(m_session->Edit(7, 0, 0, COleVariant("Fire")));
    ASSERT_TRUE(m_session->Edit(7, 0, 0, COleVariant("Tomas")));
    m_session->ReportPending();
    EXPECT_TRUE(Contains(Lines(), "pending changes 0"));
    ASSERT_TRUE(m_session->Edit(7, 0, 0, COleVariant("Fire")));
    m_session->ReportPending();
    const std::vector<std::string> edited = Lines();
    EXPECT_TRUE(Contains(edited, "pending changes 1"));
    EXPECT_TRUE(Contains(edited, "pending 7 0 0 text \"Fire\""));
    ASSERT_TRUE(m_session->Undo());
    m_session->ReportPending();
    EXPECT_TRUE(Contains(Lines(), "pending changes 0"));
}

// An element the link could not send stays a pending change; the others are written.
TEST_F(LedgerOnDemo, AnUnsentElementStaysPending)
{
    CUdbh& cache = *m_session->Cache();
    CUdbhChangeLedger ledger;
    ASSERT_NO_FATAL_FAILURE(EditThreeItems(ledger));
    CMsgUsrIPbxIExport* exported = cache.BuildExportMessage();
    ledger.BeginWrite(*exported);
    const int unsentItem = exported->GetData()[1].GetData()[0].m_item;
    delete exported;
    ledger.OnElementAnswered(EUdbhElementAnswer::Accepted);
    ledger.OnElementAnswered(EUdbhElementAnswer::Unsent);
    ledger.OnElementAnswered(EUdbhElementAnswer::Refused);
    EXPECT_TRUE(ledger.AllAnswered());
    const CUdbhWriteOutcome outcome = ledger.EndWrite();
    EXPECT_EQ(1u, outcome.written.size());
    EXPECT_EQ(1u, outcome.refused.size());
    ASSERT_EQ(1u, outcome.unsent.size());
    EXPECT_EQ(unsentItem, static_cast<int>(outcome.unsent[0].item));
    ASSERT_EQ(1, ledger.Count());
    EXPECT_EQ(unsentItem, static_cast<int>(ledger.Cells()[0].item));
    EXPECT_FALSE(ledger.IsWriting());
}
