// The view table and the navigation trees of each family, normal and restricted.
#include <gtest/gtest.h>
#include "PbxParams.h"
#include "RegistryTestSupport.h"

using namespace _PbxViewInfo;

namespace {

// Gives the direct children as plain numbers, so the tests below can list the expected ids as
// literals. The vectors are compared element by element, so the order of the pages is checked as
// well as their presence.
std::vector<long> Children(const CViewTreeEdge* tree, EView parent)
{
    std::vector<EView> children;
    GetChildViews(tree, parent, children);
    return std::vector<long>(children.begin(), children.end());
}

// GetParentView answers EViewNone for a view outside the tree but EViewNull for the root, so the
// root counts as held.
bool TreeHolds(const CViewTreeEdge* tree, EView view) { return GetParentView(tree, view) != EViewNone; }

} // namespace

TEST(ViewTable, TheViewMapHoldsEveryRecord)
{
    CPbxViewInfo registry;
    ASSERT_TRUE(registry.BuildViewMap());
    // The count is exact, so a record added to or removed from the view map changes this number
    // too.
    EXPECT_EQ(registry.GetViewCount(), 68);
    CViewMapItem* item = nullptr;
    ASSERT_TRUE(registry.LookupView(EViewEmpty, item));
    EXPECT_EQ(item->m_captionId, 30142);
    EXPECT_FALSE(registry.LookupView(EViewNone, item));
    EXPECT_FALSE(registry.LookupView(EViewPhonebookList, item));  // a pane, not in the table
    // An id without a record yields a null tree item, the same answer as a record whose item is
    // not set.
    EXPECT_EQ(registry.GetViewTreeItem(EViewNone), nullptr);
}

TEST(ViewTable, TreeItemsMapBackToTheirRecords)
{
    CPbxViewInfo registry;
    registry.BuildViewMap();
    CViewMapItem* item = nullptr;
    ASSERT_TRUE(registry.LookupView(EViewTimers, item));
    // Any non-null value serves here, as the handle is only stored, looked up and compared.
    HANDLE treeItem = reinterpret_cast<HANDLE>(0x1234);
    item->m_treeItem = treeItem;
    // The record must carry its handle before this call, which makes the record findable by that
    // handle.
    registry.MapTreeItems();
    CViewMapItem* found = nullptr;
    ASSERT_TRUE(registry.LookupTreeItem(treeItem, found));
    EXPECT_EQ(found, item);
    EXPECT_EQ(registry.GetViewTreeItem(EViewTimers), treeItem);
    // The reset works in both directions: the view loses its handle, and the old handle no longer
    // finds the record.
    registry.ResetTreeItems();
    EXPECT_EQ(registry.GetViewTreeItem(EViewTimers), nullptr);
    EXPECT_FALSE(registry.LookupTreeItem(treeItem, found));
}

TEST(ViewTable, CaptionsComeFromTheLanguageTexts)
{
    // Zeros in the numeric fields still give a caption; only the end record, with -1 in them, is
    // refused.
    CViewMapItem zero = {EViewBasic, nullptr, 0, 0, nullptr, 1, 1};
    CString text;
    EXPECT_TRUE(zero.GetCaption(text));
    CViewMapItem end = {EViewNone, nullptr, -1, 0, nullptr, -1, -1};
    EXPECT_TRUE(end.IsEnd());
    EXPECT_FALSE(end.GetCaption(text));
}

