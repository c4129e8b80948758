// The key-programming screen in a frame over the demonstration system's data: the
// extension chosen with the mouse and keys shows its telephone or module, a click on a
// key picks it in the form, the service-code choice and the key check before a write
// tell what they refuse, and the picture's scale never reaches 0.
#include "ScreenWindowFixture.h"
#include "AdvancedExtensionPhoneFormView.h"
#include "AdvancedExtensionPhoneMainView.h"
#include "AdvancedExtensionPhoneView.h"
#include "DemoDataTypeTable.h"
#include "DemoItemTable.h"
#include "LinkMessages.h"
#include "PbxTextSource.h"
#include "PhoneKeyLayout.h"
#include "UdbhMessages.h"
#include <Input.h>
#include <Screenshot.h>
#include <pirsel/Imaging.h>
#include <map>
#include <string>

namespace {

typedef CAdvancedExtensionPhoneFormView Form;
// The service codes' names: the type the keys' labels and the service-code list show.
constexpr CTI_CFG_DATA_TYPE kServiceCodeNames = 68;

// The demonstration system's family (the oldest): the value texts of its types.
class CDemoFamily : public IPbxFirmwareFamilies {
public:
    int GetVersionIndex() override { return 0; }
    int GetPreviousVersionIndex(int) override { return -1; }
};

struct ExtraCell {
    CTI_CFG_ID item;
    int row, column;
    long number;
    const char* text;  // null: a number
};

class KeyProgrammingTest : public ScreenWindowFixture {
protected:
    void SetUp() override
    {
        ScreenWindowFixture::SetUp();
        LoadDemoTypes();
        Load({});
        OpenScreen();
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        ScreenWindowFixture::TearDown();
    }

    void LoadDemoTypes()
    {
        // The program installs the imaging object at start-up; lit keys are blended by it.
        if (CImaging::GetImaging() == nullptr)
            CImaging::SetImaging(new CImaging);
        using namespace _MsgTransHdlVirtualConfigurationItem;
        CPbxDataTypeSet* types = Format().GetDataTypeSet();
        for (const CDataTypeTableEntry* entry = GetDataTypeTable(); !entry->IsEnd(); ++entry)
            for (int i = 0; entry->At(i).GetId() != 255; ++i)
                entry->AddTo(*types, i);
        // The family resolves the value texts (the service codes' names).
        CDemoFamily family;
        types->BuildItemTypes(&family);
    }

    // The demonstration system's items of the screen, with extra cells of a test.
    void Load(const std::vector<ExtraCell>& extras)
    {
        CMsgPbxIUsrIImport import;
        for (CTI_CFG_ID item : {6, 24, 25, 26, 27, 28, 29}) {
            const DemoData::ItemEntry* entry = DemoData::FindItem(DemoData::ItemTable(), item);
            ASSERT_NE(nullptr, entry);
            CMsgPbxIUsrIImportRowArray rows;
            rows.m_item = item;
            rows.m_rowDataType = static_cast<CTI_CFG_DATA_TYPE>(entry->rowType);
            rows.m_columnDataType = static_cast<CTI_CFG_DATA_TYPE>(entry->columnType);
            rows.m_valueDataType = static_cast<CTI_CFG_DATA_TYPE>(entry->valueType);
            std::map<std::pair<int, int>, COleVariant> cells;
            for (const DemoData::Cell* cell = entry->rows; !cell->IsEnd(); ++cell) {
                if (cell->kind == DemoData::ValueKind::Number)
                    cells[{cell->row, cell->column}] = COleVariant(static_cast<long>(cell->number), VT_I4);
                else if (cell->kind == DemoData::ValueKind::Text)
                    cells[{cell->row, cell->column}] = COleVariant(cell->text);
            }
            for (const ExtraCell& extra : extras)
                if (extra.item == item)
                    cells[{extra.row, extra.column}] = extra.text != nullptr ? COleVariant(extra.text)
                                                                             : COleVariant(extra.number, VT_I4);
            for (auto& cell : cells) {
                CMsgPbxIUsrIImportRow row(static_cast<DWORD>(cell.first.first), static_cast<DWORD>(cell.first.second),
                                          cell.second);
                rows.Add(row);
            }
            import.Add(rows);
        }
        Cache().StoreItems(import, true);
        Cache().ClearHistory();
    }

