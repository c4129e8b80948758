// The least-cost-routing screen on the demonstration system: the cache reads from the
// demonstration thread as in demo mode, the screen shows a tab per LCR table, and the
// mouse and keys drive it. Screenshots in bin/screenshots/lcr_*.png.
#include "ScreenWindowFixture.h"
#include "AdvancedLCRCarrierListView.h"
#include "AdvancedLCRDestinationListView.h"
#include "AdvancedLCRTabView.h"
#include "AdvancedLCRTableCommands.h"
#include "AdvancedLCRView.h"
#include "AdvancedLCRViewMain.h"
#include "AdvancedLCRCarDestView.h"
#include "AdvancedLCRFormView.h"
#include "AdvancedLCRListView.h"
#include "DBInterface.h"
#include "LcrCarrierRules.h"
#include "LcrRuleStore.h"
#include "MsgTransHdlVirtual.h"
#include "PbxDataTypeSet.h"
#include "StdButton.h"
#include "StdViewUpdateHint.h"
#include "LinkMessages.h"
#include "ThreadEnd.h"
#include <Input.h>
#include <Screenshot.h>
#include <algorithm>
#include <string>

namespace {

// A screen in a frame over the cache, which reads from the demonstration thread.
class DemoScreenTest : public ScreenWindowFixture {
protected:
    virtual CRuntimeClass* ScreenClass() = 0;
    void SetUp() override
    {
        ScreenWindowFixture::SetUp();
        theScreenTestApp.SetDemoMode(true);
        m_demo = static_cast<CMsgTransHdlVirtual*>(
            AfxBeginThread(RUNTIME_CLASS(CMsgTransHdlVirtual), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        ASSERT_NE(nullptr, m_demo);
        m_demo->m_bAutoDelete = FALSE;
        m_demo->SetUdbh(&Cache());
        m_demo->ResumeThread();
        Cache().SetTransactionThread(m_demo, true);
        // The cache runs on the test's thread here: its batch timer needs its window.
        Cache().InitInstance();
        // The system's parameters and catalogue, as after the log-in to the demonstration system.
        Cache().RequestSystemParams();
        Cache().RequestDataTypes();
        Pump(1500);
        ASSERT_GT(Format().GetDataTypeSet()->GetCount(37), 0);

        CCreateContext context;
        context.m_pCurrentDoc = Document();
        context.m_pNewViewClass = ScreenClass();
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Screen", WS_OVERLAPPEDWINDOW, CRect(20, 20, 760, 620), nullptr, nullptr,
                                    0, &context));
        m_window = m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST);
        ASSERT_NE(nullptr, m_window);
        m_frame->InitialUpdateFrame(Document(), TRUE);
        m_frame->ShowWindow(SW_SHOW);
        m_frame->SetForegroundWindow();
        Document()->EnableViews(TRUE);
        Pump(200);
        CStdViewUpdateHint activate;
        activate.AddType(CStdViewUpdateHint::hintActivateView);
        activate.m_activatedView = m_window;
        Document()->UpdateAllViews(nullptr, 0, &activate);
        Pump(2000);
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        Pump(100);
        if (m_demo != nullptr) {
            m_demo->PostThreadMessage(WM_QUIT, 0, 0);
            AwaitThreadEnd(m_demo->m_hThread);
            delete m_demo;
        }
        theScreenTestApp.SetDemoMode(false);
        Cache().ExitInstance();
        ScreenWindowFixture::TearDown();
    }

    int Shown(UINT id)
    {
        return static_cast<int>(std::count_if(Texts().shown.begin(), Texts().shown.end(),
                                              [id](const CScreenTestLdbh::Shown& s) { return s.id == id; }));
    }
    void Shot(const char* name)
    {
        Pump(200);
        EXPECT_FALSE(wintest::SaveScreenshot(m_frame->GetSafeHwnd(), name).empty());
    }

    CMsgTransHdlVirtual* m_demo = nullptr;
    CFrameWnd* m_frame = nullptr;
    CWnd* m_window = nullptr;
};

