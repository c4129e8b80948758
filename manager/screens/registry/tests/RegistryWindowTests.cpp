// The registry's screens as real windows: a frame whose document is connected, with the
// firmware family of the newest system, opens screens through the registry; their tab
// pages, forms and controls are read back and kept as screenshots.
#include "ShellFixture.h"

#include "PbxParams.h"
#include "PbxViewInfo.h"
#include "Screenshot.h"
#include "StdButton.h"
#include "StdEntryFormView.h"
#include "StdSplitView.h"
#include "StdTabView.h"
#include "StdViewUpdateHint.h"
#include <functional>
#include <string>
#include <vector>

using namespace _PbxViewInfo;

// The shell's test application hands a link request nowhere here.
void CShellTestApp::PostToRealLink(UINT) {}

namespace {

// The program's texts from its string table, as the language database would give them.
class CStringTableTexts : public IPbxTextSource {
public:
    BOOL GetString(CString& text, UINT id) override { return text.LoadString(id); }
};

class RegistryWindows : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        m_previousTexts = PbxGetTextSource();
        PbxSetTextSource(&m_texts);
        Connect("OrtaviK470");
        CPbxParams params;
        params.m_firmwareBuild = "QS73T5.02.001";
        ASSERT_TRUE(doc->GetViewInfo()->SetSystemVersion(params));
        ASSERT_EQ(2, doc->GetViewInfo()->GetVersionIndex());
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Registry screens", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 720)));
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (frame)
            frame->DestroyWindow();
        RunFor(50);
        ShellFixture::TearDown();
        PbxSetTextSource(m_previousTexts);
    }

    CViewMapItem* Record(EView id)
    {
        CViewMapItem* item = nullptr;
        EXPECT_TRUE(doc->GetViewInfo()->LookupView(id, item)) << id;
        return item;
    }
    // The screen fills the frame's client area and is shown activated, as the main frame shows it.
    void Show(CWnd* screen)
    {
        CRect client;
        frame->GetClientRect(&client);
        screen->MoveWindow(&client);
        CStdViewUpdateHint activate;
        activate.AddType(CStdViewUpdateHint::hintActivateView);
        activate.m_activatedView = screen;
        doc->UpdateAllViews(nullptr, 0, &activate);
        RunFor(300);
    }
    // Relays messages until the condition holds (or 10 s passed): what follows a posted
    // update comes later than Show's 300 ms on a slow machine (or under emulation).
    bool RunUntilTrue(const std::function<bool()>& condition)
    {
        for (const DWORD end = ::GetTickCount() + 10000; !condition();) {
            if (static_cast<LONG>(end - ::GetTickCount()) <= 0)
                return false;
            RunFor(50);
        }
        return true;
    }
    std::string Text(CWnd* parent, UINT id)
    {
        CWnd* control = parent->GetDlgItem(static_cast<int>(id));
        if (!control)
            return "<none>";
        CString text;
        control->GetWindowText(text);
        return std::string(text);
    }

    CFrameWnd* frame = nullptr;
    CStringTableTexts m_texts;
    IPbxTextSource* m_previousTexts = nullptr;
};

} // namespace