    void OpenScreen()
    {
        CCreateContext context;
        context.m_pCurrentDoc = Document();
        context.m_pNewViewClass = RUNTIME_CLASS(CAdvancedExtensionPhoneMainView);
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Key Programming", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 620), nullptr,
                                    nullptr, 0, &context));
        m_main = DYNAMIC_DOWNCAST(CAdvancedExtensionPhoneMainView, m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST));
        ASSERT_NE(nullptr, m_main);
        m_phone = DYNAMIC_DOWNCAST(CAdvancedExtensionPhoneView, m_main->GetPane(0));
        m_form = DYNAMIC_DOWNCAST(CAdvancedExtensionPhoneFormView, m_main->GetPane(1));
        ASSERT_NE(nullptr, m_phone);
        ASSERT_NE(nullptr, m_form);
        m_frame->InitialUpdateFrame(Document(), TRUE);
        m_frame->ShowWindow(SW_SHOW);
        m_frame->SetForegroundWindow();
        m_main->GetLayout()->SetPaneSize(0, 470);
        m_main->RecalcLayout();
        Pump(100);
        m_form->OnViewActivated(nullptr, 0, nullptr);
        for (int i = 0; i < 100 && !m_form->AreControlsCreated(); ++i)
            Pump(20);
        ASSERT_TRUE(m_form->AreControlsCreated());
        Document()->EnableViews(TRUE);
        m_form->OnPbxNotification(0, WM_LINK_READ_ITEMS_DONE, 0, 0);
        Pump(100);
    }

    CPoint ScreenPoint(CWnd* window, CPoint client)
    {
        window->ClientToScreen(&client);
        return client;
    }
    void ClickControl(UINT id)
    {
        RECT rc;
        m_form->GetDlgItem(id)->GetWindowRect(&rc);
        wintest::ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        Pump(200);
    }
    // Opens a list with the mouse and picks an entry with the keys.
    void ChooseEntry(UINT id, int entry)
    {
        ClickControl(id);
        wintest::PressKey(VK_HOME);
        for (int i = 0; i < entry; ++i)
            wintest::PressKey(VK_DOWN);
        wintest::PressKey(VK_RETURN);
        Pump(300);
    }
    void ClickKey(int index)
    {
        const CPoint center = m_phone->GetButtonCenter(index);
        wintest::ClickAt(ScreenPoint(m_phone, center));
        // Past the double-click time: two clicks on one key are two presses.
        Pump(700);
    }
    int SelectedKeys()
    {
        int count = 0;
        for (int i = 0; i < m_phone->GetButtonCount(); ++i)
            count += m_phone->GetButton(i).IsSelected() ? 1 : 0;
        return count;
    }
    CString ControlText(UINT id)
    {
        CString text;
        m_form->GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    // The text an extended combo box shows for its chosen entry.
    std::string ChosenText(UINT id) { return EntryText(id, m_form->GetDlgItem(id)->SendMessage(CB_GETCURSEL)); }
    // The text of an entry of an extended combo box.
    std::string EntryText(UINT id, LRESULT entry)
    {
        char text[128] = {};
        COMBOBOXEXITEMA item = {};
        item.mask = CBEIF_TEXT;
        item.iItem = entry;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        m_form->GetDlgItem(id)->SendMessage(CBEM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    CString HeaderText()
    {
        CString text;
        m_phone->GetText(text);
        return text;
    }
    long CachedNumber(CTI_CFG_ID item, int row, int column)
    {
        COleVariant value;
        if (!Cache().GetValue(item, row, column, value) || V_VT(&value) != VT_I4)
            return -999;
        return V_I4(&value);
    }
    CString CachedCellText(CTI_CFG_ID item, int row, int column)
    {
        COleVariant value;
        if (!Cache().GetValue(item, row, column, value) || V_VT(&value) != VT_BSTR)
            return "<none>";
        return CString(V_BSTR(&value));
    }
    // The text of the message box in front, read from its static control.
    static CString MessageText(HWND box)
    {
        char text[512] = "";
        for (HWND child = ::GetWindow(box, GW_CHILD); child != NULL; child = ::GetWindow(child, GW_HWNDNEXT)) {
            char cls[32] = "";
            ::GetClassNameA(child, cls, sizeof(cls));
            if (lstrcmpiA(cls, "Static") == 0 && ::GetWindowTextA(child, text, sizeof(text)) > 0)
                break;
        }
        return text;
    }
    void ChooseExtension1()
    {
        ChooseEntry(Form::IDC_EXTENSION, 1);
        ASSERT_EQ(1, m_form->GetExtension());
    }

    CFrameWnd* m_frame = nullptr;
    CAdvancedExtensionPhoneMainView* m_main = nullptr;
    CAdvancedExtensionPhoneView* m_phone = nullptr;
    Form* m_form = nullptr;
};

TEST_F(KeyProgrammingTest, Extension1ShowsItsCompactTelephoneAndFirstModule)
{
    ChooseExtension1();
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "key_programming_extension1");
    EXPECT_EQ(2, m_form->GetPhoneModel());
    ASSERT_EQ(8, m_phone->GetButtonCount());
    EXPECT_EQ(1, SelectedKeys());
    EXPECT_TRUE(m_phone->GetButton(0).IsSelected());
    EXPECT_EQ(0, m_form->GetSelectedKeyNumber());
    EXPECT_NE(-1, HeaderText().Find("Tesmora Compact")) << HeaderText();
    CWnd* expansion = m_form->GetDlgItem(Form::IDC_EXPANSION);
    EXPECT_EQ(2, expansion->SendMessage(CB_GETCOUNT));
    EXPECT_TRUE(expansion->IsWindowEnabled());

    // A click on key 2 picks key number 2; the form shows its service code.
    ClickKey(2);
    EXPECT_TRUE(m_phone->GetButton(2).IsSelected());
    EXPECT_EQ(1, SelectedKeys());
    EXPECT_EQ(2, m_form->GetSelectedKeyNumber());
    const long code = CachedNumber(27, 1, 2);
    EXPECT_EQ(code, m_form->GetSelectedServiceCode());
    EXPECT_EQ(code, m_form->GetDlgItem(Form::IDC_SERVICE_CODE)->SendMessage(CB_GETCURSEL));
    // The list names the service codes, as the keys' labels do.
    CString name;
    ASSERT_TRUE(Format().GetDataTypeSet()->Format(27, kServiceCodeNames, name, code));
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_EQ(std::string(name), ChosenText(Form::IDC_SERVICE_CODE));
    // Every entry of the list is named from the same type.
    CWnd* services = m_form->GetDlgItem(Form::IDC_SERVICE_CODE);
    const LRESULT entries = services->SendMessage(CB_GETCOUNT);
    EXPECT_GT(entries, 1);
    for (LRESULT entry = 0; entry < entries; ++entry) {
        ASSERT_TRUE(Format().GetDataTypeSet()->Format(27, kServiceCodeNames, name, static_cast<long>(entry)));
        EXPECT_EQ(std::string(name), EntryText(Form::IDC_SERVICE_CODE, entry)) << "entry " << entry;
    }
    // Dropped with the mouse, closed with Escape: the chosen code stays.
    ClickControl(Form::IDC_SERVICE_CODE);
    Pump(300);
    COMBOBOXINFO dropped = {sizeof(dropped)};
    HWND inner = reinterpret_cast<HWND>(services->SendMessage(CBEM_GETCOMBOCONTROL));
    ASSERT_TRUE(::GetComboBoxInfo(inner, &dropped));
    EXPECT_TRUE(::IsWindowVisible(dropped.hwndList)) << "the list dropped";
    wintest::SaveScreenshot(dropped.hwndList, "key_programming_service_codes");
    wintest::PressKey(VK_ESCAPE);
    Pump(200);
    EXPECT_EQ(code, services->SendMessage(CB_GETCURSEL));

    // The first module: 16 keys numbered 19 to 34, the header names it.
    ChooseEntry(Form::IDC_EXPANSION, 1);
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "key_programming_first_expansion");
    ASSERT_EQ(16, m_phone->GetButtonCount());
    EXPECT_NE(-1, HeaderText().Find("First Expansion")) << HeaderText();
    ClickKey(15);
    EXPECT_EQ(34, m_form->GetSelectedKeyNumber());
    ClickKey(1);
    EXPECT_EQ(20, m_form->GetSelectedKeyNumber());
    EXPECT_EQ(CachedNumber(27, 1, 20), m_form->GetDlgItem(Form::IDC_SERVICE_CODE)->SendMessage(CB_GETCURSEL));

    // A click on the selected key leaves none selected; the form keeps the key.
    ClickKey(1);
    EXPECT_EQ(0, SelectedKeys());
    EXPECT_EQ(20, m_form->GetSelectedKeyNumber());
}

