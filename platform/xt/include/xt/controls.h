// The toolkit's smaller controls: caption bar, outlook bar, tree, image and flat combo
// boxes and the folder dialog.
#pragma once
#include "xt/base.h"
#include <string>
#include <vector>

// Caption styles (CXTCaption::Create)
#define CPWS_EX_GROOVE_EDGE 0x0001
#define CPWS_EX_RAISED_EDGE 0x0002
#define CPWS_EX_CLOSEBUTTON 0x0004  // a button at the right end (XTWM_CAPTION_BUTTON)

// A bar with an icon and a title. A click on it sends XTWM_CAPTION_CLICK to its
// owner; a click on its button (CPWS_EX_CLOSEBUTTON) sends XTWM_CAPTION_BUTTON.
class XT_API CXTCaption : public CStatic {
    DECLARE_DYNAMIC(CXTCaption)
public:
    CXTCaption();
    virtual ~CXTCaption();
    BOOL Create(CWnd* pParentWnd, LPCTSTR lpszWindowName, DWORD dwExStyle, DWORD dwStyle, const CRect& rect,
                UINT nID = 0xFFFF);
    void SetCaptionColors(COLORREF clrBorder, COLORREF clrBackground, COLORREF clrFont);
    // New text and icon (not owned; NULL: none).
    void UpdateCaption(LPCTSTR lpszText, HICON hIcon);
    void SetCaptionFont(CFont* pFont) { m_pFont = pFont; Invalidate(); }
    HICON GetCaptionIcon() const { return m_hIcon; }
    CRect GetButtonRect() const;

protected:
    DWORD m_dwExStyle;
    COLORREF m_clrBorder, m_clrBackground, m_clrFont;
    HICON m_hIcon;
    CFont* m_pFont;
    void Notify(UINT message);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

// Outlook bar notices (wParam of XTWM_OUTBAR_NOTIFY); the owner's answer to the two
// delete questions decides: 0 keeps the folder or item.
#define OBN_XT_ITEMCLICK 1
#define OBN_XT_DELETEITEM 7
#define OBN_XT_DELETEFOLDER 8

#define OBS_XT_SMALLICON 0x0001
#define OBS_XT_LARGEICON 0x0002
#define OBS_XT_EDITGROUPS 0x0004
#define OBS_XT_EDITITEMS 0x0008
#define OBS_XT_REMOVEGROUPS 0x0010
#define OBS_XT_REMOVEITEMS 0x0020
#define OBS_XT_ADDGROUPS 0x0040
#define OBS_XT_DRAGITEMS 0x0080
#define OBS_XT_ANIMATION 0x0100
#define OBS_XT_SELHIGHLIGHT 0x0200
#define OBS_XT_DEFAULT 0x00FC

// Folders of shortcuts: the selected folder's button and those above it at the top,
// the others at the bottom, the selected folder's items between them.
class XT_API CXTOutBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CXTOutBarCtrl)
public:
    CXTOutBarCtrl();
    virtual ~CXTOutBarCtrl();

    BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                  DWORD dwFlag = OBS_XT_DEFAULT);
    void SetAnimationTickCount(long lValue) { m_nAnimationTickCount = lValue; }
    void ModifyFlag(DWORD dwRemove, DWORD dwAdd, BOOL bRedraw = TRUE);
    DWORD GetFlag() const { return m_dwFlags; }
    // nList: OBS_XT_LARGEICON and/or OBS_XT_SMALLICON. Not owned.
    CImageList* SetImageList(CImageList* pImageList, DWORD nList);
    void SetBackColor(COLORREF clr);
    COLORREF GetBackColor() const { return m_clrBack; }

    int AddFolder(LPCTSTR lpszFolderName, DWORD_PTR dwData);
    // Asks the owner (OBN_XT_DELETEFOLDER); FALSE when it refused.
    BOOL RemoveFolder(int nIndex);
    int GetFolderCount() const { return (int)m_folders.size(); }
    int GetSelFolder() const { return m_nSelFolder; }
    void SetSelFolder(int nIndex);
    int InsertItem(int nFolder, int nIndex, LPCTSTR lpszItemName, int nImage = -1, DWORD_PTR dwData = 0);
    // Asks the owner (OBN_XT_DELETEITEM) about item nIndex of the selected folder.
    BOOL RemoveItem(int nIndex);
    int GetItemCount() const;
    DWORD_PTR GetItemData(int nIndex) const;
    CString GetItemText(int nIndex) const;
    void HighlightItem(int nIndex, BOOL bPressed = FALSE);
    int GetHighlightedItem() const { return m_nHighlighted; }
    // Where a person clicks: folder button or item of the selected folder (-1: none).
    CRect GetFolderRect(int nFolder) const;
    CRect GetItemRect(int nIndex) const;
    // A folder whose shortcuts do not fit above the lower folder buttons scrolls with
    // two arrows at the right of its shortcuts (a click moves it by one shortcut).
    int GetFirstVisibleItem() const { return m_nFirstItem; }
    // Whether the whole shortcut is shown, so that a click reaches it.
    BOOL IsItemVisible(int nIndex) const;
    // The upper (bDown FALSE) or lower arrow; it is shown while the folder can scroll
    // that way.
    CRect GetScrollButtonRect(BOOL bDown) const;