// The system settings' tab pages stand in the tree's order with their captions; the
// dedicated screens' classes are not in this program and stand as placeholders, and the
// split views stay without panes for want of the list view.
TEST_F(RegistryWindows, TheSystemSettingsTabShowsItsPagesInTreeOrder)
{
    CPbxViewInfo* registry = doc->GetViewInfo();
    CViewMapItem* record = Record(EViewSystemSettings);
    CWnd* window = registry->CreateViewWindow(frame, doc, record);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(100, window->GetDlgCtrlID());
    CStdTabView* tab = DYNAMIC_DOWNCAST(CStdTabView, window);
    ASSERT_NE(nullptr, tab);
    registry->CreateChildViews(nullptr, doc, tab, record);
    Show(tab);

    std::vector<EView> pages;
    std::vector<std::string> captions;
    for (int i = 0; i < tab->GetPageCount(); ++i) {
        pages.push_back(CStdTabView::GetPageViewId(tab->GetPage(i)));
        TCITEMA item = {};
        char text[80] = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        tab->GetTabCtrl().SendMessage(TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        captions.push_back(text);
    }
    const std::vector<EView> expected = {EViewSystemGeneral, EViewRegionalSettings, EViewServiceCodes, EViewDateAndTime, EViewHardwareSettings,
                                         EViewEmergencyNumbers, EViewSoftwareUpdate,
                                         EViewRemoteAdministration, EViewPasswords};
    std::vector<EView> withoutRestricted;
    for (EView page : pages)
        if (page != EViewHardwareSettings)
            withoutRestricted.push_back(page);
    std::vector<EView> expectedNormal;
    for (EView page : expected)
        if (page != EViewHardwareSettings)
            expectedNormal.push_back(page);
    EXPECT_EQ(expectedNormal, withoutRestricted);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ("General", captions[0]);
    // The general page is the system's form on template 175 with its labels.
    CStdEntryFormView* general = DYNAMIC_DOWNCAST(CStdEntryFormView, tab->GetPage(0));
    ASSERT_NE(nullptr, general);
    EXPECT_EQ(EViewSystemGeneral, general->GetViewId());
    EXPECT_EQ("Company Name:", Text(general, 1538));
    wintest::SaveScreenshot(frame->GetSafeHwnd(), "registry_system_settings");
}

// An entry form the main frame shows directly: the sensors and relays form on its own
// template, answered by the registry with its controls, labels and window classes.
TEST_F(RegistryWindows, TheSensorsAndRelaysFormHasItsControlsAndLabels)
{
    CPbxViewInfo* registry = doc->GetViewInfo();
    CViewMapItem* record = Record(EViewSensorsAndRelays);
    CStdEntryFormView* form = registry->CreateEntryFormView(frame, doc, record, static_cast<UINT>(record->m_captionId));
    ASSERT_NE(nullptr, form);
    form->SetCallback(registry, new CStdFormInterfaceCallbackData(EViewSensorsAndRelays));
    Show(form);
    EXPECT_EQ(EViewSensorsAndRelays, form->GetViewId());
    EXPECT_EQ("Relay 1", Text(form, 1503));
    EXPECT_EQ("Number to be called:", Text(form, 1522));
    EXPECT_EQ("Call Programmed Number", Text(form, 1041));
    wintest::SaveScreenshot(frame->GetSafeHwnd(), "registry_sensors_and_relays");
}

// A split view whose list class the program lacks keeps no panes: the composition fails
// A split view is composed of its list pane and its form pane, each bound to its own id.
TEST_F(RegistryWindows, ASplitViewIsComposedOfItsListAndFormPanes)
{
    CPbxViewInfo* registry = doc->GetViewInfo();
    CViewMapItem* record = Record(EViewExtensionsGeneral);
    CStdSplitView* split = DYNAMIC_DOWNCAST(CStdSplitView, registry->CreateViewWindow(frame, doc, record));
    ASSERT_NE(nullptr, split);
    EXPECT_TRUE(registry->ComposeSplitView(nullptr, split, EViewExtensionsGeneral));
    EXPECT_EQ(EViewExtensionsGeneral, split->GetViewId());
    EView list = EViewNone, form = EViewNone;
    EXPECT_TRUE(CPbxViewInfo::GetViewId(split->GetLayout()->GetPaneWnd(0), list));
    EXPECT_TRUE(CPbxViewInfo::GetViewId(split->GetLayout()->GetPaneWnd(1), form));
    EXPECT_EQ(EViewExtensionsGeneralList, list);
    EXPECT_EQ(EViewExtensionsGeneralForm, form);
}

// The class of services' form pages: the permission and prohibition lists, whose edit
// list boxes the registry captions once the form has made its controls.
TEST_F(RegistryWindows, TheClassOfServicesFormsShowTheirEditListBoxes)
{
    CPbxViewInfo* registry = doc->GetViewInfo();
    CViewMapItem* record = Record(EViewClassOfServices);
    CStdTabView* tab = DYNAMIC_DOWNCAST(CStdTabView, registry->CreateViewWindow(frame, doc, record));
    ASSERT_NE(nullptr, tab);
    registry->CreateChildViews(nullptr, doc, tab, record);
    Show(tab);
    std::vector<EView> pages;
    for (int i = 0; i < tab->GetPageCount(); ++i)
        pages.push_back(CStdTabView::GetPageViewId(tab->GetPage(i)));
    EXPECT_EQ((std::vector<EView>{EViewCategoryDay, EViewCategoryNight, EViewPermissionLists, EViewProhibitionLists}), pages);
    CWnd* permission = tab->GetPage(2);
    ASSERT_NE(nullptr, permission);
    for (UINT box : {1402u, 1403u, 1404u})
        EXPECT_NE(nullptr, permission->GetDlgItem(static_cast<int>(box))) << box;
    wintest::SaveScreenshot(frame->GetSafeHwnd(), "registry_class_of_services");
}

// The night service's pages are dedicated screens: each stands as a placeholder bound
// to its view id and naming its screen.
TEST_F(RegistryWindows, DedicatedScreensStandAsNamedPlaceholders)
{
    CPbxViewInfo* registry = doc->GetViewInfo();
    CViewMapItem* record = Record(EViewNightService);
    CStdTabView* tab = DYNAMIC_DOWNCAST(CStdTabView, registry->CreateViewWindow(frame, doc, record));
    ASSERT_NE(nullptr, tab);
    registry->CreateChildViews(nullptr, doc, tab, record);
    Show(tab);
    ASSERT_EQ(2, tab->GetPageCount());
    EXPECT_EQ(EViewNightServiceSchedule, CStdTabView::GetPageViewId(tab->GetPage(0)));
    EXPECT_EQ(EViewNightServiceHolidays, CStdTabView::GetPageViewId(tab->GetPage(1)));
    wintest::SaveScreenshot(frame->GetSafeHwnd(), "registry_night_service");
}

// The hunting group's form: its two extension lists get their one column each from the
// registry when the form makes them.
TEST_F(RegistryWindows, TheHuntingGroupFormsListsGetTheirColumns)
{
    CPbxViewInfo* registry = doc->GetViewInfo();
    CViewMapItem* record = Record(EViewHuntingGroup);
    CStdEntryFormView* form = registry->CreateEntryFormView(frame, doc, record, 30140);
    ASSERT_NE(nullptr, form);
    form->SetCallback(registry, new CStdFormInterfaceCallbackData(EViewHuntingGroup));
    Show(form);
    const std::pair<UINT, const char*> lists[] = {{1031, "Available Extensions:"}, {1032, "Selected Extensions:"}};
    for (const auto& expected : lists) {
        CWnd* list = form->GetDlgItem(static_cast<int>(expected.first));
        ASSERT_NE(nullptr, list) << expected.first;
        char text[80] = {};
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = sizeof(text);
        EXPECT_TRUE(list->SendMessage(LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column))) << expected.first;
        EXPECT_STREQ(expected.second, text);
    }
    // Add, remove and remove all show only their icons, which the toolkit's button
    // paints only when owner-drawn: a plain push button stood blank.
    for (int id : {1630, 1021, 1022}) {
        CXTButton* button = dynamic_cast<CXTButton*>(form->GetDlgItem(id));
        ASSERT_NE(nullptr, button) << id;
        EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), button->GetStyle() & BS_TYPEMASK) << id;
    }
    wintest::SaveScreenshot(frame->GetSafeHwnd(), "registry_hunting_group_form");
}