TEST_F(KeyProgrammingTest, AnExtensionWithoutTelephoneShowsNoKeysAndDisablesTheKeyControls)
{
    // The screen opens on the first extension, which has model 0 and no module.
    ASSERT_EQ(0, m_form->GetExtension());
    EXPECT_EQ("10", HeaderText());
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "key_programming_no_telephone");
    EXPECT_EQ(0, m_phone->GetButtonCount());
    EXPECT_FALSE(m_phone->HasPicture());
    EXPECT_EQ(-1, HeaderText().Find(' ')) << HeaderText();
    CWnd* expansion = m_form->GetDlgItem(Form::IDC_EXPANSION);
    EXPECT_EQ(1, expansion->SendMessage(CB_GETCOUNT));
    EXPECT_FALSE(expansion->IsWindowEnabled());
    EXPECT_FALSE(m_form->GetDlgItem(Form::IDC_SERVICE_CODE)->IsWindowEnabled());
    EXPECT_FALSE(m_form->GetDlgItem(Form::IDC_SECOND_PARAMETER)->IsWindowEnabled());
}

TEST_F(KeyProgrammingTest, TheScaleFitsTheWindowAndStaysPositiveInATinyOne)
{
    ChooseExtension1();
    const CSize picture = m_phone->GetPictureSize();
    ASSERT_EQ(CSize(345, 471), picture);
    struct Case {
        int extraHeight;  // client height above the picture plus the margins
        double scale;
    } cases[] = {{0, 0.8}, {141, 1.0}, {47, 0.9}};  // ratios (1, 1), (1, 1.3), (1, 1.1)
    for (const Case& c : cases) {
        m_phone->MoveWindow(0, 0, picture.cx + 6, picture.cy + 6 + c.extraHeight);
        EXPECT_NEAR(c.scale, m_phone->GetScale(), 0.001) << c.extraHeight;
    }
    // Far too small: the scale keeps its floor and the keys still scale and hit-test.
    m_phone->MoveWindow(0, 0, 4, 4);
    Pump(50);
    EXPECT_DOUBLE_EQ(PhoneKeys::kMinimumScale, m_phone->GetScale());
    for (int i = 0; i < m_phone->GetButtonCount(); ++i) {
        const CPhoneView::CButton& key = m_phone->GetButton(i);
        EXPECT_GT(key.m_client.right, key.m_client.left);
    }
    m_phone->HitTest(CPoint(2, 2));
    m_phone->UpdateWindow();
    m_main->RecalcLayout();
    Pump(50);
}

