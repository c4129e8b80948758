// The forms' control tables walked into a recording form, by firmware family.
#include <gtest/gtest.h>
#include "RecordingTableSinks.h"

using namespace _PbxViewInfo;

TEST(ControlTables, HardwareSettingsHaveTheirCheckBoxOnlyInTheNewestFamily)
{
    // The range takes in -1, the index when no family is selected. BuildControls returns true even
    // where it adds nothing, so its result cannot tell an empty form from a filled one; the
    // recorded controls must be checked.
    for (int versionIndex = -1; versionIndex <= 2; ++versionIndex) {
        CRecordingForm form;
        EXPECT_TRUE(BuildControls(EViewHardwareSettings, versionIndex, form));
        if (versionIndex == 2) {
            ASSERT_EQ(form.m_controls.size(), 1u);
            EXPECT_EQ(form.m_controls[0].m_controlId, 1886u);
        } else {
            EXPECT_TRUE(form.m_controls.empty()) << versionIndex;
        }
    }
}

// The automatic keypad exists from the middle family on; the controls of function 47
// exist in every family and are shown from their minimum version on.
TEST(ControlTables, SystemGeneralShowsNewerControlsFromTheirFamilyOn)
{
    struct Case {
        int versionIndex;
        bool keypad, phonebook;
    } cases[] = {{-1, false, false}, {0, false, false}, {1, true, false}, {2, true, true}};
    for (const Case& c : cases) {
        CRecordingForm form;
        BuildControls(EViewSystemGeneral, c.versionIndex, form);
        EXPECT_TRUE(form.m_checkPending);
        EXPECT_FALSE(form.m_noUndo);
        // Control 63150 is absent from the form before family 1, so Holds and Shows change
        // together. The three controls below are in the form at each index and only Shows changes:
        // at index 1, 1864 is held but hidden, and at 2 it is shown.
        EXPECT_EQ(form.Holds(63150), c.keypad) << c.versionIndex;
        EXPECT_EQ(form.Shows(63150, c.versionIndex), c.keypad) << c.versionIndex;
        for (UINT id : {1864u, 1878u, 1880u}) {
            EXPECT_TRUE(form.Holds(id)) << id << " " << c.versionIndex;
            EXPECT_EQ(form.Shows(id, c.versionIndex), c.phonebook) << id << " " << c.versionIndex;
        }
        // Control 1541 is shown even at -1, which proves that a form without a selected family
        // does not simply hide everything.
        EXPECT_TRUE(form.Shows(1541, c.versionIndex)) << c.versionIndex;
    }
}

TEST(ControlTables, ARadioButtonStandsForItsValueAndEnablesItsDependents)
{
    CRecordingForm form;
    BuildControls(EViewSystemGeneral, 2, form);
    // Control 1021 stands for value 2 of item 72. Dependents are named by control id: 1558 follows
    // this button, 1034 does not.
    const CControlRow* external = form.Find(1021);
    ASSERT_NE(external, nullptr);
    EXPECT_EQ(external->m_kind, ControlRadioButton);
    EXPECT_EQ(external->m_item, 72u);
    EXPECT_EQ(external->m_value, 2);
    EXPECT_TRUE(external->HasFunction(kFunctionEnableDependents));
    EXPECT_TRUE(external->IsDependent(1558));
    EXPECT_FALSE(external->IsDependent(1034));
    EXPECT_EQ(form.Find(1880)->m_value, 4);
}

// Every row-1 control of the sensors and relays form has a row-0 partner on the same
// item that differs only in its control id, row and dependents.
TEST(ControlTables, SensorsAndRelaysComeInPairsOfRows)
{
    CRecordingForm form;
    BuildControls(EViewSensorsAndRelays, 2, form);
    int pairs = 0;
    for (const CControlRow& second : form.m_controls) {
        if (second.m_row != 1)
            continue;
        // Item, value and kind together identify the partner, since controls sharing an item are
        // told apart by value or kind. The whole form is scanned, so the partner may stand before
        // or after; with several matches the last is kept.
        const CControlRow* partner = nullptr;
        for (const CControlRow& first : form.m_controls)
            if (first.m_row == 0 && first.m_item == second.m_item && first.m_value == second.m_value && first.m_kind == second.m_kind)
                partner = &first;
        ASSERT_NE(partner, nullptr) << second.m_controlId;
        // The function arrays are copied into vectors because comparing two plain arrays would
        // compare their addresses and not their kMaxFunctions elements.
        EXPECT_EQ(std::vector<int>(partner->m_functions, partner->m_functions + kMaxFunctions),
            std::vector<int>(second.m_functions, second.m_functions + kMaxFunctions)) << second.m_controlId;
        EXPECT_EQ(partner->m_type, second.m_type) << second.m_controlId;
        EXPECT_EQ(partner->m_secondItem, second.m_secondItem) << second.m_controlId;
        EXPECT_EQ(partner->m_minVersion, second.m_minVersion) << second.m_controlId;
        ++pairs;
    }
    // The count keeps the test from passing on a form with no row-1 controls, where the loop would
    // check nothing.
    EXPECT_EQ(pairs, 20);
}

TEST(ControlTables, FormFlagsFollowTheirTables)
{
    struct Case {
        EView view;
        bool checkPending, noUndo;
    } cases[] = {
        {EViewPermissionLists, false, true}, {EViewProhibitionLists, false, true}, {EViewSystemGeneral, true, false},
        {EViewServiceCodes, true, false}, {EViewSensorsAndRelays, false, false}, {EViewExtensionsGeneral, false, false},
    };
    for (const Case& c : cases) {
        CRecordingForm form;
        BuildControls(c.view, 2, form);
        // A walk that added nothing would also leave both flags false, so the last two cases mean
        // something only if controls were recorded.
        EXPECT_FALSE(form.m_controls.empty()) << c.view;
        EXPECT_EQ(form.m_checkPending, c.checkPending) << c.view;
        EXPECT_EQ(form.m_noUndo, c.noUndo) << c.view;
    }
}

// The phonebook's search button works on the rows selected in the list pane and
// searches the text of its fixed-cell edit in the names and numbers.
TEST(ControlTables, ThePhonebookSearchesItsEditInNamesAndNumbers)
{
    CRecordingForm form;
    BuildControls(EViewBasicPhonebook, 0, form);
    // The positions below rest on the table's order, with the edit at 1 and the button at 2.
    ASSERT_EQ(form.m_controls.size(), 3u);
    const CControlRow& search = form.m_controls[2];
    EXPECT_TRUE(search.HasFunction(kFunctionSearch));
    EXPECT_EQ(search.m_searchEdit, 1004u);
    EXPECT_EQ(search.m_searchItems[0], 7u);
    EXPECT_EQ(search.m_searchItems[1], 8u);
    EXPECT_EQ(search.m_style, kStyleIcon);
    EXPECT_EQ(search.m_icon, 1852);
    EXPECT_EQ(search.m_mode, ExchangeSelectedCells);
    EXPECT_EQ(form.m_controls[1].m_mode, ExchangeFixedCell);
}

TEST(ControlTables, ViewsWithoutATableAddNothing)
{
    // A view without a table counts as success, not failure, and even the end marker EViewNone is
    // accepted as an argument.
    for (EView view : {EViewEmpty, EViewTimers, EViewLcr, EViewNone}) {
        CRecordingForm form;
        EXPECT_TRUE(BuildControls(view, 2, form));
        EXPECT_TRUE(form.m_controls.empty());
        EXPECT_FALSE(form.m_checkPending);
        EXPECT_FALSE(form.m_noUndo);
    }
}
