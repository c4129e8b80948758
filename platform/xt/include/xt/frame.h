// The toolkit frame: a framework frame with a menu bar in place of the window's own
// menu (CXTFrameWnd), the mix-in that carries the cool menus (CXTFrameImpl), bar
// state and window placement kept in the application's profile.
#pragma once
#include "xt/bars.h"

// Decorates the menus of a window: commands hidden from them, and the tool bars whose
// images go with them. The images only decorate, so the menus stay plain system menus.
class XT_API CXTCoolMenu {
public:
    explicit CXTCoolMenu(BOOL bEnable = FALSE);
    virtual ~CXTCoolMenu();

    // Removes hidden commands from every pop-up of pWnd as it opens.
    void HookWindow(CWnd* pWnd);
    BOOL LoadToolbars(const UINT* nIDToolBars, int nSize);
    void HideCommands(const UINT* pIDs, int nCount);
    const std::set<UINT>& GetHiddenCommands() const { return m_hidden; }
    const CUIntArray& GetToolBarIds() const { return m_toolBars; }
    // The pop-up hMenu opened: takes the hidden commands out of it.
    void OnInitMenuPopup(HMENU hMenu);
    CWnd* GetHookedWindow() const { return m_pWnd; }

protected:
    CWnd* m_pWnd;
    CUIntArray m_toolBars;
    std::set<UINT> m_hidden;
};

class XT_API CXTFrameImpl {
public:
    CXTFrameImpl();
    virtual ~CXTFrameImpl();

    // Cool menus over pFrame with the images of the given tool bars.
    void InstallCoolMenus(CFrameWnd* pFrame, const UINT* nIDToolBars, int nSize);
    CXTCoolMenu* GetCoolMenu() { return m_pCoolMenu; }

protected:
    CXTCoolMenu* m_pCoolMenu;
};

#define CBRS_XT_GRIPPER 0x0040L   // toolkit docking flags (accepted, bars never float)
#define CBRS_XT_FLAT 0x0080L
#define CBRS_XT_ALL_FLAT 0x00EBL

class XT_API CXTFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CXTFrameWnd)
public:
    CXTFrameWnd();
    virtual ~CXTFrameWnd();

    CXTMenuBar* GetMenuBar() { return m_wndMenuBar.m_hWnd != NULL ? &m_wndMenuBar : NULL; }
    // Sides plus toolkit flags (0xEB): the sides are what the frame accepts.
    void EnableDocking(DWORD dwDockStyle, DWORD dwFlatStyle = 0);

    // Each bar's visibility and side, under "<profile>-Bar<id>" ("BarState-Bar<id>"
    // for an empty profile name) in the application's profile.
    void SaveBarState(LPCTSTR lpszProfileName) const;
    void LoadBarState(LPCTSTR lpszProfileName);

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CXTMenuBar m_wndMenuBar;
    // VK_MENU or VK_F10 while that key is down with no other key or click since; else 0.
    UINT m_nLoneMenuKey;

    // Alt or F10 pressed and let go alone, in any window of the frame: true when it
    // dropped the menu bar's first pop-up down.
    BOOL TrackLoneMenuKey(const MSG* pMsg);

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnSysColorChange();
    afx_msg LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The placement of a window kept in the application's profile. A placement saved off
// today's screens comes back on the nearest one.
class XT_API CXTWindowPos : public WINDOWPLACEMENT {
public:
    CXTWindowPos();
    BOOL LoadWindowPos(CWnd* pWnd, LPCTSTR lpszSection = "Settings", LPCTSTR lpszEntry = "WindowPos");
    BOOL SaveWindowPos(CWnd* pWnd, LPCTSTR lpszSection = "Settings", LPCTSTR lpszEntry = "WindowPos");
};