protected:
    struct Item {
        CString text;
        int image;
        DWORD_PTR data;
    };
    struct Folder {
        CString name;
        DWORD_PTR data;
        std::vector<Item> items;
    };
    std::vector<Folder> m_folders;
    int m_nSelFolder, m_nHighlighted;
    int m_nFirstItem;
    DWORD m_dwFlags;
    long m_nAnimationTickCount;
    CImageList* m_pLargeImages;
    CImageList* m_pSmallImages;
    COLORREF m_clrBack;
    BOOL m_bBackSet;

    int FolderButtonHeight() const;
    int ItemHeight() const;
    // Where the selected folder's shortcuts are drawn: under its button, above the next.
    CRect ItemArea() const;
    BOOL CanScroll(BOOL bDown) const;
    LRESULT NotifyOwner(WPARAM code, LPARAM info);
    int ItemAt(CPoint pt) const;
    int FolderAt(CPoint pt) const;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class XT_API CXTTreeCtrl : public CTreeCtrl {
    DECLARE_DYNAMIC(CXTTreeCtrl)
public:
    // Brings the tree's drawing up to date after a refill (nItem 0: all of it).
    void RefreshItems(int nItem = 0);
};

// An extended combo box whose items' drawing goes through one overridable virtual.
class XT_API CXTComboBoxEx : public CComboBoxEx {
    DECLARE_DYNAMIC(CXTComboBoxEx)
public:
    // Draws one item; the default is the control's own drawing.
    virtual BOOL DrawComboItem(LPDRAWITEMSTRUCT lpDIS);
    // The control's own drawing of the current item.
    BOOL DefaultItemDrawing();

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A combo box drawn flat: a thin frame that lights up while the pointer is over it.
class XT_API CXTFlatComboBox : public CComboBox {
    DECLARE_DYNAMIC(CXTFlatComboBox)
public:
    CXTFlatComboBox();
    BOOL IsHot() const { return m_bHot; }

protected:
    BOOL m_bHot;
    BOOL m_bTracking;
    void DrawFlat();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The system's folder dialog: owner, title and initial folder in, chosen folder out.
class XT_API CXTBrowseDialog {
public:
    explicit CXTBrowseDialog(CWnd* pParentWnd = NULL);
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    void SetSelPath(LPCTSTR lpszPath) { m_strSelPath = lpszPath; }
    void SetOwner(HWND hWnd) { m_hWndOwner = hWnd; }
    CString GetSelPath() const { return m_strSelPath; }
    // IDOK with the chosen folder in GetSelPath, else IDCANCEL.
    INT_PTR DoModal();

protected:
    HWND m_hWndOwner;
    CString m_strTitle;
    CString m_strSelPath;
    static int CALLBACK BrowseCallback(HWND hWnd, UINT uMsg, LPARAM lParam, LPARAM lpData);
};
