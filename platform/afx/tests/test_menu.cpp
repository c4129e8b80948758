// CMenu: ownership of menu handles, the handle map and the item operations.
#include <gtest/gtest.h>
#include <afx.h>

namespace {

// A pop-up "&File" with Open, a separator and Exit, inside a menu bar.
HMENU MakeMenuBar()
{
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuA(popup, MF_STRING, 100, "&Open\tCtrl+O");
    ::AppendMenuA(popup, MF_SEPARATOR, 0, NULL);
    ::AppendMenuA(popup, MF_STRING, 101, "E&xit");
    // Appending with MF_POPUP gives the pop-up to the bar, so destroying the bar destroys both.
    HMENU bar = ::CreateMenu();
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&File");
    // The caller owns the bar and must destroy it or attach it to a CMenu.
    return bar;
}

}  // namespace

TEST(Menu, OwnsWhatItCreatesAndHandsItBackOnDetach)
{
    // Kept outside the block so that IsMenu can be asked after the destructor has run.
    HMENU handle;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        handle = menu.m_hMenu;
        EXPECT_TRUE(::IsMenu(handle));
        EXPECT_EQ(&menu, CMenu::FromHandlePermanent(handle));
        EXPECT_FALSE(menu.CreateMenu()) << "a CMenu holds one menu at a time";
    }
    EXPECT_FALSE(::IsMenu(handle)) << "the destructor destroys the menu";

    CMenu menu;
    ASSERT_TRUE(menu.CreateMenu());
    // Detach clears m_hMenu and the permanent map entry, so DestroyMenu below has nothing to
    // destroy and the test must free the handle itself.
    handle = menu.Detach();
    EXPECT_EQ(NULL, menu.m_hMenu);
    EXPECT_EQ(NULL, CMenu::FromHandlePermanent(handle));
    EXPECT_FALSE(menu.DestroyMenu());
    EXPECT_TRUE(::IsMenu(handle));
    ::DestroyMenu(handle);
}

TEST(Menu, FromHandleMakesOneTemporaryWrapperThatNeverDestroysTheMenu)
{
    HMENU bar = MakeMenuBar();
    CMenu* first = CMenu::FromHandle(bar);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(bar, first->m_hMenu);
    EXPECT_EQ(first, CMenu::FromHandle(bar));
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(bar));
    // Deletes the temporary wrapper, so first must not be used after this.
    CMenu::DeleteTempMap();
    EXPECT_TRUE(::IsMenu(bar));

    CMenu owner;
    // Attaching transfers ownership: owner's destructor destroys the bar and its pop-up, so no
    // explicit DestroyMenu follows.
    ASSERT_TRUE(owner.Attach(bar));
    EXPECT_EQ(&owner, CMenu::FromHandle(bar));
    EXPECT_EQ(nullptr, CMenu::FromHandle(NULL));
}

TEST(Menu, ItemsReadBackByPositionAndCommand)
{
    CMenu bar;
    ASSERT_TRUE(bar.Attach(MakeMenuBar()));
    EXPECT_EQ(1u, bar.GetMenuItemCount());
    CMenu* file = bar.GetSubMenu(0);
    ASSERT_NE(nullptr, file);
    // Item 0 is the plain Open command, which has no submenu.
    EXPECT_EQ(nullptr, file->GetSubMenu(0));
    EXPECT_EQ(3u, file->GetMenuItemCount());
    EXPECT_EQ(100u, file->GetMenuItemID(0));
    EXPECT_EQ(0u, file->GetMenuItemID(1)) << "separator";

    CString text;
    // The length counts the ampersand and the tab: 5 for "&Open", 1 for the tab and 6 for "Ctrl+O"
    // make 12.
    EXPECT_EQ(12, file->GetMenuString(100, text, MF_BYCOMMAND));
    EXPECT_STREQ("&Open\tCtrl+O", text);
    EXPECT_EQ(0, file->GetMenuString(555, text, MF_BYCOMMAND));
    EXPECT_TRUE(text.IsEmpty());
    char buffer[4];
    // Four bytes hold three characters and the terminator, so "E&xit" is cut to "E&x".
    file->GetMenuString(2, buffer, sizeof(buffer), MF_BYPOSITION);
    EXPECT_STREQ("E&x", buffer);

    EXPECT_TRUE(file->InsertMenu(0, MF_BYPOSITION | MF_STRING, 99, "&New"));
    EXPECT_EQ(99u, file->GetMenuItemID(0));
    EXPECT_TRUE(file->DeleteMenu(101, MF_BYCOMMAND));
    // Three items plus New, less Exit, make three again.
    EXPECT_EQ(3u, file->GetMenuItemCount());
    EXPECT_TRUE(file->SetDefaultItem(0, TRUE));
    EXPECT_EQ(0u, file->GetDefaultItem(0, TRUE));
    CMenu::DeleteTempMap();
}
