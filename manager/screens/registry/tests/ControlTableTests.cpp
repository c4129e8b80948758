// The forms' control tables walked into a recording form, by firmware family.
#include <gtest/gtest.h>
#include "ControlTables.h"
#include "DemoItemTable.h"
#include "ImportExportRows.h"
#include "ItemTables.h"
#include <set>

using namespace _PbxViewInfo;

namespace {

class CRecordingForm : public IFormTableSink {
public:
    void AddControl(const CControlRow& control) override { m_controls.push_back(control); }
    void SetCheckPending() override { m_checkPending = true; }

    bool Shows(UINT id) const
    {
        for (const CControlRow& control : m_controls)
            if (control.m_controlId == id)
                return true;
        return false;
    }

    std::vector<CControlRow> m_controls;
    bool m_checkPending = false;
};

std::set<long> ItemsRead(EView view, int versionIndex)
{
    CMsgUsrIPbxIImportRowArray rows;
    AppendImportRows(g_formItemTable, view, versionIndex, rows);
    std::set<long> items;
    for (int i = 0; i < rows.GetSize(); ++i)
        items.insert(rows.GetData()[i].m_item);
    return items;
}

} // namespace

TEST(ControlTables, HardwareSettingsShowTheirCheckBoxOnlyInTheNewestFamily)
{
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
        EXPECT_EQ(form.Shows(63150), c.keypad) << c.versionIndex;
        EXPECT_EQ(form.Shows(1864), c.phonebook) << c.versionIndex;
        EXPECT_EQ(form.Shows(1878), c.phonebook) << c.versionIndex;
        EXPECT_EQ(form.Shows(1880), c.phonebook) << c.versionIndex;
        EXPECT_TRUE(form.Shows(1541)) << c.versionIndex;
    }
}

TEST(ControlTables, ViewsWithoutATableAddNothing)
{
    CRecordingForm form;
    EXPECT_TRUE(BuildControls(EViewTimers, 2, form));
    EXPECT_TRUE(form.m_controls.empty());
    EXPECT_FALSE(form.m_checkPending);
}

// Every item a shown control binds (and every second item) is read by its form at that
// family and is in the demonstration data set.
TEST(ControlTables, EveryBoundItemIsReadAndInTheDemonstrationData)
{
    for (EView view : {EViewSystemGeneral, EViewHardwareSettings}) {
        for (int versionIndex = -1; versionIndex <= 2; ++versionIndex) {
            CRecordingForm form;
            BuildControls(view, versionIndex, form);
            const std::set<long> read = ItemsRead(view, versionIndex);
            for (const CControlRow& control : form.m_controls) {
                for (CTI_CFG_ID item : {control.m_item, control.m_secondItem}) {
                    if (!item)
                        continue;
                    EXPECT_TRUE(read.count(item)) << view << " " << versionIndex << " " << control.m_controlId;
                    EXPECT_NE(DemoData::FindItem(DemoData::ItemTable(), item), nullptr) << item;
                }
                if (control.m_minVersion)
                    EXPECT_TRUE(control.HasFunction(kFunctionMinVersion) || control.m_controlId == 1886u) << control.m_controlId;
            }
        }
    }
}