class LcrScreenTest : public DemoScreenTest {
protected:
    CRuntimeClass* ScreenClass() override { return RUNTIME_CLASS(CAdvancedLCRViewMain); }
    void SetUp() override
    {
        DemoScreenTest::SetUp();
        m_screen = DYNAMIC_DOWNCAST(CAdvancedLCRViewMain, m_window);
        ASSERT_NE(nullptr, m_screen);
        ASSERT_NE(nullptr, Tabs());
    }
    CAdvancedLCRTabView* Tabs() { return DYNAMIC_DOWNCAST(CAdvancedLCRTabView, m_screen->GetPane(0)); }
    std::vector<std::string> TabCaptions()
    {
        std::vector<std::string> captions;
        for (int i = 0; i < Tabs()->GetPageCount(); ++i) {
            TCITEMA item = {};
            char text[64] = {};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof(text);
            Tabs()->GetTabCtrl().SendMessage(TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
            captions.push_back(text);
        }
        return captions;
    }
    CAdvancedLCRView* Page() { return DYNAMIC_DOWNCAST(CAdvancedLCRView, Tabs()->GetPage(Tabs()->GetCurrentPage())); }
    CAdvancedLCRDestinationListView* Destinations()
    {
        CAdvancedLCRCarDestView* lists = DYNAMIC_DOWNCAST(CAdvancedLCRCarDestView, Page()->GetPane(1));
        return lists ? DYNAMIC_DOWNCAST(CAdvancedLCRDestinationListView, lists->GetPane(0)) : nullptr;
    }
    CAdvancedLCRCarrierListView* Carriers()
    {
        CAdvancedLCRCarDestView* lists = DYNAMIC_DOWNCAST(CAdvancedLCRCarDestView, Page()->GetPane(1));
        return lists ? DYNAMIC_DOWNCAST(CAdvancedLCRCarrierListView, lists->GetPane(1)) : nullptr;
    }
    std::vector<std::string> Column(CStdListView* list, int column)
    {
        std::vector<std::string> texts;
        for (int item = 0; item < list->GetListCtrl().GetItemCount(); ++item) {
            CString text;
            list->GetItemText(text, item, column);
            texts.push_back(std::string(text));
        }
        return texts;
    }
    // A button of the interval form below the tabs, clicked with the mouse.
    void ClickFormButton(UINT id)
    {
        CWnd* button = m_screen->GetPane(1)->GetDlgItem(id);
        ASSERT_NE(nullptr, button);
        CRect rect;
        button->GetWindowRect(&rect);
        wintest::ClickAt(rect.CenterPoint());
    }
    void ClickTab(int page)
    {
        CRect rect;
        Tabs()->GetTabCtrl().GetItemRect(page, &rect);
        CPoint centre = rect.CenterPoint();
        Tabs()->GetTabCtrl().ClientToScreen(&centre);
        wintest::ClickAt(centre);
        Pump(800);
    }
    CAdvancedLCRViewMain* m_screen = nullptr;
};

// The demonstration's codes match their kinds: the opening corrects none and shows no
// notice of corrected codes (63163, 63164) nor of emptied duplicates (63175).
TEST_F(LcrScreenTest, TheDemonstrationTablesAreTabsAndTheirCodesStandUncorrected)
{
    ASSERT_NE(nullptr, Tabs());
    EXPECT_EQ((std::vector<std::string>{"North", "South", "Mobile"}), TabCaptions());
    EXPECT_EQ(0, Tabs()->GetCurrentPage());
    EXPECT_EQ(0, Shown(63163));
    EXPECT_EQ(0, Shown(63164));
    EXPECT_EQ(0, Shown(63175));
    EXPECT_EQ("0511", CachedText(111, 2));
    ASSERT_NE(nullptr, Destinations());
    const std::vector<std::string> names = Column(Destinations(), 0);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ("Enter new Destination ...", names.back());
    // Each destination's kind by its text, in the list and in its editor's list.
    const std::vector<std::string> kinds = Column(Destinations(), 2);
    EXPECT_EQ((std::vector<std::string>{"National", "National", "National", "National"}),
              std::vector<std::string>(kinds.begin(), kinds.end() - 1));
    Shot("lcr_screen_north");

    ClickTab(1);
    EXPECT_EQ(1, Tabs()->GetCurrentPage());
    EXPECT_EQ(1, Page()->GetTableIndex());
    Shot("lcr_screen_south");
}

// A new table against the demonstration system stays a local edit: no write is
// answered there. The rebuild of the tabs keeps the undo log and what it holds.
TEST_F(LcrScreenTest, ANewTableIsTypedIntoTheDialogAndTheUndoLogKeepsOtherEdits)
{
    ASSERT_EQ(3u, TabCaptions().size());
    // Another screen's edit, not yet written: the currency symbol.
    StoreTexts(84, {{0, "EUR"}});
    ASSERT_TRUE(Cache().SetValue(84, 0, 0, COleVariant("GBP"), true, true, true, false));
    ASSERT_TRUE(Document()->CanUndo());
    CString caption;
    DriveModal([&] { ClickFormButton(AdvancedLCRTableCommands::IDC_CREATE_TAB); },
               {
                   [&](HWND dialog) {
                       char text[64] = "";
                       ::GetWindowTextA(dialog, text, sizeof(text));
                       caption = text;
                       for (WORD key : {WORD('W'), WORD('E'), WORD('S'), WORD('T'), WORD(VK_OEM_MINUS), WORD('1')})
                           wintest::PressKey(key);  // the hyphen is refused with a beep
                   },
                   [&](HWND dialog) {
                       wintest::SaveScreenshot(dialog, "lcr_tab_insertion");
                       wintest::PressKey(VK_RETURN);
                   },
               });
    Pump(800);
    EXPECT_EQ("Tab Insertion", caption);
    EXPECT_EQ((std::vector<std::string>{"North", "South", "Mobile", "west1"}), TabCaptions());
    EXPECT_TRUE(Document()->CanUndo());
    EXPECT_EQ("GBP", CachedText(84, 0));
    EXPECT_EQ("west1", CachedText(109, 3));
    EXPECT_FALSE(Document()->IsExporting());
    Shot("lcr_screen_new_tab");
}

// Against a telephone system a new table goes out at once through the update write:
// the screen's write checks run, the tabs wait for the end of the write.
TEST_F(LcrScreenTest, OutsideDemonstrationANewTableIsWrittenAtOnce)
{
    theScreenTestApp.SetDemoMode(false);
    DriveModal([&] { ClickFormButton(AdvancedLCRTableCommands::IDC_CREATE_TAB); },
               {
                   [&](HWND) {
                       for (WORD key : {WORD('E'), WORD('A'), WORD('S'), WORD('T')})
                           wintest::PressKey(key);
                   },
                   [&](HWND) { wintest::PressKey(VK_RETURN); },
               });
    Pump(500);
    EXPECT_EQ("east", CachedText(109, 3));
    EXPECT_TRUE(Document()->IsExporting());
    EXPECT_EQ(3u, TabCaptions().size());  // the tabs follow once the write ended
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_LINK_WRITE_DONE, 0, 0);
    Pump(800);
    EXPECT_FALSE(Document()->IsExporting());
    EXPECT_EQ((std::vector<std::string>{"North", "South", "Mobile", "east"}), TabCaptions());
}