TEST_F(KeyProgrammingTest, AKeyOfAMissingKindIsNotTakenAndTheCornersOfAKeyAreNoHit)
{
    ChooseExtension1();
    const int keys = m_phone->GetButtonCount();
    EXPECT_EQ(-1, m_phone->AddButton(m_phone->GetButtonBitmapCount(), 10, 10));
    EXPECT_EQ(keys, m_phone->GetButtonCount());
    m_phone->ResetLayout();
    m_phone->UpdateWindow();

    // The hit mask's rounded corner is black: a click there picks nothing.
    const CPhoneView::CButton& key = m_phone->GetButton(4);
    const CPoint origin = m_phone->GetOrigin();
    const CPoint corner(static_cast<int>(origin.x + key.m_client.left) + 1,
                        static_cast<int>(origin.y + key.m_client.top) + 1);
    EXPECT_EQ(-1, m_phone->HitTest(corner));
    EXPECT_EQ(4, m_phone->HitTest(m_phone->GetButtonCenter(4)));
    wintest::ClickAt(ScreenPoint(m_phone, corner));
    Pump(200);
    EXPECT_TRUE(m_phone->GetButton(0).IsSelected());
    EXPECT_FALSE(m_phone->GetButton(4).IsSelected());
}

class KeyChoiceTest : public KeyProgrammingTest {
protected:
    void SetUp() override
    {
        ScreenWindowFixture::SetUp();
        LoadDemoTypes();
        // Extension 1: key 0 holds a timed reminder (code 33), key 7 code 17 with both
        // parameters set; code 17 takes two parameters (types 63 and 243).
        Load({{27, 1, 0, 33, nullptr}, {28, 1, 7, 3, nullptr}, {29, 1, 7, 0, "123"}, {26, 17, 0, 63, nullptr},
              {26, 17, 1, 243, nullptr}});
        OpenScreen();
        ChooseExtension1();
    }
};

