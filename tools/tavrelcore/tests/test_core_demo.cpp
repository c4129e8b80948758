// The windowless core bound to the demonstration system: its whole read, reported
// cell by cell, equals the demonstration data set; edits go through the cache's undo.
#include "CoreSession.h"

#include <DemoItemTable.h>
#include <MsgTransHdlVirtual.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
        delete m_session;
        if (m_link) {
            m_link->PostThreadMessage(WM_QUIT, 0, 0);
            EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(m_link->m_hThread, 10000));
            delete m_link;
        }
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
}

TEST_F(CoreOnDemo, LogsOut)
{
    ASSERT_TRUE(m_session->LogIn(""));
    ASSERT_TRUE(m_session->LogOut());
    EXPECT_TRUE(ContainsPrefix(Lines(), "logout done"));
}
