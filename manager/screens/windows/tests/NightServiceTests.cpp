// The night-service screen over the demonstration system's data, used with the real
// mouse and keys: the weekly time table with its interval form, and the holidays.
#include "ScreenWindowFixture.h"
#include "AdvancedNightServiceFormView.h"
#include "AdvancedNightServiceHolidayListView.h"
#include "AdvancedNightServiceListView.h"
#include "AdvancedNightServiceView.h"
#include "DBInterface.h"
#include "DemoDataTypeTable.h"
#include "ItemTableEntry.h"
#include "PbxViewInfo.h"
#include "StdTabView.h"
#include "StdViewUpdateHint.h"
#include "LinkMessages.h"
#include "NightServiceSchedule.h"
#include "PbxTextSource.h"
#include <Input.h>
#include <Screenshot.h>
#include <commctrl.h>

namespace {

using namespace _MsgTransHdlVirtualConfigurationItem;
typedef CAdvancedNightServiceFormView Form;
const CTI_CFG_ID kSchedule = 108;

// The schedule's profile keys, removed so that every test starts as a first start.
const char* const kProfileKeys[] = {"NightServiceDay", "NightServiceInitialHour", "NightServiceInitialMinute",
                                    "NightServiceFinalHour", "NightServiceFinalMinute"};

CPoint Centre(const CRect& rect) { return rect.CenterPoint(); }

// The newest firmware family, whose value texts fall back to the older ones.
class CNewestFamily : public IPbxFirmwareFamilies {
public:
    int GetVersionIndex() override { return 2; }
    int GetPreviousVersionIndex(int index) override { return index - 1; }
};

class NightServiceScreenTest : public ScreenWindowFixture {
protected:
    void SetUp() override
    {
        ScreenWindowFixture::SetUp();
        for (const char* key : kProfileKeys)
            AfxGetApp()->WriteProfileString(CDBInterface::kGlobalSection, key, nullptr);
        LoadDemonstrationItems({106, 107, kSchedule});
        Cache().ClearHistory();
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        for (const char* key : kProfileKeys)
            AfxGetApp()->WriteProfileString(CDBInterface::kGlobalSection, key, nullptr);
        ScreenWindowFixture::TearDown();
    }

    // The demonstration system's data types and the items as it serves them.
    void LoadDemonstrationItems(std::initializer_list<CTI_CFG_ID> items)
    {
        CPbxDataTypeSet* types = Format().GetDataTypeSet();
        for (const CDataTypeTableEntry* entry = GetDataTypeTable(); !entry->IsEnd(); ++entry)
            for (int i = 0; entry->At(i).GetId() != 255; ++i)
                entry->AddTo(*types, i);
        CNewestFamily family;
        types->BuildItemTypes(&family);
        CMsgPbxIUsrIImport import;
        for (CTI_CFG_ID item : items) {
            const CItemTableEntry* entry = FindItemEntry(GetItemTable(), item);
            ASSERT_NE(nullptr, entry) << item;
            CMsgPbxIUsrIImportRowArray rows;
            entry->BuildImport(rows, nullptr);
            import.Add(rows);
        }
        Cache().StoreItems(import, true);
    }