// A destination typed into the append row with real keys joins the table; the time
// table's rules reach it before the write.
TEST_F(LcrScreenTest, ANewDestinationTypedIntoTheAppendRowJoinsTheTable)
{
    CAdvancedLCRDestinationListView* list = Destinations();
    ASSERT_NE(nullptr, list);
    const int append = list->GetListCtrl().GetItemCount() - 1;
    ASSERT_EQ(4, append);
    auto clickCell = [&](int item, int column) {
        CClientDC dc(list);
        CRect rect;
        ASSERT_TRUE(list->GetCellPartRect(&dc, &rect, item, column, CStdListCtrlInterface::PartCell));
        CPoint point = rect.CenterPoint();
        list->ClientToScreen(&point);
        wintest::ClickAt(point);
        Pump(400);
    };
    clickCell(append, 0);
    for (WORD key : {WORD('K'), WORD('I'), WORD('E'), WORD('L'), WORD(VK_RETURN)})
        wintest::PressKey(key);
    Pump(600);
    EXPECT_EQ("kiel", CachedText(112, 10));
    clickCell(append, 1);
    for (WORD key : {WORD('0'), WORD('4'), WORD('3'), WORD('1'), WORD(VK_RETURN)})
        wintest::PressKey(key);
    Pump(600);
    EXPECT_EQ("0431", CachedText(111, 10));
    COleVariant listed;
    ASSERT_TRUE(Cache().GetValue(110, 0, 0, listed));
    ASSERT_NE(nullptr, listed.parray);
    EXPECT_EQ(5u, listed.parray->rgsabound[0].cElements);
    std::vector<std::string> names = Column(list, 0);
    EXPECT_EQ((std::vector<std::string>{"Hamburg", "Berlin", "Hannover", "Bonn", "kiel", "Enter new Destination ..."}),
              names);
    Shot("lcr_screen_new_destination");
}

