// What the registry finishes on the hunting group form's lists and the permission and
// prohibition lists' edit list boxes, against the forms' control tables.
#include <gtest/gtest.h>
#include "FormCallbackTables.h"
#include "RecordingTableSinks.h"

using namespace _PbxViewInfo;

TEST(FormCallbackTables, TheHuntingGroupListsShowAvailableAndSelectedExtensions)
{
    struct Case {
        UINT control;
        int caption, listMode;
    } cases[] = {{1031, 1029, 1}, {1032, 1030, 2}};
    CRecordingForm form;
    BuildControls(EViewHuntingGroup, 0, form);
    for (const Case& c : cases) {
        const CEmbeddedListColumn* column = FindEmbeddedListColumn(EViewHuntingGroup, c.control);
        // A null column ends the test here, before its fields are read.
        ASSERT_NE(column, nullptr) << c.control;
        EXPECT_EQ(column->m_captionId, c.caption);
        EXPECT_EQ(column->m_listMode, c.listMode);
        EXPECT_EQ(column->m_width, 159);
        EXPECT_EQ(column->m_imageList, ImageListValues);
        // The column shows the item the list control is bound to.
        const CControlRow* control = form.Find(c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->m_kind, ControlList);
        // If the two tables named different items, the column would show values of another item
        // than the one its list control handles.
        EXPECT_EQ(column->m_item, control->m_item);
    }
    // Every other control passes untouched.
    EXPECT_EQ(FindEmbeddedListColumn(EViewHuntingGroup, 1630), nullptr);
    // The lookup needs view and control together: 1031 is known in the hunting group form but
    // gives null for another view.
    EXPECT_EQ(FindEmbeddedListColumn(EViewExtensionsGeneral, 1031), nullptr);
}

TEST(FormCallbackTables, EditListBoxesAreCaptionedLastFirst)
{
    // Controls and captions run backwards together, for example 1404 with 1464 down to 1402 with
    // 1462, so neither list can be reordered alone.
    struct Case {
        EView view;
        std::vector<UINT> controls;
        std::vector<int> captions;
    } cases[] = {
        {EViewPermissionLists, {1404, 1403, 1402}, {1464, 1463, 1462}},
        {EViewProhibitionLists, {1840, 1839, 1838}, {1461, 1460, 1459}},
    };
    for (const Case& c : cases) {
        int count = 0;
        const CEditListBoxCaption* captions = FindEditListBoxCaptions(c.view, count);
        ASSERT_EQ(count, 3) << c.view;
        std::vector<UINT> controls;
        std::vector<int> texts;
        for (int i = 0; i < count; ++i) {
            controls.push_back(captions[i].m_controlId);
            texts.push_back(captions[i].m_captionId);
        }
        EXPECT_EQ(controls, c.controls);
        EXPECT_EQ(texts, c.captions);
        // The form's edit list boxes are exactly these.
        CRecordingForm form;
        BuildControls(c.view, 2, form);
        std::vector<UINT> boxes;
        // Inserting at the front turns the form's order round, so boxes added as 1402, 1403, 1404
        // are compared as 1404, 1403, 1402, the order of the caption table.
        for (const CControlRow& control : form.m_controls)
            if (control.m_kind == ControlEditListBox)
                boxes.insert(boxes.begin(), control.m_controlId);
        EXPECT_EQ(boxes, c.controls);
    }
    EXPECT_EQ(std::vector<int>(g_editListBoxButtons, g_editListBoxButtons + 2), (std::vector<int>{0, 1}));
    // Starting at -1 shows that the count is set to 0 even when null is returned, so a caller may
    // loop on the count alone.
    int count = -1;
    EXPECT_EQ(FindEditListBoxCaptions(EViewSystemGeneral, count), nullptr);
    EXPECT_EQ(count, 0);
}