    // A frame whose view is of the class, activated once its window is there; the
    // cache already holds the items, so their read is over at once.
    CView* OpenFrame(CRuntimeClass* viewClass, const char* caption, const CRect& rect)
    {
        CCreateContext context;
        context.m_pCurrentDoc = Document();
        context.m_pNewViewClass = viewClass;
        m_frame = new CFrameWnd;
        EXPECT_TRUE(m_frame->Create(nullptr, caption, WS_OVERLAPPEDWINDOW, rect, nullptr, nullptr, 0, &context));
        CView* view = static_cast<CView*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST));
        m_frame->InitialUpdateFrame(Document(), TRUE);
        m_frame->ShowWindow(SW_SHOW);
        m_frame->SetForegroundWindow();
        Pump(100);
        return view;
    }
    // Activated as the frame activates its views: the form's controls are made, the
    // reads are over, and the connected document enables its views.
    void Activate(std::initializer_list<CStdViewInterface*> views, CStdFormInterface* form = nullptr)
    {
        for (CStdViewInterface* view : views)
            view->OnViewActivated(nullptr, 0, nullptr);
        for (int i = 0; form != nullptr && i < 50 && !form->AreControlsCreated(); ++i)
            Pump(20);
        if (form != nullptr)
            ASSERT_TRUE(form->AreControlsCreated());
        Pump(100);
        Document()->EnableViews(TRUE);
        for (CStdViewInterface* view : views)
            view->OnPbxNotification(0, WM_LINK_READ_ITEMS_DONE, 0, 0);
        Pump(200);
    }
    void OpenSchedule()
    {
        auto* split = dynamic_cast<CAdvancedNightServiceView*>(
            OpenFrame(RUNTIME_CLASS(CAdvancedNightServiceView), "Night Service", CRect(10, 10, 1130, 520)));
        ASSERT_NE(nullptr, split);
        m_table = dynamic_cast<CAdvancedNightServiceListView*>(split->GetLayout()->GetPaneWnd(0));
        m_form = dynamic_cast<Form*>(split->GetLayout()->GetPaneWnd(1));
        ASSERT_NE(nullptr, m_table);
        ASSERT_NE(nullptr, m_form);
        split->RecalcLayout();
        Activate({m_form, m_table}, m_form);
        m_table->OnItemsChanged(CPbxCfgItemInfoArray());
        Pump(200);
    }

    CAdvancedNightServiceHolidayListView* OpenHolidays()
    {
        auto* list = dynamic_cast<CAdvancedNightServiceHolidayListView*>(OpenFrame(
            RUNTIME_CLASS(CAdvancedNightServiceHolidayListView), "Holidays", CRect(10, 10, 420, 420)));
        if (list == nullptr)
            return nullptr;
        Activate({list});
        list->OnItemsChanged(CPbxCfgItemInfoArray());
        Pump(200);
        return list;
    }

    void Click(UINT id)
    {
        CRect rect;
        m_form->GetDlgItem(id)->GetWindowRect(&rect);
        wintest::ClickAt(Centre(rect));
        Pump(200);
    }
    // A click on a picker's hour field.
    void ClickHour(UINT picker)
    {
        CRect rect;
        m_form->GetDlgItem(picker)->GetWindowRect(&rect);
        wintest::ClickAt(CPoint(rect.left + 8, rect.CenterPoint().y));
        Pump(200);
    }
    // Pumps until what the input should bring has come (real input reaches the window
    // through the display, as late as the machine's load makes it): true when it came
    // within ms.
    bool PumpUntil(const std::function<bool()>& done, DWORD ms = 10000)
    {
        for (const DWORD start = ::GetTickCount(); !done(); Pump(20))
            if (::GetTickCount() - start > ms)
                return false;
        return true;
    }
    // Steps a picker's focused field up a number of times with the arrow key.
    void StepUp(int times)
    {
        for (int i = 0; i < times; ++i) {
            wintest::PressKey(VK_UP);
            Pump(20);
        }
        Pump(100);
    }
    // The screen point of a quarter's bar in a weekday row.
    CPoint Bar(int weekday, int quarter)
    {
        CClientDC dc(m_table);
        CRect rect;
        EXPECT_TRUE(m_table->GetValuePartRect(&dc, &rect, m_table->RowToItem(weekday),
                                              CAdvancedNightServiceListView::HourColumn(quarter),
                                              CAdvancedNightServiceListView::QuarterOfHour(quarter),
                                              CStdListCtrlInterface::PartBar, true));
        CPoint point = rect.CenterPoint();
        m_table->ClientToScreen(&point);
        return point;
    }
    std::vector<CString> Intervals(int weekday)
    {
        std::vector<CString> texts;
        COleVariant value;
        if (!Cache().GetValue(kSchedule, weekday, 0, value) || V_VT(&value) != (VT_ARRAY | VT_BSTR))
            return {"<none>"};
        LONG lower = 0, upper = -1;
        SafeArrayGetLBound(V_ARRAY(&value), 1, &lower);
        SafeArrayGetUBound(V_ARRAY(&value), 1, &upper);
        for (LONG i = lower; i <= upper; ++i) {
            BSTR text = nullptr;
            SafeArrayGetElement(V_ARRAY(&value), &i, &text);
            texts.push_back(CString(text));
            SysFreeString(text);
        }
        return texts;
    }
    // The Edit menu's Undo, as the document takes it.
    void UndoOnce()
    {
        ASSERT_TRUE(Document()->CanUndo());
        Document()->OnCmdMsg(ID_EDIT_UNDO, CN_COMMAND, nullptr, nullptr);
        Pump(200);
    }
    CString ListText(CStdListView* list, int item, int column)
    {
        CString text;
        list->GetItemText(text, item, column);
        return text;
    }
    CString PickerText(UINT id)
    {
        COleDateTime time;
        static_cast<CDateTimeCtrl*>(m_form->GetDlgItem(id))->GetTime(time);
        CString shown;
        shown.Format("%02d:%02d", time.GetHour(), time.GetMinute());
        return shown;
    }
    static int Profile(const char* key)
    {
        int value = -100;
        CDBInterface::ReadGlobalInt(key, value);
        return value;
    }

    CFrameWnd* m_frame = nullptr;
    CAdvancedNightServiceListView* m_table = nullptr;
    Form* m_form = nullptr;
};

