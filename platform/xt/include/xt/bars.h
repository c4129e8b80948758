// The toolkit's bars: the menu bar (a flat bar of a menu's pop-ups that drops them
// down with the frame as owner, so the framework's menu update pass and prompts run),
// its menu CXTMenu, the tool bar and the status bar.
#pragma once
#include "xt/base.h"
#include <set>

// A menu as the menu bar hands it out: pop-ups as CXTMenu objects that live as long
// as this menu, tracked with the owner's handlers or returning the chosen command.
class XT_API CXTMenu : public CMenu {
    DECLARE_DYNCREATE(CXTMenu)
public:
    CXTMenu();
    virtual ~CXTMenu();

    // The pop-up at a position; NULL when there is none. Owned by this menu.
    CXTMenu* GetSubMenu(int nPos);
    // Shows the pop-up at (x, y). bNotify: its command goes to pWnd as WM_COMMAND and
    // the result is non-zero when shown; otherwise the chosen command is returned.
    UINT TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, BOOL bNotify = TRUE);
    UINT TrackPopupMenu(UINT nFlags, CPoint pt, CWnd* pWnd, BOOL bNotify = TRUE)
    {
        return TrackPopupMenu(nFlags, pt.x, pt.y, pWnd, bNotify);
    }

    // Points this object at another menu handle (not owned: the menu bar owns it).
    void Reset(HMENU hMenu);

protected:
    CPtrArray m_subMenus;  // CXTMenu* per position, made on demand
    BOOL m_bBorrowed;      // the handle belongs to another object
    void FreeSubMenus();
};

// Removes every item of hMenu, and of its pop-ups, whose command is in hidden; a
// separator left at an end or doubled goes too.
XT_API void XTRemoveHiddenCommands(HMENU hMenu, const std::set<UINT>& hidden);

class XT_API CXTToolBar : public CToolBar {
    DECLARE_DYNAMIC(CXTToolBar)
public:
    using CToolBar::CreateEx;
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
    {
        return CToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, CRect(0, 0, 0, 0), nID);
    }
    int GetButtonCount() const { return GetCount(); }
    // Sets a button's toolkit style bits (TBSTYLE_AUTOSIZE and the like) beside its own.
    void AddButtonStyle(int nIndex, BYTE fsStyle);
};

class XT_API CXTMenuBar : public CXTToolBar {
    DECLARE_DYNAMIC(CXTMenuBar)
public:
    CXTMenuBar();
    virtual ~CXTMenuBar();

    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, UINT nID = 0xE806);

    // Menu resource nID (found through the resource search).
    BOOL LoadMenuBar(UINT nID);
    // A menu built at run time; the bar owns it from now on and shows it at once.
    // The previous menu is destroyed.
    BOOL LoadMenu(HMENU hMenu);
    CXTMenu* GetMenu() { return m_menu.m_hMenu != NULL ? &m_menu : NULL; }
    HMENU GetHMenu() const { return m_menu.m_hMenu; }

    // Commands that never appear in this bar's menus (nor their context menus).
    void HideCommand(UINT nID);
    void HideCommands(const UINT* pIDs, int nCount);
    BOOL IsCommandHidden(UINT nID) const { return m_hidden.count(nID) != 0; }
    const std::set<UINT>& GetHiddenCommands() const { return m_hidden; }

    // Drops pop-up nIndex down under its button; returns when the menus close.
    void TrackPopup(int nIndex);
    int GetTrackingIndex() const { return m_nTracking; }
    // The pop-up whose name has mnemonic ch (&X), or -1.
    int FindMnemonic(TCHAR ch) const;

    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    CXTMenu m_menu;           // owns the menu shown
    std::set<UINT> m_hidden;
    int m_nTracking;          // pop-up dropped down, -1 none
    int m_nNextTracking;      // pop-up to drop down after the current one closes
    CPoint m_ptLastMouse;
    HMENU m_hTrackingPopup;

    void RebuildButtons();
    static LRESULT CALLBACK MenuInputFilter(int code, WPARAM wParam, LPARAM lParam);
    BOOL OnMenuInput(MSG* pMsg);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class XT_API CXTStatusBar : public CStatusBar {
    DECLARE_DYNAMIC(CXTStatusBar)
};