TEST_F(KeyChoiceTest, ASecondTimedReminderIsRefusedAndTheKeyKeepsItsParameters)
{
    ClickKey(7);
    ASSERT_EQ(7, m_form->GetSelectedKeyNumber());
    Texts().shown.clear();
    ChooseEntry(Form::IDC_SERVICE_CODE, 34);
    wintest::SaveScreenshot(m_frame->GetSafeHwnd(), "key_programming_reminder_refused");
    ASSERT_EQ(1u, Texts().shown.size());
    EXPECT_EQ(193u, Texts().shown[0].id);
    EXPECT_EQ(17, CachedNumber(27, 1, 7));
    EXPECT_EQ(3, CachedNumber(28, 1, 7));
    EXPECT_EQ("123", CachedCellText(29, 1, 7));
    EXPECT_EQ(17, m_form->GetDlgItem(Form::IDC_SERVICE_CODE)->SendMessage(CB_GETCURSEL));

    // The reminder again on its own key is taken; a stored code empties its key.
    ClickKey(0);
    ChooseEntry(Form::IDC_SERVICE_CODE, 34);
    EXPECT_EQ(34, CachedNumber(27, 1, 0));
    ClickKey(7);
    ChooseEntry(Form::IDC_SERVICE_CODE, 18);
    EXPECT_EQ(18, CachedNumber(27, 1, 7));
    EXPECT_EQ(-1, CachedNumber(28, 1, 7));
    EXPECT_EQ("", CachedCellText(29, 1, 7));
    EXPECT_EQ(1u, Texts().shown.size());
}

TEST_F(KeyChoiceTest, TheWriteCheckNamesTheKeyOnItsModule)
{
    struct Case {
        int expansion;
        int key;            // key number in items 27 to 29
        long first;
        const char* second;
        const char* message;
    } cases[] = {
        {0, 3, -1, "1", "The first parameter for the key number 4 is not configured."},
        {1, 22, -1, "1", "The first parameter for the key number 4 is not configured."},
        {0, 3, 1, "", "The second parameter for the key number 4 is not configured."},
    };
    // Every key complete: the lists open without a word.
    const std::vector<ExtraCell> complete = {
        {27, 1, 0, 33, nullptr}, {26, 17, 0, 63, nullptr}, {26, 17, 1, 243, nullptr}, {27, 1, 3, 17, nullptr},
        {28, 1, 3, 1, nullptr},  {29, 1, 3, 0, "1"},      {27, 1, 22, 17, nullptr},   {28, 1, 22, 1, nullptr},
        {29, 1, 22, 0, "1"},     {28, 1, 7, 3, nullptr},  {29, 1, 7, 0, "123"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Load(complete);
        ChooseEntry(Form::IDC_EXPANSION, c.expansion);
        ASSERT_EQ(c.expansion, m_form->GetExpansion());
        std::vector<ExtraCell> incomplete = complete;
        incomplete.push_back({28, 1, c.key, c.first, nullptr});
        incomplete.push_back({29, 1, c.key, 0, c.second});
        Load(incomplete);
        CString shown;
        bool allowed = true;
        DriveModal([&] { allowed = m_form->CanWrite(); },
                   {[&](HWND box) {
                       shown = MessageText(box);
                       wintest::SaveScreenshot(box, "key_programming_check");
                       wintest::PressKey(VK_RETURN);
                   }});
        EXPECT_FALSE(allowed);
        EXPECT_EQ(0, shown.Find(c.message)) << shown;
    }
    Load(complete);
    EXPECT_TRUE(m_form->CanWrite());
}

TEST_F(KeyChoiceTest, ASecondParameterTheServiceCodeLacksCannotBeEdited)
{
    // Key 7's code 17 takes a second parameter: its edit stays open to typing.
    ClickKey(7);
    CWnd* second = m_form->GetDlgItem(Form::IDC_SECOND_PARAMETER);
    second->SetWindowText("1234");
    Pump(100);
    EXPECT_TRUE(second->IsWindowEnabled());
    // Code 1 has no second parameter (255 in item 26): every update disables the edit.
    Load({{27, 1, 0, 33, nullptr}, {27, 1, 6, 1, nullptr}, {26, 17, 0, 63, nullptr}, {26, 17, 1, 243, nullptr},
          {28, 1, 7, 3, nullptr}, {29, 1, 7, 0, "123"}});
    ClickKey(6);
    second->SetWindowText("5");
    Pump(100);
    EXPECT_FALSE(second->IsWindowEnabled());
}

TEST_F(KeyChoiceTest, KeysResetByTheTelephoneSystemAreToldOnceAfterTheReads)
{
    Texts().shown.clear();
    DWORD status = 12;
    m_form->OnPbxNotification(0, WM_LINK_ITEM_VALUE, reinterpret_cast<WPARAM>(&status), 0);
    m_form->OnPbxNotification(0, WM_LINK_READ_CELLS_DONE, 0, 0);
    m_form->OnPbxNotification(0, WM_LINK_READ_CELLS_DONE, 0, 0);
    ASSERT_EQ(1u, Texts().shown.size());
    EXPECT_EQ(63147u, Texts().shown[0].id);
}

}  // namespace
