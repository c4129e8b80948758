// Enumeration sets and scope guards.
#include <gtest/gtest.h>
#include "tolbak/Flags.h"
#include "tolbak/Keeper.h"
#include <string>
#include <utility>
#include <vector>

namespace {

// The values are plain numbers, not bit masks: 3 is 1|2, and 7 contains the bits of 2, 3 and 5. A
// set that merged its members with OR could not tell them apart.
enum EMode { modeZero = 0, modeTwo = 2, modeThree = 3, modeFive = 5, modeSeven = 7 };

// Reads the set by index, so comparing the result checks the order of the members as well as their
// values.
std::vector<unsigned long> Members(const CFlags<EMode>& set)
{
    std::vector<unsigned long> members;
    for (int i = 0; i < set.GetCount(); ++i)
        members.push_back((unsigned long)set.GetAt(i));
    return members;
}

TEST(Flags, AddKeepsEachValueOnceLargestFirst)
{
    CFlags<EMode> set;
    // Two is added twice and the values arrive unsorted; zero must count as a real member, not as
    // an empty slot.
    for (EMode m : {modeTwo, modeSeven, modeTwo, modeZero})
        set.Add(m);
    EXPECT_EQ(std::vector<unsigned long>({7, 2, 0}), Members(set));
}

TEST(Flags, RemoveAndHas)
{
    CFlags<EMode> set;
    EXPECT_FALSE(set.Has(modeZero));
    set.Remove(modeFive);   // absent: nothing happens
    EXPECT_TRUE(set.IsEmpty());
    for (EMode m : {modeSeven, modeTwo, modeZero})
        set.Add(m);
    // Five lies between the members 7 and 2, so a removal that took the nearest entry would show
    // up in the count below.
    set.Remove(modeFive);
    EXPECT_EQ(3, set.GetCount());
    set.Remove(modeTwo);
    EXPECT_EQ(std::vector<unsigned long>({7, 0}), Members(set));
    EXPECT_TRUE(set.Has(modeSeven));
    EXPECT_FALSE(set.Has(modeTwo));
}

TEST(Flags, CopiesAreIndependent)
{
    CFlags<EMode> set;
    set.Add(modeThree);
    CFlags<EMode> copy(set);
    copy.Add(modeFive);
    EXPECT_EQ(1, set.GetCount());
    EXPECT_EQ(std::vector<unsigned long>({5, 3}), Members(copy));
}

class RecordingStore : public CFlagsStore
{
public:
    // The key is copied into a std::string, so the record stays valid whatever happens to the
    // caller's buffer.
    void WriteValue(const char* key, unsigned long value) override { written.push_back({key, value}); }
    std::vector<std::pair<std::string, unsigned long>> written;
};

TEST(FlagsDB, SaveWritesCountThenMembers)
{
    CFlagsDB<EMode> set;
    set.SetName("Opt");
    set.Add(modeThree);
    set.Add(modeFive);
    set.Save();   // no store: nothing to write to
    RecordingStore store;
    set.SetStore(&store);
    set.Save();
    // Indexes follow the set's descending order: 5 gets [0] although 3 was added first. The count
    // comes before the members.
    std::vector<std::pair<std::string, unsigned long>> expected = {{"Opt.Count", 2}, {"Opt[0]", 5}, {"Opt[1]", 3}};
    EXPECT_EQ(expected, store.written);
}

TEST(Keeper, SetsAndRestores)
{
    bool flag = false;
    {
        CKeeper<bool> keep(&flag, true, false);
        EXPECT_TRUE(flag);
    }
    EXPECT_FALSE(flag);
    {
        CKeeper<bool> keep(NULL, true, false);   // disarmed: nothing to write
    }
}

TEST(SimpleKeep, RestoresWhenLeftByException)
{
    bool enabled = true;
    try
    {
        // The second argument is written at once, the third on destruction. Unwinding destroys the
        // guard before the handler runs, so true is back by the check after the catch.
        CSimpleKeep<bool> keep(&enabled, false, true);
        EXPECT_FALSE(enabled);
        throw 1;
    }
    catch (int)
    {
    }
    EXPECT_TRUE(enabled);
}

} // namespace