// "Delete tab" of the selected table: after the question its destinations and their
// rules go, its tab goes, and tab 0 is selected.
TEST_F(LcrScreenTest, DeletingTheSelectedTableTakesItsDestinationsAndRules)
{
    ClickTab(2);
    ASSERT_EQ(2, Page()->GetTableIndex());
    CWnd* form = m_screen->GetPane(1);
    EXPECT_EQ(2, AdvancedLCRTableCommands::FindSelectedTable(form));

    Texts().questionAnswer = IDNO;
    ClickFormButton(AdvancedLCRTableCommands::IDC_DELETE_TAB);
    // The question comes once the form took the click: under emulation later than a
    // fixed wait, and the answer set below would then answer it.
    for (int waited = 0; Shown(102) < 1 && waited < 10000; waited += 50)
        Pump(50);
    ASSERT_EQ(1, Shown(102));
    EXPECT_EQ(3u, TabCaptions().size());

    Texts().questionAnswer = IDYES;
    // The command as the button runs it, so that the cache is read before the screen
    // reads again (the demonstration system serves its own values then).
    AdvancedLCRTableCommands::DeleteTable(form, *Document());
    COleVariant listed;
    ASSERT_TRUE(Cache().GetValue(110, 2, 0, listed));
    EXPECT_EQ(0u, listed.parray ? listed.parray->rgsabound[0].cElements : 0u);
    EXPECT_EQ("", CachedText(112, 6));
    Pump(1000);
    EXPECT_EQ(2, Shown(102));
    EXPECT_EQ((std::vector<std::string>{"North", "South"}), TabCaptions());
    EXPECT_EQ(0, Tabs()->GetCurrentPage());
    EXPECT_EQ("", CachedText(109, 2));
    EXPECT_TRUE(Document()->CanUndo());  // a local edit on the demonstration system
    Shot("lcr_screen_table_deleted");
}

}  // namespace

#include "AdvancedSysSettingsRegionalSettingsFormView.h"