TEST(ViewTrees, TimersPagesFollowFamilyAndRestrictedMode)
{
    // The family picks the first page, 89 for family 0 and 90 for 1 and 2, and restricted mode
    // appends 92: family 0 gives {89}, then {89, 92}.
    struct Case {
        int family;
        bool restricted;
        std::vector<long> pages;
    } cases[] = {
        {0, false, {89}}, {0, true, {89, 92}}, {1, false, {90}}, {1, true, {90, 92}}, {2, false, {90}}, {2, true, {90, 92}},
    };
    for (const Case& c : cases) {
        // Declared before the registry that receives its address, so it is destroyed after it.
        CFakeRestrictedMode mode;
        mode.m_restricted = c.restricted;
        CPbxViewInfo registry(&mode);
        EXPECT_EQ(Children(registry.GetViewTree(c.family), EViewTimers), c.pages) << c.family << c.restricted;
    }
    CFakeRestrictedMode mode;
    mode.m_restricted = true;
    CPbxViewInfo registry(&mode);
    const CViewTreeEdge* tree = registry.GetViewTree(0);
    EXPECT_EQ(Children(tree, EViewTimersSystem), (std::vector<long>{93, 95}));
    EXPECT_EQ(Children(tree, EViewTimersTable), (std::vector<long>{96, 97, 98, 99, 100, 101}));
    EXPECT_EQ(Children(tree, EViewSystemSettings), (std::vector<long>{56, 57, 59, 62, 63, 66, 69, 70, 71}));
    // The families run from 0 to 2; an index past them gives a null tree, which the child and
    // parent lookups accept as an empty one.
    EXPECT_EQ(registry.GetViewTree(3), nullptr);
}

TEST(ViewTrees, NewerFamiliesShowTheSplitIsdnAndTheRegionalScreen)
{
    for (const CViewTreeEdge* tree : {g_viewTreeNewer, g_viewTreeNewerRestricted}) {
        EXPECT_TRUE(TreeHolds(tree, EViewIsdn));
        EXPECT_FALSE(TreeHolds(tree, EViewIsdnList));
        EXPECT_TRUE(TreeHolds(tree, EViewRegionalSettings));
        EXPECT_FALSE(TreeHolds(tree, EViewRegionalSettingsForm));
        EXPECT_EQ(Children(tree, EViewMsn), (std::vector<long>{83, 84, 85, 86, 87}));
    }
    EXPECT_EQ(Children(g_viewTreeOldest, EViewConfigurations), (std::vector<long>{6, 18, 102}));
    EXPECT_EQ(Children(g_viewTreeOldest, EViewAdvanced),
        (std::vector<long>{19, 27, 32, 40, 44, 47, 55, 72, 77, 81, 82, 88}));
    EXPECT_TRUE(Children(nullptr, EViewConfigurations).empty());
}

TEST(ViewTrees, ParentsAndViewsOutsideEveryTree)
{
    for (const CViewTreeEdge* tree : {g_viewTreeOldest, g_viewTreeOldestRestricted, g_viewTreeNewer, g_viewTreeNewerRestricted}) {
        EXPECT_EQ(GetParentView(tree, EViewConfigurations), EViewNull);
        EXPECT_EQ(GetParentView(tree, EViewEmpty), EViewNone);
        // Each tree shows one of the two "ISDN" and one of the two "General" timer screens.
        EXPECT_NE(TreeHolds(tree, EViewIsdnList), TreeHolds(tree, EViewIsdn));
        // Unequal booleans mean exactly one is true, so this fails when a tree holds both screens
        // and also when it holds neither.
        EXPECT_NE(TreeHolds(tree, EViewTimersGeneralSplit), TreeHolds(tree, EViewTimersGeneral));
    }
    EXPECT_EQ(GetParentView(nullptr, EViewBasic), EViewNone);
}

// Every view of every tree has a record in the view table.
TEST(ViewTrees, EveryTreeNodeIsInTheViewTable)
{
    CPbxViewInfo registry;
    registry.BuildViewMap();
    for (const CViewTreeEdge* tree : {g_viewTreeOldest, g_viewTreeOldestRestricted, g_viewTreeNewer, g_viewTreeNewerRestricted}) {
        // Looking up the child end alone covers the root too, whose own edge has EViewNull as
        // parent.
        for (const CViewTreeEdge* edge = tree; !edge->IsEnd(); ++edge) {
            CViewMapItem* item = nullptr;
            EXPECT_TRUE(registry.LookupView(edge->m_child, item)) << edge->m_child;
        }
    }
}
