/*
 * Wraps menu handles that belong to someone else, and strips hidden commands from a menu. Submenu
 * wrappers are made on demand, kept by position and owned by their parent, so a pointer from
 * GetSubMenu lasts only until the parent is reset or destroyed.
 */
#include "xt/bars.h"

IMPLEMENT_DYNCREATE(CXTMenu, CMenu)

CXTMenu::CXTMenu() : m_bBorrowed(FALSE) {}

CXTMenu::~CXTMenu()
{
    FreeSubMenus();
    if (m_bBorrowed)
        m_hMenu = NULL;  // not ours to destroy
}

void CXTMenu::FreeSubMenus()
{
    for (INT_PTR i = 0; i < m_subMenus.GetSize(); i++)
        delete static_cast<CXTMenu*>(m_subMenus[i]);
    m_subMenus.RemoveAll();
}

void CXTMenu::Reset(HMENU hMenu)
{
    FreeSubMenus();
    m_hMenu = hMenu;
    m_bBorrowed = TRUE;
}

CXTMenu* CXTMenu::GetSubMenu(int nPos)
{
    HMENU hSub = m_hMenu != NULL ? ::GetSubMenu(m_hMenu, nPos) : NULL;
    if (hSub == NULL)
        return NULL;
    if (nPos >= m_subMenus.GetSize())
        m_subMenus.SetSize(nPos + 1);
    // SetSize fills new slots with NULL, which marks a wrapper not made yet.
    CXTMenu* pSub = static_cast<CXTMenu*>(m_subMenus[nPos]);
    if (pSub == NULL) {
        pSub = new CXTMenu;
        m_subMenus[nPos] = pSub;
    }
    // If another menu now stands at this position, the same wrapper is bound to it and its old
    // submenu wrappers go.
    if (pSub->m_hMenu != hSub)
        pSub->Reset(hSub);
    return pSub;
}

UINT CXTMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, BOOL bNotify)
{
    if (!bNotify)
        nFlags |= TPM_RETURNCMD | TPM_NONOTIFY;
    return (UINT)::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), NULL);
}

namespace {
BOOL IsSeparatorAt(HMENU hMenu, int nPos)
{
    // For an item with a submenu, GetMenuState returns the submenu's item count in the high byte:
    // eight entries give 0x0800, the very bit of MF_SEPARATOR. Hence the second test.
    return (::GetMenuState(hMenu, nPos, MF_BYPOSITION) & MF_SEPARATOR) != 0 && ::GetSubMenu(hMenu, nPos) == NULL;
}
}  // namespace

void XTRemoveHiddenCommands(HMENU hMenu, const std::set<UINT>& hidden)
{
    if (hMenu == NULL)
        return;
    // Runs backwards so that a deletion does not shift the positions still to visit. A popup stays
    // even when all its commands go.
    for (int i = ::GetMenuItemCount(hMenu) - 1; i >= 0; i--) {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub != NULL)
            XTRemoveHiddenCommands(hSub, hidden);
        else if (!IsSeparatorAt(hMenu, i) && hidden.count(::GetMenuItemID(hMenu, i)) != 0)
            ::DeleteMenu(hMenu, i, MF_BYPOSITION);
    }
    // Separators that now stand at an end or next to one another go as well.
    for (int i = ::GetMenuItemCount(hMenu) - 1; i >= 0; i--) {
        int nCount = ::GetMenuItemCount(hMenu);
        // For separator, A, separator, separator: index 3 goes as the last item, then 2, which has
        // become the last, and finally 0, leaving A.
        if (IsSeparatorAt(hMenu, i) && (i == 0 || i == nCount - 1 || IsSeparatorAt(hMenu, i - 1)))
            ::DeleteMenu(hMenu, i, MF_BYPOSITION);
    }
}
