// A modeless dialog base that shows in the task bar, deletes itself when its window
// is gone, and updates the enabled and check state of its own menu items through
// command-update handlers, as a frame window does.
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CAppDialog : public CDialog
{
    DECLARE_DYNAMIC(CAppDialog)
public:
    CAppDialog(UINT templateId, CWnd* parent = NULL);

    BOOL Create(UINT id);

    // Items below 0xF000 without any handler are disabled during the menu update.
    bool m_bAutoMenuEnable;

protected:
    BOOL Create(LPCSTR templateName, CWnd* parent) override;
    BOOL CreateIndirect(HGLOBAL resource, CWnd* parent, HINSTANCE instance);
    BOOL CreateIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent, void* initData, HINSTANCE instance);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);
    DECLARE_MESSAGE_MAP()
};