TEST_F(NightServiceScreenTest, TheScheduleShowsTheDemonstrationWeek)
{
    OpenSchedule();
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "night_service_schedule");
    EXPECT_EQ(8, m_table->GetListCtrl().GetItemCount());
    EXPECT_EQ(25, m_table->GetListCtrl().GetHeaderCtrl()->GetItemCount());
    // Monday: 01:15-05:30, 10:30-14:59, 21:00-23:30.
    for (int quarter : {5, 21, 42, 59, 84, 93})
        EXPECT_TRUE(m_table->IsQuarterOn(0, quarter)) << quarter;
    for (int quarter : {4, 22, 41, 60, 83, 94})
        EXPECT_FALSE(m_table->IsQuarterOn(0, quarter)) << quarter;
    EXPECT_EQ(0, m_table->GetBarMarker(m_table->RowToItem(0), 2, 1));    // 01:15 black
    EXPECT_EQ(-1, m_table->GetBarMarker(m_table->RowToItem(0), 2, 0));   // 01:00 empty
    // The read schedule was in order: nothing corrected, nothing written.
    EXPECT_TRUE(Texts().shown.empty());
    EXPECT_FALSE(Cache().CanUndo());
    // A bar on the screen is black where night service is on, not where it is off.
    CPoint on = Bar(0, 5), off = Bar(0, 4);
    m_table->ScreenToClient(&on);
    m_table->ScreenToClient(&off);
    EXPECT_EQ(RGB(0, 0, 0), wintest::ScreenPixel(m_table->GetSafeHwnd(), on.x, on.y));
    EXPECT_NE(RGB(0, 0, 0), wintest::ScreenPixel(m_table->GetSafeHwnd(), off.x, off.y));
}

