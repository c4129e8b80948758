// Edits written over the serial chain reach the telephone system's store and come
// back on a fresh read; an update cut short by a lost line says which cells were
// written, keeps the others, and a later update writes exactly those.
#include "ChainFixture.h"

#include <cstdio>
#include <map>
#include <sstream>

namespace {

struct Edit {
    int item;
    const char* step;      // the core's step
    const char* expected;  // the cell afterwards, in the read's notation
};

// A number, a text, a multi-valued list and a time (a digit string hhmm).
const Edit kEditsOfEachKind[] = {
    {131, "set 131 0 0 number 105", "number 105"},
    {7, "set 7 0 0 text Ansel", "text \"Ansel\""},
    {2, "set 2 0 0 numbers 3 1 2 3", "numbers 3 1 2 3"},
    {103, "set 103 0 0 text 1830", "text \"1830\""},
};

std::string ItemList(const std::vector<int>& items)
{
    std::ostringstream list;
    for (size_t i = 0; i < items.size(); ++i)
        list << (i ? "," : "") << items[i];
    return list.str();
}

} // namespace

TEST_F(ChainTest, EditsOfEachKindReachTheSystemAndComeBackOnAFreshRead)
{
    ASSERT_NO_FATAL_FAILURE(StartChain());
    std::vector<int> items;
    for (const Edit& edit : kEditsOfEachKind)
        items.push_back(edit.item);
    {
        CoreProcess core;
        ASSERT_NO_FATAL_FAILURE(StartCore(core));
        LOGIN_OR_END(core);
        MustStep(core, "read " + ItemList(items));
        for (const Edit& edit : kEditsOfEachKind)
            MustStep(core, edit.step);
        const std::vector<std::string> update = MustStep(core, "update");
        EXPECT_EQ(1u, LinesStarting(update, "update done").size()) << Joined(update);
        EXPECT_TRUE(LinesStarting(update, "write-").empty()) << Joined(update);
        MustStep(core, "logout");
        EXPECT_EQ(0, core.Finish());
    }
    const DumpTable store = SimulatorStore(m_chain);
    for (const Edit& edit : kEditsOfEachKind)
        EXPECT_EQ(edit.expected, store.Value(edit.item, 0, 0)) << "store, item " << edit.item;
    EXPECT_EQ(static_cast<long long>(items.size()), m_chain.Simulator().Stat("pbx_written"));

    CoreProcess fresh;
    ASSERT_NO_FATAL_FAILURE(StartCore(fresh));
    LOGIN_OR_END(fresh);
    MustStep(fresh, "read " + ItemList(items));
    std::vector<std::string> dump;
    for (int item : items) {
        const std::vector<std::string> lines = MustStep(fresh, "dump-item " + std::to_string(item));
        dump.insert(dump.end(), lines.begin(), lines.end());
    }
    const DumpTable reread(dump);
    for (const Edit& edit : kEditsOfEachKind)
        EXPECT_EQ(edit.expected, reread.Value(edit.item, 0, 0)) << "fresh read, item " << edit.item;
    MustStep(fresh, "logout");
}

TEST_F(ChainTest, AnUpdateCutByTheLineKeepsTheUnwrittenChangesAndWritesThemOnceLater)
{
    ASSERT_NO_FATAL_FAILURE(StartChain());
    // Eight one-cell number items, each written as an element of its own.
    std::vector<int> items;
    for (int item = 121; item <= 128; ++item)
        items.push_back(item);
    CoreProcess core;
    ASSERT_NO_FATAL_FAILURE(StartCore(core));
    LOGIN_OR_END(core);
    MustStep(core, "read " + ItemList(items));
    std::map<int, std::string> wanted;
    for (int item : items) {
        const int value = (item - 121) * 10 + 3;  // the data set holds 0, 10, 20 ...
        MustStep(core, "set " + std::to_string(item) + " 0 0 number " + std::to_string(value));
        wanted[item] = "number " + std::to_string(value);
    }

    // The line is cut, longer than the link's retries last, once two cells are written.
    ASSERT_TRUE(core.Send("update"));
    ASSERT_TRUE(WaitForStat(m_chain, "pbx_written", 2, 30000));
    ASSERT_TRUE(m_chain.CutLine(8000));
    std::vector<std::string> cut;
    EXPECT_FALSE(core.Await(cut)) << Joined(cut);
    const size_t written = LinesStarting(cut, "written ").size();
    const size_t unconfirmed = LinesStarting(cut, "unconfirmed ").size();
    const size_t unwritten = LinesStarting(cut, "unwritten ").size();
    EXPECT_EQ(items.size(), written + unconfirmed + unwritten) << Joined(cut);
    EXPECT_GE(written + unconfirmed, 2u) << Joined(cut);
    EXPECT_GE(unwritten, 1u) << "the cut came in the middle of the write\n" << Joined(cut);
    const std::vector<std::string> pending = LinesStarting(cut, "pending changes ");
    ASSERT_FALSE(pending.empty()) << Joined(cut);
    EXPECT_EQ("pending changes " + std::to_string(unconfirmed + unwritten), pending.back());

    // Once the line is back a new session writes exactly what the system lacks.
    std::vector<std::string> login;
    const DWORD start = ::GetTickCount();
    bool loggedIn = false;
    while (!loggedIn && ::GetTickCount() - start < 60000)
        loggedIn = core.Step("login", login);
    ASSERT_TRUE(loggedIn) << Joined(login);
    const std::vector<std::string> reread = MustStep(core, "read " + ItemList(items));
    const std::vector<std::string> update = MustStep(core, "update");
    EXPECT_EQ(1u, LinesStarting(update, "update done").size()) << Joined(update);
    MustStep(core, "logout");
    std::printf("cut:\n%sread again:\n%supdate:\n%s", Joined(cut).c_str(), Joined(reread).c_str(),
                Joined(update).c_str());

    const DumpTable store = SimulatorStore(m_chain);
    for (int item : items)
        EXPECT_EQ(wanted[item], store.Value(item, 0, 0)) << "item " << item << " is in the store";
    EXPECT_EQ(static_cast<long long>(items.size()), m_chain.Simulator().Stat("pbx_written"))
        << "every cell written once\n"
        << Joined(cut) << Joined(reread) << Joined(update);
}
