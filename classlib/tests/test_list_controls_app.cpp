// The string list and the UTF-16 list control on real list views in a window.
#include <gtest/gtest.h>
#include "WindowTestKit.h"
#include "WideText.h"
#include "tolbak/StrList.h"
#include "tolbak/WListCtrl.h"
#include <string>

namespace {

// Puts two list controls on a real, visible parent window and checks what the native list view
// reports back. The fixture makes the parent before each test and destroys it afterwards; each
// test creates its control as a child of that window and destroys it before the parent goes.
// main() has to initialise the framework and register the list view class before the tests run,
// since no control can be created earlier.
class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("TolbakListTest") {}
};
CTestApp theApp;

class ListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), "lists",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 260, NULL, NULL));
    }
    void TearDown() override { parent.DestroyWindow(); }
    CWnd parent;
};

TEST_F(ListTest, StringListShowsItsStringsCutToTheBuffer)
{
    CStrList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(10, 10, 390, 200), &parent, 1));
    // The styles passed to Create hold neither LVS_OWNERDATA nor a client edge, so the control has
    // to add both itself. Column 0 exists from then on too, 300 wide; Initialize only names it.
    EXPECT_NE(0u, list.GetStyle() & LVS_OWNERDATA);
    EXPECT_NE(0u, list.GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_EQ(300, list.GetColumnWidth(0));

    list.Initialize("Names", 3);
    LVCOLUMNA column = {};
    char heading[32] = {};
    column.mask = LVCF_TEXT;
    column.pszText = heading;
    column.cchTextMax = sizeof heading;
    list.GetColumn(0, &column);
    EXPECT_STREQ("Names", heading);

    const std::string longText(400, 'x');
    list.m_arStrings.AddNormal("first");
    list.m_arStrings.AddNormal("second");
    list.m_arStrings.AddNormal(longText.c_str());
    list.UpdateList();
    EXPECT_EQ(3, list.GetItemCount());
    EXPECT_EQ(CString("second"), list.GetItemText(1, 0));
    char cut[10] = {};
    list.GetItemText(2, 0, cut, sizeof cut);
    EXPECT_EQ(std::string(9, 'x'), std::string(cut));   // at most the buffer less one, terminated

    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = 0;
    ASSERT_TRUE(list.GetItem(&item));
    // The 3 is the second argument of Initialize: it comes back as the image of the row.
    EXPECT_EQ(3, item.iImage);

    windowtest::Pump(100);
    windowtest::SaveScreenshot(parent.m_hWnd, "string_list");
    list.DestroyWindow();
}

TEST_F(ListTest, WideListKeepsTextOutsideTheCodePage)
{
    CWListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 390, 200), &parent, 2));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 180);
    list.InsertColumn(1, "Place", LVCFMT_LEFT, 180);
    EXPECT_EQ(0, list.InsertItem(0, U(u"Ελληνικά")));
    // The last argument, 42, is the item's own data, read back below with GetItemData.
    EXPECT_EQ(1, list.InsertItem(LVIF_TEXT | LVIF_PARAM, 1, U(u"Київ"), 0, 0, 0, 42));
    EXPECT_TRUE(list.SetItemText(0, 1, U(u"Москва")));
    EXPECT_EQ(2, list.InsertItem(2, "plain"));   // the narrow form stays available

    struct Cell
    {
        int item, subItem;
        const char16_t* text;
    } cells[] = {{0, 0, u"Ελληνικά"}, {1, 0, u"Київ"}, {0, 1, u"Москва"}, {2, 0, u"plain"}};
    for (const Cell& cell : cells)
    {
        WCHAR text[64] = {};
        LVITEMW item = {};
        item.iSubItem = cell.subItem;
        item.pszText = text;
        item.cchTextMax = 64;
        // Asks the control with the wide message directly, so no conversion to the code page can
        // hide a lost letter. The row travels in wParam; the structure carries the column and the
        // buffer.
        list.SendMessage(LVM_GETITEMTEXTW, cell.item, (LPARAM)&item);
        // WCHAR and char16_t are both 16 bits wide on Windows, so the cast changes the type only.
        EXPECT_EQ(std::u16string(cell.text), std::u16string((const char16_t*)text));
    }
    EXPECT_EQ(42u, list.GetItemData(1));
    windowtest::Pump(100);
    windowtest::SaveScreenshot(parent.m_hWnd, "wide_list");
    list.DestroyWindow();
}

} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_SHOW);
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