TEST_F(NightServiceScreenTest, AnIntervalTypedInTheFormIsAddedAndPickedForDeletionAsUndoSteps)
{
    OpenSchedule();
    // Tuesday (entry 1, the first choice of a first start) has no interval.
    EXPECT_EQ(1, static_cast<int>(m_form->GetDlgItem(Form::IDC_WEEKDAY)->SendMessage(CB_GETCURSEL)));
    EXPECT_TRUE(Intervals(1).empty());

    // 10:07 to 11:00, typed with the arrow keys.
    ClickHour(Form::IDC_INITIAL_TIME);
    StepUp(10);
    wintest::PressKey(VK_RIGHT);
    StepUp(7);
    ClickHour(Form::IDC_FINAL_TIME);
    StepUp(11);
    EXPECT_EQ("10:07", PickerText(Form::IDC_INITIAL_TIME));
    EXPECT_EQ("11:00", PickerText(Form::IDC_FINAL_TIME));
    // Kept at once, without an add.
    EXPECT_EQ(11, Profile("NightServiceFinalHour"));
    EXPECT_EQ(7, Profile("NightServiceInitialMinute"));

    Click(Form::IDC_ADD);
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "night_service_interval_added");
    // Snapped to quarters in the pickers, the profile and the stored interval.
    EXPECT_EQ("10:00", PickerText(Form::IDC_INITIAL_TIME));
    EXPECT_EQ("10:59", PickerText(Form::IDC_FINAL_TIME));
    EXPECT_EQ(0, Profile("NightServiceInitialMinute"));
    EXPECT_EQ(59, Profile("NightServiceFinalMinute"));
    EXPECT_EQ(std::vector<CString>{"10001059"}, Intervals(1));
    EXPECT_TRUE(m_table->IsQuarterOn(1, 40));
    EXPECT_TRUE(m_table->IsQuarterOn(1, 43));
    EXPECT_FALSE(m_table->IsQuarterOn(1, 44));
    EXPECT_TRUE(Texts().shown.empty());

    // The delete pick: the button, then a click on the interval's bar, answered Yes.
    Click(Form::IDC_DELETE);
    EXPECT_TRUE(m_table->IsDeletePickArmed());
    CPoint picked = Bar(1, 41), kept = Bar(0, 5);
    wintest::ClickAt(picked);
    // Photographed once the table shows the week again (it is filled anew after the
    // delete) without the picked interval's bar: Tuesday's quarter blank, Monday's black.
    m_table->ScreenToClient(&picked);
    m_table->ScreenToClient(&kept);
    EXPECT_TRUE(PumpUntil([&] {
        const HWND table = m_table->GetSafeHwnd();
        return !m_table->IsDeletePickArmed() && m_table->GetListCtrl().GetItemCount() == 8 &&
               wintest::ScreenPixel(table, picked.x, picked.y) != RGB(0, 0, 0) &&
               wintest::ScreenPixel(table, kept.x, kept.y) == RGB(0, 0, 0);
    })) << "the week is shown again without the picked interval's bar";
    EXPECT_FALSE(m_table->IsDeletePickArmed());
    ASSERT_EQ(1u, Texts().shown.size());
    EXPECT_EQ(CAdvancedNightServiceListView::TextDeleteQuestion, Texts().shown[0].id);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION), Texts().shown[0].type);
    EXPECT_TRUE(Intervals(1).empty());
    EXPECT_FALSE(m_table->IsQuarterOn(1, 41));
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "night_service_interval_deleted");

    // Each edit is one undo step of the cache.
    UndoOnce();
    EXPECT_EQ(std::vector<CString>{"10001059"}, Intervals(1));
    EXPECT_TRUE(m_table->IsQuarterOn(1, 41));
    UndoOnce();
    EXPECT_TRUE(Intervals(1).empty());
    EXPECT_FALSE(Cache().CanUndo());
}

TEST_F(NightServiceScreenTest, ADragAddsTheQuartersItCoversAndMergesWhatTouches)
{
    OpenSchedule();
    // Friday holds 12:00-22:59. A drag from the quarter of 08:15 to that of 09:30 adds
    // 08:15-09:44; one from 11:45 back to 11:00 meets 12:00 and makes one interval.
    const int friday = 4;
    wintest::MouseDownAt(Bar(friday, 8 * 4 + 1));
    Pump(150);
    wintest::MoveMouseTo(Bar(friday, 9 * 4));
    Pump(150);
    wintest::MouseUpAt(Bar(friday, 9 * 4 + 2));
    PumpUntil([&] { return Intervals(friday).size() == 2; });
    EXPECT_EQ((std::vector<CString>{"12002259", "08150945"}), Intervals(friday));

    wintest::MouseDownAt(Bar(friday, 11 * 4 + 3));
    Pump(150);
    wintest::MouseUpAt(Bar(friday, 11 * 4));
    PumpUntil([&] { return Intervals(friday) != std::vector<CString>{"12002259", "08150945"}; });
    EXPECT_EQ((std::vector<CString>{"08150945", "11002259"}), Intervals(friday));
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "night_service_dragged");
    EXPECT_TRUE(Texts().shown.empty());
}

