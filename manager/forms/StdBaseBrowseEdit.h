// An edit with a small button at its right end that opens a folder dialog, a file
// dialog or a popup menu and puts the result into the edit. The button is set up
// once the window exists (created or subclassed), by a message the edit posts itself.
#pragma once
#include <afx.h>
#include "ItemEditNotice.h"

class CXTBrowseBtn;

class CStdBaseBrowseEdit : public CEdit {
public:
    CStdBaseBrowseEdit();
    virtual ~CStdBaseBrowseEdit();

    virtual void SetFileDialog(CFileDialog* dialog) { m_fileDialog = dialog; }
    virtual void SetOpenDialog(BOOL open) { m_openDialog = open; }
    virtual void SetDefaultExtension(const char* extension) { m_defaultExtension = extension; }
    virtual void SetFileName(const char* name) { m_fileName = name; }
    virtual void SetFileFlags(DWORD flags) { m_fileFlags = flags; }
    virtual void SetFilter(const char* filter) { m_filter = filter; }
    virtual void SetDialogParent(CWnd* parent) { m_dialogParent = parent; }
    virtual void SetFolderTitle(const char* title) { m_folderTitle = title; }
    virtual void SetBrowseStyle(DWORD style, UINT menuId, int subMenu);
    // The button's click: the dialog or menu of the style, then the whole text selected.
    virtual void OnBrowse();
    // The dialogs and the menu; a test gives its own.
    virtual void BrowseFolder();
    virtual void BrowseFile();
    virtual void ShowPopupMenu();

    CXTBrowseBtn* GetBrowseButton() const { return m_button; }
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void PreSubclassWindow() override;
    // Posts the set-up once the window exists.
    void RequestSetUp();
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg LRESULT OnRestyle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnSysChar(UINT, UINT, UINT) {}
    DECLARE_MESSAGE_MAP()

    // Creates the button of the style beside the edit's current place.
    void CreateButton();
    static HICON LoadBrowseIcon();

    BOOL m_openDialog;
    CFileDialog* m_fileDialog;
    DWORD m_fileFlags;
    CString m_defaultExtension;
    CString m_fileName;
    CString m_filter;
    CString m_folderTitle;
    CXTBrowseBtn* m_button;
    DWORD m_browseStyle;
    UINT m_menuId;
    int m_subMenu;
    CWnd* m_dialogParent;
    int m_setUpCounter;
};
