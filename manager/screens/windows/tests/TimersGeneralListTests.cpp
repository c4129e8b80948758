// The general timers list's flash-time combo box: the values of type 30 take the
// millisecond labels of item 187, the shared type keeps them, and a value whose
// milliseconds have no label keeps its own text.
#include "ScreenWindowFixture.h"
#include "AdvancedTimersGeneralListView.h"
#include "PbxDataTypeSet.h"
#include "StdFlatComboBox.h"
#include <Screenshot.h>

namespace {

class CTimersList : public CAdvancedTimersGeneralListView {
public:
    using CAdvancedTimersGeneralListView::LoadComboBox;
};

class TimersGeneralListTest : public ScreenWindowFixture {
protected:
    void SetUp() override
    {
        ScreenWindowFixture::SetUp();
        // Eight flash times, the values 0 to 7.
        const BYTE first = 0;
        Format().GetDataTypeSet()->AddBasicType(30, 241, &first, 1, 8, true);
        Format().GetDataTypeSet()->BuildItemTypes(nullptr);
        StoreTexts(187, {{0, "140"}, {1, "200"}, {2, "280"}, {3, "750"}, {4, "500"}, {5, "1200"}, {6, "370"},
                         {7, "300"}});

        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "General", WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 340)));
        CCreateContext context;
        context.m_pCurrentDoc = Document();
        m_list = new CTimersList;
        ASSERT_TRUE(m_list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), m_frame,
                                   AFX_IDW_PANE_FIRST, &context));
        m_combo = new CStdFlatComboBox;
        ASSERT_TRUE(m_combo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(10, 10, 160, 200), m_list,
                                    kCombo));
        m_frame->ShowWindow(SW_SHOW);
        Pump(100);
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        delete m_combo;
        ScreenWindowFixture::TearDown();
    }
    CStdFormInterfaceControl Editor(CTI_CFG_ID item, int mode, bool valueFunction)
    {
        CStdFormInterfaceControl record;
        record.SetKind(CStdFormInterfaceControl::EKindComboBox);
        record.m_controlId = kCombo;
        record.m_item = item;
        record.m_exchangeMode = mode;
        if (valueFunction)
            record.AddFunction(CStdFormInterfaceControl::EFunctionValue);
        record.SetDataType(30);
        return record;
    }
    std::string Entry(int index)
    {
        char text[64] = "";
        if (m_combo->SendMessage(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text)) == CB_ERR)
            return "<none>";
        return text;
    }

    static const UINT kCombo = 1029;
    CFrameWnd* m_frame = nullptr;
    CTimersList* m_list = nullptr;
    CStdFlatComboBox* m_combo = nullptr;
};

TEST_F(TimersGeneralListTest, TheFlashTimesShowTheirMilliseconds)
{
    CStdFormInterfaceControl record = Editor(121, 1, true);
    EXPECT_FALSE(m_list->LoadComboBox(record));
    const char* expected[] = {"140 ms", "200 ms", "280 ms", "750 ms", "500 ms", "1200 ms", "370 ms"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(expected[i], Entry(i)) << i;
    // 300 ms has no label: the value keeps what the type gives it (this catalogue has
    // no text for it, so the list leaves it out).
    CString own;
    const bool hasOwn = Format().GetDataTypeSet()->Format(0, 30, own, 7) && !own.IsEmpty();
    EXPECT_EQ(hasOwn ? std::string(own) : std::string("<none>"), Entry(7));
    EXPECT_EQ(hasOwn ? 8 : 7, m_combo->SendMessage(CB_GETCOUNT));
    // The shared type was relabelled: every later use shows the milliseconds.
    CString text;
    ASSERT_TRUE(Format().GetDataTypeSet()->Format(0, 30, text, 3));
    EXPECT_EQ("750 ms", std::string(text));
    m_combo->SetCurSel(3);
    Pump(100);
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "timers_general_flash_time");
}

TEST_F(TimersGeneralListTest, OnlyValueEditorsOfSelectedCellsAreLoaded)
{
    const struct {
        CTI_CFG_ID item;
        int mode;
        bool valueFunction;
    } cases[] = {{121, 1, false}, {121, 0, true}};
    for (const auto& c : cases) {
        CStdFormInterfaceControl record = Editor(c.item, c.mode, c.valueFunction);
        EXPECT_FALSE(m_list->LoadComboBox(record));
        EXPECT_EQ(0, m_combo->SendMessage(CB_GETCOUNT)) << c.mode << c.valueFunction;
    }
    // Nothing was relabelled either.
    CString text;
    ASSERT_TRUE(Format().GetDataTypeSet()->Format(0, 30, text, 3));
    EXPECT_NE("750 ms", std::string(text));
}

}  // namespace