TEST_F(NightServiceScreenTest, TheHolidaysRunFromNewYearToChristmas)
{
    CAdvancedNightServiceHolidayListView* list = OpenHolidays();
    ASSERT_NE(nullptr, list);
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "night_service_holidays");
    EXPECT_EQ(20, list->GetListCtrl().GetItemCount());
    EXPECT_EQ("New Year", ListText(list, 0, 0));
    EXPECT_EQ("01/01", ListText(list, 0, 1));
    EXPECT_EQ("Christmas", ListText(list, 3, 0));
    EXPECT_EQ("25/12", ListText(list, 3, 1));
    // A holiday without a date shows an empty cell.
    EXPECT_EQ("", ListText(list, 4, 1));
    char header[64] = "";
    HDITEMA item = {};
    item.mask = HDI_TEXT;
    item.pszText = header;
    item.cchTextMax = sizeof header;
    list->GetListCtrl().GetHeaderCtrl()->GetItem(1, &item);
    EXPECT_STREQ("Date", header);
}

TEST_F(NightServiceScreenTest, AHolidayIsNamedInItsCellAndUndone)
{
    CAdvancedNightServiceHolidayListView* list = OpenHolidays();
    ASSERT_NE(nullptr, list);
    EXPECT_TRUE(list->IsClearEnabled());
    CClientDC dc(list);
    CRect cell;
    ASSERT_TRUE(list->GetCellPartRect(&dc, &cell, 4, 0, CStdListCtrlInterface::PartCell));
    CPoint point = cell.CenterPoint();
    list->ClientToScreen(&point);
    wintest::ClickAt(point);
    PumpUntil([&] { return list->GetEditingWnd() != nullptr && list->GetEditingWnd()->IsWindowVisible(); });
    CWnd* editor = list->GetEditingWnd();
    ASSERT_NE(nullptr, editor);
    EXPECT_TRUE(editor->IsWindowVisible());
    wintest::PressKeyWith(VK_SHIFT, 'B');
    for (WORD key : {'O', 'X', 'I', 'N', 'G'})
        wintest::PressKey(key);
    wintest::PressKey(VK_RETURN);
    PumpUntil([&] { return ListText(list, 4, 0) == "Boxing"; });
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "night_service_holiday_named");
    EXPECT_EQ("Boxing", CachedText(106, 4));
    EXPECT_EQ("Boxing", ListText(list, 4, 0));
    // The edit is undone from the Edit menu (the plain edit records a step per key).
    while (Document()->CanUndo())
        UndoOnce();
    EXPECT_EQ("", CachedText(106, 4));
    EXPECT_EQ("", ListText(list, 4, 0));
}

// Refusals show their text and write nothing: a first start's 00:00 to 00:00, a drag on
// Saturday, which holds the most intervals a weekday may (3), and a stored weekday
// below 0.
TEST_F(NightServiceScreenTest, RefusedIntervalsShowTheirTextAndWriteNothing)
{
    OpenSchedule();
    Click(Form::IDC_ADD);
    ASSERT_EQ(1u, Texts().shown.size());
    EXPECT_EQ(CNightServiceSchedule::kTextDoesNotStartBeforeEnd, Texts().shown[0].id);
    EXPECT_EQ("00:00", PickerText(Form::IDC_FINAL_TIME));

    const int saturday = 5;
    wintest::MouseDownAt(Bar(saturday, 2 * 4));
    Pump(150);
    wintest::MouseUpAt(Bar(saturday, 3 * 4));
    PumpUntil([&] { return Texts().shown.size() >= 2; });
    ASSERT_EQ(2u, Texts().shown.size());
    EXPECT_EQ(CNightServiceSchedule::kTextWeekdayFull, Texts().shown[1].id);
    EXPECT_EQ(3u, Intervals(saturday).size());
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "night_service_weekday_full");

    CDBInterface::WriteGlobalInt("NightServiceDay", -1);
    m_table->AddIntervalFromForm(10, 0, 10, 59);
    Pump(100);
    EXPECT_EQ(2u, Texts().shown.size());
    EXPECT_FALSE(Cache().CanUndo());
}

