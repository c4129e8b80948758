// CMenu: a thin owner of a menu handle.
//
// A CMenu owns the menu it created, loaded or was given with Attach and destroys it
// when it is destroyed; Detach hands the handle back. FromHandle finds the object
// that owns a handle or makes a temporary wrapper, which the calling thread frees
// with DeleteTempMap (the menu itself stays). A pop-up that is inserted into another
// menu belongs to that menu from then on: Detach it first.
#pragma once
#include "afx/base.h"
#include "afx/object.h"
#include "afx/strings.h"
#include "afx/gdi_objects.h"

class CWnd;

class AFX_API CMenu : public CObject
{
    DECLARE_DYNCREATE(CMenu)

public:
    HMENU m_hMenu;

    CMenu();
    virtual ~CMenu();

    operator HMENU() const { return AfxIsNullObject(this) ? NULL : m_hMenu; }
    HMENU GetSafeHmenu() const { return AfxIsNullObject(this) ? NULL : m_hMenu; }
    BOOL operator==(const CMenu& other) const { return m_hMenu == other.m_hMenu; }
    BOOL operator!=(const CMenu& other) const { return m_hMenu != other.m_hMenu; }

    static CMenu* PASCAL FromHandle(HMENU handle);
    // The object that owns the handle; NULL when none does (no temporary is made).
    static CMenu* PASCAL FromHandlePermanent(HMENU handle);
    static void PASCAL DeleteTempMap();

    BOOL Attach(HMENU handle);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Menu resources are looked up where AfxFindResourceHandle finds them.
    BOOL LoadMenu(LPCTSTR resourceName);
    BOOL LoadMenu(UINT resourceId);
    BOOL LoadMenuIndirect(const void* menuTemplate);
    // Destroys the menu this object holds; FALSE when it holds none.
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, LPCTSTR newItem = NULL);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idNewItem = 0, LPCTSTR newItem = NULL);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idNewItem = 0, LPCTSTR newItem = NULL);
    BOOL RemoveMenu(UINT position, UINT flags);
    BOOL DeleteMenu(UINT position, UINT flags);

    UINT CheckMenuItem(UINT idCheckItem, UINT check);
    UINT EnableMenuItem(UINT idEnableItem, UINT enable);
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);
    UINT GetDefaultItem(UINT flags, BOOL byPosition = FALSE);

    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    UINT GetMenuState(UINT id, UINT flags) const;
    int GetMenuString(UINT idItem, LPTSTR text, int maxCount, UINT flags) const;
    int GetMenuString(UINT idItem, CString& text, UINT flags) const;
    BOOL GetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition = FALSE);
    BOOL SetMenuItemInfo(UINT item, LPMENUITEMINFO info, BOOL byPosition = FALSE);
    // The pop-up at a position as a (usually temporary) CMenu; NULL when none.
    CMenu* GetSubMenu(int position) const;

    // Shows the pop-up at (x, y); its commands go to owner. With TPM_RETURNCMD the
    // command chosen, else non-zero on success.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = NULL);

    // Owner-drawn items; the framework's versions do nothing.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem);
};