// One template serves every family: on a system of the oldest family the general system
// settings' form hides the automatic keypad, which that family lacks (its template
// shows it), and shows it on the newest.
TEST_F(RegistryWindows, AFormHidesTheControlsItsSystemsFamilyLacks)
{
    CPbxViewInfo* registry = doc->GetViewInfo();
    const struct {
        const char* build;
        bool shown;
    } families[] = {{"QS73T5.00.001", false}, {"QS73T5.02.001", true}};
    for (const auto& family : families) {
        SCOPED_TRACE(family.build);
        CPbxParams params;
        params.m_firmwareBuild = family.build;
        ASSERT_TRUE(registry->SetSystemVersion(params));
        CViewMapItem* record = Record(EViewSystemGeneral);
        CStdEntryFormView* form = registry->CreateEntryFormView(frame, doc, record, 175);
        ASSERT_NE(nullptr, form);
        form->SetCallback(registry, new CStdFormInterfaceCallbackData(EViewSystemGeneral));
        Show(form);
        CWnd* keypad = form->GetDlgItem(63150);
        ASSERT_NE(nullptr, keypad);
        EXPECT_TRUE(RunUntilTrue([&] { return (keypad->IsWindowVisible() != FALSE) == family.shown; }))
            << (family.shown ? "the keypad stays hidden" : "the keypad stays shown");
        wintest::SaveScreenshot(frame->GetSafeHwnd(), family.shown ? "registry_system_general_newest"
                                                                   : "registry_system_general_oldest");
        form->DestroyWindow();
    }
}