// The screen as the registry builds it from the view table and the navigation tree: a
// tab view whose pages are the schedule and the holidays, the second chosen with the mouse.
TEST_F(NightServiceScreenTest, TheRegistryBuildsTheScreenOfTwoPages)
{
    CPbxViewInfo* registry = Document()->GetViewInfo();
    CPbxParams params;
    params.m_firmwareBuild = "QS73T5.02.001";
    ASSERT_TRUE(registry->SetSystemVersion(params));
    _PbxViewInfo::CViewMapItem* record = nullptr;
    ASSERT_TRUE(registry->LookupView(_PbxViewInfo::EViewNightService, record));
    m_frame = new CFrameWnd;
    ASSERT_TRUE(m_frame->Create(nullptr, "Night Service", WS_OVERLAPPEDWINDOW, CRect(10, 10, 1130, 560)));
    m_frame->ShowWindow(SW_SHOW);
    m_frame->SetForegroundWindow();
    CStdTabView* tab = DYNAMIC_DOWNCAST(CStdTabView, registry->CreateViewWindow(m_frame, Document(), record));
    ASSERT_NE(nullptr, tab);
    registry->CreateChildViews(nullptr, Document(), tab, record);
    ASSERT_EQ(2, tab->GetPageCount());
    auto* schedule = DYNAMIC_DOWNCAST(CAdvancedNightServiceView, tab->GetPage(0));
    auto* holidays = DYNAMIC_DOWNCAST(CAdvancedNightServiceHolidayListView, tab->GetPage(1));
    ASSERT_NE(nullptr, schedule);
    ASSERT_NE(nullptr, holidays);
    CRect client;
    m_frame->GetClientRect(&client);
    tab->MoveWindow(&client);
    CStdViewUpdateHint activate;
    activate.AddType(CStdViewUpdateHint::hintActivateView);
    activate.m_activatedView = tab;
    Document()->UpdateAllViews(nullptr, 0, &activate);
    Pump(300);
    schedule->RecalcLayout();
    m_table = dynamic_cast<CAdvancedNightServiceListView*>(schedule->GetLayout()->GetPaneWnd(0));
    ASSERT_NE(nullptr, m_table);
    Document()->EnableViews(TRUE);
    m_table->OnPbxNotification(0, WM_LINK_READ_ITEMS_DONE, 0, 0);
    m_table->OnItemsChanged(CPbxCfgItemInfoArray());
    Pump(300);
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "night_service_screen_schedule");
    EXPECT_TRUE(m_table->IsQuarterOn(4, 12 * 4));
    EXPECT_EQ("Friday", ListText(m_table, 4, 0));

    CRect second;
    tab->GetTabCtrl().GetItemRect(1, &second);
    tab->GetTabCtrl().ClientToScreen(&second);
    wintest::ClickAt(second.CenterPoint());
    PumpUntil([&] { return holidays->IsWindowVisible() != FALSE; });
    // The page's read is over: the connected document enables its views again.
    Document()->EnableViews(TRUE);
    holidays->OnPbxNotification(0, WM_LINK_READ_ITEMS_DONE, 0, 0);
    holidays->OnItemsChanged(CPbxCfgItemInfoArray());
    Pump(300);
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "night_service_screen_holidays");
    EXPECT_TRUE(holidays->IsWindowVisible());
    EXPECT_EQ("New Year", ListText(holidays, 0, 0));
    EXPECT_EQ("25/12", ListText(holidays, 3, 1));
}

}  // namespace