namespace {

typedef CAdvancedSysSettingsRegionalSettingsFormView RegionalPage;

class RegionalSettingsTest : public DemoScreenTest {
protected:
    CRuntimeClass* ScreenClass() override { return RUNTIME_CLASS(CAdvancedSysSettingsRegionalSettingsFormView); }
    std::string EditText(UINT id)
    {
        CString text;
        m_window->GetDlgItem(id)->GetWindowText(text);
        return std::string(text);
    }
    std::string ChosenExtendedComboText(UINT id)
    {
        char text[128] = {};
        COMBOBOXEXITEMA item = {};
        item.mask = CBEIF_TEXT;
        item.iItem = m_window->GetDlgItem(id)->SendMessage(CB_GETCURSEL);
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        m_window->GetDlgItem(id)->SendMessage(CBEM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    // Keys typed at the end of the edit (each change is saved as it is typed), then Tab.
    void TypeAtEnd(UINT id, const std::vector<WORD>& keys)
    {
        RECT rc;
        m_window->GetDlgItem(id)->GetWindowRect(&rc);
        wintest::ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        Pump(200);
        wintest::PressKey(VK_END);
        for (WORD key : keys)
            wintest::PressKey(key);
        wintest::PressKey(VK_TAB);
        Pump(300);
    }
    bool WriteAllowed()
    {
        CStdViewUpdateHint query;
        query.AddType(CStdViewUpdateHint::hintQueryCanWrite);
        Document()->UpdateAllViews(nullptr, 0, &query);
        return !query.m_writeVeto;
    }
};

TEST_F(RegionalSettingsTest, EqualPrefixesRefuseTheWriteAndTheOldPrefixComesBack)
{
    EXPECT_EQ("0", EditText(RegionalPage::IDC_NATIONAL_PREFIX));
    EXPECT_EQ("00", EditText(RegionalPage::IDC_INTERNATIONAL_PREFIX));
    Shot("regional_settings_page");
    for (UINT radio : {RegionalPage::IDC_STRUCTURE_0, RegionalPage::IDC_STRUCTURE_1, RegionalPage::IDC_STRUCTURE_2})
        EXPECT_NE("", EditText(radio)) << radio;
    // The structures, the country and the language show their values' texts.
    EXPECT_EQ("(national/international) prefix + carrier code + destination code",
              EditText(RegionalPage::IDC_STRUCTURE_0));
    EXPECT_EQ("Germany", ChosenExtendedComboText(RegionalPage::IDC_COUNTRY));
    EXPECT_EQ("German", EditText(RegionalPage::IDC_LANGUAGE));
    TypeAtEnd(RegionalPage::IDC_NATIONAL_PREFIX, {'0'});
    EXPECT_EQ("00", CachedText(87, 0));
    EXPECT_EQ(1, Shown(63169));
    TypeAtEnd(RegionalPage::IDC_NATIONAL_PREFIX, {'1', VK_BACK});
    EXPECT_EQ("00", CachedText(87, 0));
    EXPECT_EQ(1, Shown(63169));  // once per visit
    RECT rc;
    m_window->GetDlgItem(RegionalPage::IDC_STRUCTURE_1)->GetWindowRect(&rc);
    wintest::ClickAt(POINT{rc.left + 6, (rc.top + rc.bottom) / 2});
    Pump(300);
    long structure = -1;
    COleVariant value;
    ASSERT_TRUE(Cache().GetValue(189, 0, 0, value));
    structure = V_I4(&value);
    EXPECT_EQ(1, structure);
    EXPECT_EQ(1, Shown(63166));

    EXPECT_FALSE(WriteAllowed());
    EXPECT_EQ(1, Shown(63171));
    EXPECT_EQ("0", CachedText(87, 0));
    EXPECT_EQ("0", EditText(RegionalPage::IDC_NATIONAL_PREFIX));
    Shot("regional_settings_refused");

    // The refusal stood although the structure changed too; with the old prefix back
    // the next write goes.
    EXPECT_TRUE(WriteAllowed());
}

// The time table of the selected tab shows its rules in their carriers' colours; the
// interval form below the tabs adds an interval for the carrier chosen in the carrier
// list, and a delete pick on its bar takes it out of the table's rules again.
class LcrTimeTableTest : public LcrScreenTest {
protected:
    CAdvancedLCRListView* Table() { return DYNAMIC_DOWNCAST(CAdvancedLCRListView, Page()->GetPane(0)); }
    CAdvancedLCRFormView* Form() { return DYNAMIC_DOWNCAST(CAdvancedLCRFormView, m_screen->GetPane(1)); }
    CPoint ScreenPointOf(CWnd* window, CPoint point)
    {
        window->ClientToScreen(&point);
        return point;
    }
    // Steps a picker's hour, then its minute, up to the wanted time with the arrow keys.
    void TypeTime(UINT picker, int hour, int minute)
    {
        CDateTimeCtrl* control = static_cast<CDateTimeCtrl*>(Form()->GetDlgItem(picker));
        COleDateTime now;
        control->GetTime(now);
        CRect rect;
        control->GetWindowRect(&rect);
        wintest::ClickAt(CPoint(rect.left + 8, rect.CenterPoint().y));
        Pump(200);
        for (int i = 0; i < (hour - now.GetHour() + 24) % 24; ++i, Pump(20))
            wintest::PressKey(VK_UP);
        wintest::PressKey(VK_RIGHT);
        for (int i = 0; i < (minute - now.GetMinute() + 60) % 60; ++i, Pump(20))
            wintest::PressKey(VK_UP);
        Pump(100);
    }
    CPoint Bar(int weekday, int quarter)
    {
        CClientDC dc(Table());
        CRect rect;
        EXPECT_TRUE(Table()->GetValuePartRect(&dc, &rect, Table()->RowToItem(weekday),
                                              CTimeTableListView::HourColumn(quarter),
                                              CTimeTableListView::QuarterOfHour(quarter), CStdListCtrlInterface::PartBar,
                                              true));
        return ScreenPointOf(Table(), rect.CenterPoint());
    }
};

TEST_F(LcrTimeTableTest, TheFormAddsAnIntervalForTheChosenCarrierAndAPickDeletesIt)
{
    ASSERT_NE(nullptr, Table());
    ASSERT_NE(nullptr, Form());
    // The form's four buttons draw their own icons.
    typedef CAdvancedLCRFormView Lcr;
    for (UINT id : {Lcr::IDC_ADD, Lcr::IDC_DELETE, Lcr::IDC_CREATE_TAB, Lcr::IDC_DELETE_TAB}) {
        CXTButton* button = dynamic_cast<CXTButton*>(Form()->GetDlgItem(id));
        ASSERT_NE(nullptr, button) << id;
        EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), button->GetStyle() & BS_TYPEMASK) << id;
        EXPECT_TRUE(button->GetXIcon() != nullptr) << id;
    }
    Table()->OnItemsChanged(CPbxCfgItemInfoArray());
    Pump(200);
    Shot("lcr_time_table");
    EXPECT_EQ(Table()->GetListCtrl().GetItemCount(), Format().GetDataTypeSet()->GetCount(CLcrRuleStore::TypeWeekdays));
    int used = 0;
    for (int weekday = 0; weekday < Table()->GetListCtrl().GetItemCount(); ++weekday)
        for (int quarter = 0; quarter < CTimeInterval::kValuesPerDay; ++quarter)
            used += Table()->IsQuarterOn(weekday, quarter) ? 1 : 0;
    EXPECT_GT(used, 0);

