/*
 * Creates modeless dialogs from a template resource, given by number or by name. The creation
 * overloads hand over to one another, from resource id to template name to loaded resource to
 * template in memory, where the framework builds the window. The object then lives as long as its
 * window and frees itself when that is destroyed.
 */
#include "tolbak/AppDialog.h"
#include <afx/frames.h>

IMPLEMENT_DYNAMIC(CAppDialog, CDialog)

BEGIN_MESSAGE_MAP(CAppDialog, CDialog)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CAppDialog::CAppDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent), m_bAutoMenuEnable(true) {}

BOOL CAppDialog::Create(UINT id)
{
    return Create(MAKEINTRESOURCEA(id), NULL);
}

BOOL CAppDialog::Create(LPCSTR templateName, CWnd* parent)
{
    m_lpszTemplateName = templateName;
    // A numeric template id doubles as the help id unless one is already set; a template name
    // leaves it unchanged.
    if (IS_INTRESOURCE(templateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD((ULONG_PTR)templateName);
    HINSTANCE instance = AfxFindResourceHandle(templateName, RT_DIALOG);
    HRSRC found = FindResourceA(instance, templateName, RT_DIALOG);
    HGLOBAL resource = found ? LoadResource(instance, found) : NULL;
    if (!resource)
        return FALSE;
    return CreateIndirect(resource, parent, instance);
}

BOOL CAppDialog::CreateIndirect(HGLOBAL resource, CWnd* parent, HINSTANCE instance)
{
    const DLGTEMPLATE* dialogTemplate = (const DLGTEMPLATE*)LockResource(resource);
    return dialogTemplate && CreateIndirect(dialogTemplate, parent, NULL, instance);
}

BOOL CAppDialog::CreateIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent, void* initData, HINSTANCE instance)
{
    m_lpDialogInit = initData;
    m_pParentWnd = parent;
    return CreateDlgIndirect(dialogTemplate, parent, instance);
}

BOOL CAppDialog::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.dwExStyle |= WS_EX_APPWINDOW;
    return CWnd::PreCreateWindow(cs);
}

void CAppDialog::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    // Objects must come from new, and nothing may use this one once its window is gone.
    delete this;
}

void CAppDialog::OnInitMenuPopup(CMenu* popup, UINT, BOOL systemMenu)
{
    Default();
    // The system menu gets only the default processing above.
    if (systemMenu || !popup)
        return;
    // The frame windows' own menu update: pop-ups follow their first item, items
    // without any handler are disabled below 0xF000.
    AfxUpdateMenuPopup(popup, this, m_bAutoMenuEnable);
}
