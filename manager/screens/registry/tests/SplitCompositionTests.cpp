// Split compositions and tab-page forms against the view table.
#include <gtest/gtest.h>
#include "PbxViewInfo.h"
#include "SplitCompositions.h"
#include <string.h>

using namespace _PbxViewInfo;

// Every split view of the view table has a composition, and only those do; its panes
// and groups agree.
TEST(SplitCompositions, EverySplitViewIsComposed)
{
    for (const CViewMapItem* item = g_viewTable; !item->IsEnd(); ++item) {
        const bool split = item->m_className && strcmp(item->m_className, "CStdSplitView") == 0;
        const CSplitComposition* composition = FindSplitComposition(item->m_id);
        ASSERT_EQ(composition != nullptr, split) << item->m_id;
        if (!composition)
            continue;
        const bool twoPanes = composition->m_panes == 2;
        EXPECT_EQ(composition->m_formDialog != 0, twoPanes) << item->m_id;
        EXPECT_EQ(composition->m_formId != EViewNone, twoPanes) << item->m_id;
        EXPECT_EQ(composition->m_groups != BindGroupsNone, twoPanes) << item->m_id;
    }
    // Rows selected in the extensions list change its form; in the pickup groups list not.
    EXPECT_EQ(FindSplitComposition(EViewExtensionsGeneral)->m_groups, BindGroupsShared);
    EXPECT_EQ(FindSplitComposition(EViewPickupGroup)->m_groups, BindGroupsSeparate);
    EXPECT_EQ(FindSplitComposition(EViewTimersGeneralSplit)->m_panes, 1);
}

// Every entry form of a tab page in some tree has its dialog; the main frame shows the
// others on their caption's template.
TEST(SplitCompositions, TabPageFormsHaveTheirDialogs)
{
    EXPECT_EQ(FindTabEntryFormDialog(EViewSystemGeneral), 175u);
    EXPECT_EQ(FindTabEntryFormDialog(EViewPermissionLists), 301u);
    EXPECT_EQ(FindTabEntryFormDialog(EViewSensorsAndRelays), 0u);
    for (const CViewTreeEdge* tree : {g_viewTreeOldestRestricted, g_viewTreeNewerRestricted}) {
        for (const CViewTreeEdge* edge = tree; !edge->IsEnd(); ++edge) {
            const EView parent = edge->m_parent;
            if (parent == EViewNull || GetParentView(tree, parent) == EViewNone)
                continue;
            for (const CViewMapItem* item = g_viewTable; !item->IsEnd(); ++item) {
                const bool tabPageForm = item->m_id == edge->m_child && item->m_className
                    && strcmp(item->m_className, "CStdEntryFormView") == 0 && parent != EViewAdvanced;
                if (tabPageForm)
                    EXPECT_NE(FindTabEntryFormDialog(item->m_id), 0u) << item->m_id;
            }
        }
    }
}