    // The first carrier, chosen with the mouse; the weekday the form's combo shows.
    CClientDC dc(Carriers());
    CRect carrier;
    ASSERT_TRUE(Carriers()->GetCellPartRect(&dc, &carrier, 0, 1, CStdListCtrlInterface::PartCell));
    wintest::ClickAt(ScreenPointOf(Carriers(), carrier.CenterPoint()));
    Pump(300);
    const int weekday = static_cast<int>(Form()->GetDlgItem(CAdvancedLCRFormView::IDC_WEEKDAY)->SendMessage(CB_GETCURSEL));
    ASSERT_GE(weekday, 0);
    // 04:00 to 05:00 (free in every weekday of the first table) becomes 04:00-04:59.
    const int first = 4 * 4;
    ASSERT_FALSE(Table()->IsQuarterOn(weekday, first));
    TypeTime(CAdvancedLCRFormView::IDC_INITIAL_TIME, 4, 0);
    TypeTime(CAdvancedLCRFormView::IDC_FINAL_TIME, 5, 0);
    RECT add;
    Form()->GetDlgItem(CAdvancedLCRFormView::IDC_ADD)->GetWindowRect(&add);
    wintest::ClickAt(CRect(add).CenterPoint());
    Pump(500);
    Shot("lcr_time_table_interval_added");
    EXPECT_TRUE(Table()->IsQuarterOn(weekday, first)) << Texts().shown.size();
    EXPECT_TRUE(Table()->IsQuarterOn(weekday, first + 3));
    EXPECT_FALSE(Table()->IsQuarterOn(weekday, first + 4));
    EXPECT_EQ(static_cast<int>(LcrCarrierRules::CarrierColour(0)), Table()->GetQuarterMark(weekday, first));

    RECT pick;
    Form()->GetDlgItem(CAdvancedLCRFormView::IDC_DELETE)->GetWindowRect(&pick);
    wintest::ClickAt(CRect(pick).CenterPoint());
    Pump(200);
    EXPECT_TRUE(Table()->IsDeletePickArmed());
    wintest::ClickAt(Bar(weekday, first + 1));
    Pump(500);
    EXPECT_EQ(1, Shown(CAdvancedLCRListView::TextDeleteQuestion));
    EXPECT_FALSE(Table()->IsQuarterOn(weekday, first));
    Shot("lcr_time_table_interval_deleted");
}

}  // namespace
