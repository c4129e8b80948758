// Items the forms and lists of each view read, by firmware family, and their presence
// in the demonstration data set.
#include <gtest/gtest.h>
#include "DemoItemTable.h"
#include "RecordingTableSinks.h"
#include <algorithm>

using namespace _PbxViewInfo;

namespace {

bool Holds(const std::vector<long>& items, long item) { return std::find(items.begin(), items.end(), item) != items.end(); }

} // namespace

TEST(ItemTables, TheSystemFormReadsNewerItemsOnlyFromTheirFamilyOn)
{
    struct Case {
        int versionIndex;
        bool reads184;
        bool reads193;
    } cases[] = {{-1, false, false}, {0, false, false}, {1, true, false}, {2, true, true}};
    for (const Case& c : cases) {
        const std::vector<long> items = ItemsRead(g_formItemTable, EViewSystemGeneral, c.versionIndex);
        EXPECT_EQ(Holds(items, 184), c.reads184) << c.versionIndex;
        EXPECT_EQ(Holds(items, 193), c.reads193) << c.versionIndex;
        EXPECT_EQ(items.front(), 69) << c.versionIndex;
    }
    EXPECT_EQ(ItemsRead(g_formItemTable, EViewHardwareSettings, 1), std::vector<long>{});
    EXPECT_EQ(ItemsRead(g_formItemTable, EViewHardwareSettings, 2), std::vector<long>{198});
    EXPECT_TRUE(ItemsRead(g_formItemTable, EViewBasicPhonebook, 2).empty());
}

TEST(ItemTables, ListsReadTheirItemsInTableOrder)
{
    EXPECT_EQ(ItemsRead(g_listItemTable, EViewBasicMsnConfigurations, 1), std::vector<long>{1});
    EXPECT_EQ(ItemsRead(g_listItemTable, EViewBasicMsnConfigurations, 2), (std::vector<long>{1, 194, 191}));
    const std::vector<long> single = ItemsRead(g_listItemTable, EViewTimersSingle, 2);
    EXPECT_EQ(single.size(), 38u);
    EXPECT_FALSE(Holds(single, 147));
    EXPECT_EQ(ItemsRead(g_listItemTable, EViewTimersSubscriber, 0), (std::vector<long>{164, 181}));
    EXPECT_EQ(ItemsRead(g_listItemTable, EViewIsdnList, 0), ItemsRead(g_listItemTable, EViewIsdn, 0));
    EXPECT_TRUE(ItemsRead(g_listItemTable, EViewTimers, 2).empty());
}

// Every item a view reads is in the demonstration data set, except the service-code
// item 176 and the restricted timer lists' items 178 to 182, which it lacks.
TEST(ItemTables, EveryItemReadIsInTheDemonstrationData)
{
    const std::set<long> lacking = {176, 178, 179, 180, 181, 182};
    std::set<long> missing;
    for (const CViewItemRow* table : {g_formItemTable, g_listItemTable})
        for (const CViewItemRow* row = table; !row->IsEnd(); ++row)
            if (!DemoData::FindItem(DemoData::ItemTable(), row->m_item))
                missing.insert(row->m_item);
    EXPECT_EQ(missing, lacking);
}
