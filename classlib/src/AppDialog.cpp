#include "tolbak/AppDialog.h"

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
    delete this;
}

CMenu* CAppDialog::FindParentMenu(CMenu* popup)
{
    HMENU handle = popup->GetSafeHmenu();
    if ((HMENU)AfxGetThreadState()->m_hTrackingMenu == handle)
        return popup;
    if (!::GetMenu(m_hWnd))
        return NULL;
    CWnd* top = GetTopLevelParent();
    CMenu* menu = top ? top->GetMenu() : NULL;
    if (!menu)
        return NULL;
    const int count = (int)menu->GetMenuItemCount();
    for (int i = 0; i < count; ++i)
        if (::GetSubMenu(menu->m_hMenu, i) == handle)
            return menu;
    return NULL;
}

void CAppDialog::OnInitMenuPopup(CMenu* popup, UINT, BOOL systemMenu)
{
    Default();
    if (systemMenu)
        return;

    CCmdUI state;
    state.m_pMenu = popup;
    state.m_pParentMenu = FindParentMenu(popup);
    state.m_nIndexMax = popup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        state.m_nID = popup->GetMenuItemID(state.m_nIndex);
        if (state.m_nID == 0)
            continue;   // separator
        if (state.m_nID == (UINT)-1)
        {
            // A popup is updated under the command of its first item.
            state.m_pSubMenu = popup->GetSubMenu(state.m_nIndex);
            if (!state.m_pSubMenu)
                continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == (UINT)-1)
                continue;
            state.DoUpdate(this, FALSE);
        }
        else
        {
            state.m_pSubMenu = NULL;
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }

        // An update handler may have removed items: go on at the corrected position,
        // past the items of the command just updated.
        const UINT count = popup->GetMenuItemCount();
        if (count < state.m_nIndexMax)
        {
            state.m_nIndex -= (state.m_nIndexMax - count);
            while (state.m_nIndex < count && popup->GetMenuItemID(state.m_nIndex) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = count;
    }
}
