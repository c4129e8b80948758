/*
 * Wraps Win32 menu handles in CMenu objects and forwards menu calls to user32. One static map ties
 * handles to wrappers: Attach records a permanent wrapper that owns its handle, while FromHandle
 * can also give a temporary one that must not destroy the menu. The create and load methods pass
 * their new handle through Attach, so a NULL handle comes back as FALSE. Detach removes the map
 * entry and gives up ownership; DestroyMenu, which the destructor also runs, goes through it.
 */
#include "afx/menus.h"
#include "afx/app.h"
#include "afx/window.h"
#include "gdi_handle_map.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// The handle must be cleared before the delete, because the destructor calls DestroyMenu and would
// otherwise destroy a menu that is still in use elsewhere.
void ReleaseTemporaryMenu(CMenu* menu)
{
    menu->m_hMenu = NULL;  // the wrapper never owned the menu
    delete menu;
}

// The map is built on first use, so it doesn't depend on the order in which static objects are
// constructed.
CGdiHandleMap<CMenu, HMENU>& MenuMap()
{
    static CGdiHandleMap<CMenu, HMENU> map(ReleaseTemporaryMenu);
    return map;
}

CMenu* MakeMenu()
{
    return new CMenu;
}

}  // namespace

CMenu::CMenu() : m_hMenu(NULL) {}

CMenu::~CMenu()
{
    DestroyMenu();
}

// The result can be a temporary wrapper that DeleteTempMap removes, so callers must not keep the
// pointer.
CMenu* PASCAL CMenu::FromHandle(HMENU handle)
{
    CMenu* menu = MenuMap().FromHandle(handle, MakeMenu);
    if (menu != NULL && menu->m_hMenu == NULL)
        menu->m_hMenu = handle;  // a new temporary wrapper
    return menu;
}

CMenu* PASCAL CMenu::FromHandlePermanent(HMENU handle)
{
    return handle == NULL ? NULL : MenuMap().LookupPermanent(handle);
}

void PASCAL CMenu::DeleteTempMap()
{
    MenuMap().DeleteTemporaries();
}

// An object holds one handle at a time; a second Attach fails until Detach or DestroyMenu has
// emptied it.
BOOL CMenu::Attach(HMENU handle)
{
    if (handle == NULL || m_hMenu != NULL)
        return FALSE;
    m_hMenu = handle;
    MenuMap().SetPermanent(handle, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU handle = m_hMenu;
    if (handle != NULL)
        MenuMap().RemovePermanent(handle, this);
    m_hMenu = NULL;
    return handle;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCTSTR resourceName)
{
    // When no module has the menu, AfxFindResourceHandle still returns the default resource
    // module; LoadMenuA then gives NULL and Attach reports FALSE.
    HINSTANCE module = AfxFindResourceHandle(resourceName, RT_MENU);
    return Attach(::LoadMenuA(module, resourceName));
}

BOOL CMenu::LoadMenu(UINT resourceId)
{
    return LoadMenu(MAKEINTRESOURCEA(resourceId));
}

BOOL CMenu::LoadMenuIndirect(const void* menuTemplate)
{
    return Attach(::LoadMenuIndirectA(menuTemplate));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == NULL)
        return FALSE;
    // Detach runs first, so the map entry is gone before the handle dies, and m_hMenu is NULL even
    // if the system call fails.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, LPCTSTR newItem)
{
    return ::AppendMenuA(m_hMenu, flags, idNewItem, newItem);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idNewItem, LPCTSTR newItem)
{
    return ::InsertMenuA(m_hMenu, position, flags, idNewItem, newItem);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idNewItem, LPCTSTR newItem)
{
    return ::ModifyMenuA(m_hMenu, position, flags, idNewItem, newItem);
}

// A submenu's handle survives this call, while DeleteMenu destroys the submenu along with its
// item.
BOOL CMenu::RemoveMenu(UINT position, UINT flags)
{
    return ::RemoveMenu(m_hMenu, position, flags);
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags)
{
    return ::DeleteMenu(m_hMenu, position, flags);
}

UINT CMenu::CheckMenuItem(UINT idCheckItem, UINT check)
{
    return ::CheckMenuItem(m_hMenu, idCheckItem, check);
}

UINT CMenu::EnableMenuItem(UINT idEnableItem, UINT enable)
{
    return ::EnableMenuItem(m_hMenu, idEnableItem, enable);
}

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags)
{
    return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
}

BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition)
{
    return ::SetMenuDefaultItem(m_hMenu, item, byPosition);
}

UINT CMenu::GetDefaultItem(UINT flags, BOOL byPosition)
{
    return ::GetMenuDefaultItem(m_hMenu, byPosition, flags);
}

UINT CMenu::GetMenuItemCount() const
{
    // A failure's -1 reaches the caller as 0xFFFFFFFF.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int position) const
{
    return ::GetMenuItemID(m_hMenu, position);
}

UINT CMenu::GetMenuState(UINT id, UINT flags) const
{
    return ::GetMenuState(m_hMenu, id, flags);
}

int CMenu::GetMenuString(UINT idItem, LPTSTR text, int maxCount, UINT flags) const
{
    // The text is cut to the buffer and always terminated (not every user32 does).
    if (text == NULL || maxCount <= 0)
        return ::GetMenuStringA(m_hMenu, idItem, NULL, 0, flags);
    // The whole text is fetched first, then cut here. "Open" with maxCount 3 has length 4, is cut
    // to 2 and leaves "Op" plus the terminator; the result is 2.
    CString full;
    int length = GetMenuString(idItem, full, flags);
    if (length >= maxCount)
        length = maxCount - 1;
    memcpy(text, static_cast<LPCTSTR>(full), length);
    text[length] = '\0';
    return length;
}

int CMenu::GetMenuString(UINT idItem, CString& text, UINT flags) const
{
    // Ask for the length first, so that no text is ever cut.
    int length = ::GetMenuStringA(m_hMenu, idItem, NULL, 0, flags);
    if (length <= 0)
    {
        text.Empty();
        return 0;
    }
    length = ::GetMenuStringA(m_hMenu, idItem, text.GetBuffer(length + 1), length + 1, flags);
    text.ReleaseBuffer(length > 0 ? length : 0);
    return length;
}

BOOL CMenu::GetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition)
{
    return ::GetMenuItemInfoA(m_hMenu, item, byPosition, info);
}

BOOL CMenu::SetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition)
{
    return ::SetMenuItemInfoA(m_hMenu, item, byPosition, info);
}

CMenu* CMenu::GetSubMenu(int position) const
{
    return FromHandle(::GetSubMenu(m_hMenu, position));
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect)
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner->GetSafeHwnd(), rect);
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
