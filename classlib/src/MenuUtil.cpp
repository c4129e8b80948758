/*
 * Walks a menu tree depth first to find the menu that belongs to a command ID. The class version
 * first asks for the popup attached to the item with that ID, and otherwise returns the menu that
 * directly contains the command. The two free functions share the walk but differ in what they
 * accept as a hit.
 */
#include "tolbak/MenuUtil.h"

CMenuUtil::~CMenuUtil() {}

HMENU CMenuUtil::_GetMenuFromID(HMENU menu, UINT id)
{
    MENUITEMINFOA info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = MIIM_SUBMENU;
    // FALSE makes id a command identifier and not a position. An item without a popup yields a
    // NULL hSubMenu.
    if (!GetMenuItemInfoA(menu, id, FALSE, &info))
        return NULL;
    return info.hSubMenu;
}

CMenu* CMenuUtil::_GetMenuFromID(CMenu* menu, UINT id)
{
    HMENU popup = _GetMenuFromID(menu->GetSafeHmenu(), id);
    // FromHandle may return a temporary object that MFC discards at idle time, so callers should
    // not store it.
    return popup ? CMenu::FromHandle(popup) : NULL;
}

CMenu* CMenuUtil::FindPopupMenuFromID(CMenu* menu, UINT id)
{
    if (CMenu* popup = _GetMenuFromID(menu, id))
        return popup;
    const int count = (int)menu->GetMenuItemCount();
    for (int i = 0; i < count; ++i)
    {
        if (CMenu* sub = menu->GetSubMenu(i))
        {
            if (CMenu* hit = FindPopupMenuFromID(sub, id))
                return hit;
        }
        else if (menu->GetMenuItemID(i) == id)
            return menu;
    }
    return NULL;
}

// NULL also comes back when the command is found but no permanent CMenu wraps its menu's handle;
// an outer level then carries on with its remaining items.
CMenu* FindPopupMenuFromID(CMenu* menu, UINT id)
{
    const int count = (int)menu->GetMenuItemCount();
    for (int i = 0; i < count; ++i)
    {
        if (CMenu* sub = menu->GetSubMenu(i))
        {
            if (CMenu* hit = FindPopupMenuFromID(sub, id))
                return hit;
        }
        else if (menu->GetMenuItemID(i) == id)
            return CMenu::FromHandlePermanent(menu->GetSafeHmenu());
    }
    return NULL;
}

CMenu* FindPopupMenuFromID(CMenu* menu, UINT id, UINT popup)
{
    const int count = (int)menu->GetMenuItemCount();
    for (int i = 0; i < count; ++i)
    {
        CMenu* sub = menu->GetSubMenu(i);
        if (!sub)
            continue;
        if ((UINT)(UINT_PTR)sub->GetSafeHmenu() == popup)
            return sub;
        if (CMenu* hit = FindPopupMenuFromID(sub, id, popup))
            return hit;
    }
    return NULL;
}
