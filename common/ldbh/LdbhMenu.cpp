// Menus built from the rows of the view queryMenuID.
#include "Ldbh.h"
#include "LdbhLock.h"
#include <algorithm>

namespace {

// Deeper nesting than this is taken for a damaged database.
const size_t kMaxMenuDepth = 16;

}  // namespace

// Tries MenuString first, then GetText(), which goes through String and the program's string
// table. Escapes are resolved last, whichever source gave the text.
CString CLdbh::MenuItemText(CLdbh& texts, UINT textId)
{
    CString text;
    if (!texts.LookupMenuString(text, textId))
        text = texts.GetText(textId);
    UnescapeText(text);
    return text;
}

HMENU CLdbh::BuildMenu(UINT menuId, CLdbh* texts, UINT parentKey)
{
    // The path starts empty for each outer call and holds the row keys from the top down to the
    // menu being filled.
    std::vector<LONG> path;
    return BuildMenuOnPath(menuId, texts != NULL ? *texts : *this, parentKey, path);
}

void CLdbh::AddMenuItems(HMENU menu, UINT menuId, CLdbh* texts, UINT parentKey)
{
    std::vector<LONG> path;
    AddMenuItemsOnPath(menu, menuId, texts != NULL ? *texts : *this, parentKey, path);
}

HMENU CLdbh::BuildMenuOnPath(UINT menuId, CLdbh& texts, UINT parentKey, std::vector<LONG>& path)
{
    // Held across the whole recursion, so the language and the session stay the same while one
    // menu is built. Nested calls enter it again on the same thread.
    CLock lock(m_lock);
    if (m_nLanguageId == -1)
        return ::LoadMenuA(m_hResources != NULL ? m_hResources : AfxGetResourceHandle(),
                           MAKEINTRESOURCEA(menuId));
    if (parentKey != LDBH_MENU_BAR_KEY)
    {
        HMENU popup = ::CreatePopupMenu();
        if (popup != NULL)
            AddMenuItemsOnPath(popup, menuId, texts, parentKey, path);
        return popup;
    }

    CDBMenuSet root;
    CString sql;
    sql.Format("SELECT * FROM [queryMenuID] WHERE [MenuID] = %d AND IsNull([Parent]);", static_cast<int>(menuId));
    if (FAILED(root.Open(m_session, sql)))
        return NULL;
    HMENU bar = ::CreateMenu();
    // With no root row the result is an empty bar, not NULL. The root row itself is not shown: the
    // rows below it become the bar's entries.
    if (bar != NULL && root.MoveNext() == S_OK)
    {
        LONG rootKey = root.m_nKey;
        root.Close();
        AddMenuItemsOnPath(bar, menuId, texts, static_cast<UINT>(rootKey), path);
    }
    return bar;
}

void CLdbh::AddMenuItemsOnPath(HMENU menu, UINT menuId, CLdbh& texts, UINT parentKey, std::vector<LONG>& path)
{
    CLock lock(m_lock);
    LONG parent = static_cast<LONG>(parentKey);
    // The rows' parent chain may loop in a damaged database: a row already on the
    // way down is not entered again.
    if (path.size() >= kMaxMenuDepth || std::find(path.begin(), path.end(), parent) != path.end())
        return;

    // The rows are copied out and the rowset closed at the end of the block, so the recursion
    // below does not keep one query open per menu level.
    std::vector<CDBMenuRow> rows;
    {
        CDBMenuSet items;
        CString sql;
        sql.Format("SELECT * FROM [queryMenuID] WHERE [Parent] = %d ORDER BY [Menu];", static_cast<int>(parent));
        if (FAILED(items.Open(m_session, sql)))
            return;
        while (items.MoveNext() == S_OK)
            rows.push_back(static_cast<const CDBMenuRow&>(items));
    }

    // Pushed for the time its items are built and popped at the end, so the path holds ancestors
    // and not finished siblings.
    path.push_back(parent);
    UINT position = 0;
    for (const CDBMenuRow& row : rows)
    {
        switch (row.m_nKind)
        {
        case CDBMenuRow::KIND_POPUP:
        {
            // Tested before the pop-up is created, because the check inside AddMenuItemsOnPath()
            // would still leave an empty pop-up. With path 1, 5, a row of key 1 below 5 is
            // skipped.
            if (std::find(path.begin(), path.end(), row.m_nKey) != path.end())
                break;
            // The menu id is used just for the root query and the resource menu, so 0 will do for
            // a pop-up row.
            HMENU popup = BuildMenuOnPath(0, texts, static_cast<UINT>(row.m_nKey), path);
            if (popup == NULL)
                break;
            CString text = MenuItemText(texts, static_cast<UINT>(row.m_nTextId));
            // Once inserted, the pop-up belongs to menu and is destroyed with it. If the insert
            // fails nobody owns it, so it is destroyed here.
            if (!::InsertMenuA(menu, position, MF_BYPOSITION | MF_POPUP | MF_STRING,
                               reinterpret_cast<UINT_PTR>(popup), text))
                ::DestroyMenu(popup);
            ++position;
            break;
        }
        case CDBMenuRow::KIND_COMMAND:
        {
            // Position advances for inserted kinds, not for skipped rows: kinds 0, 7, 2 go to
            // positions 0, none and 1.
            CString text = MenuItemText(texts, static_cast<UINT>(row.m_nTextId));
            ::InsertMenuA(menu, position++, MF_BYPOSITION | MF_STRING, static_cast<UINT>(row.m_nCommandId), text);
            break;
        }
        case CDBMenuRow::KIND_SEPARATOR:
            ::InsertMenuA(menu, position++, MF_BYPOSITION | MF_SEPARATOR, 0, NULL);
            break;
        default:  // unknown kinds are left out
            break;
        }
    }
    path.pop_back();
    (void)menuId;
}
