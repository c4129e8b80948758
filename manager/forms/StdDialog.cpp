/*
 * Joins an MFC dialog to the form interface by passing window messages on to it. Commands go to
 * the form first and stop there when handled, while notifications go to both sides. The end of
 * initialisation is posted rather than called, so OnFormReady runs only after OnInitDialog has
 * returned.
 */
#include "StdDialog.h"
#include "FormMessages.h"

namespace {
const UINT kProgramIcon = 118;
}

IMPLEMENT_DYNAMIC(CStdDialog, CDialog)

BEGIN_MESSAGE_MAP(CStdDialog, CDialog)
    ON_MESSAGE(WM_LANGUAGE_CHANGED, OnLanguageChanged)
    ON_MESSAGE(WM_STDFORM_AFTER_INITIAL_UPDATE, OnAfterInitialUpdate)
END_MESSAGE_MAP()

CStdDialog::CStdDialog(UINT templateId, CTavrelDoc* document, CWnd* parent)
    : CDialog(templateId, parent), m_document(document)
{
}

CStdDialog::~CStdDialog() {}

BOOL CStdDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Searches the loaded resource modules, so the icon need not be in the executable itself.
    HINSTANCE resources = AfxFindResourceHandle(MAKEINTRESOURCE(kProgramIcon), RT_GROUP_ICON);
    if (HICON small = static_cast<HICON>(::LoadImage(resources, MAKEINTRESOURCE(kProgramIcon), IMAGE_ICON, 16, 16, 0)))
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    if (HICON big = static_cast<HICON>(::LoadImage(resources, MAKEINTRESOURCE(kProgramIcon), IMAGE_ICON, 32, 32, 0)))
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    // Handled once the derived dialog's initialisation has added its records.
    PostMessage(WM_STDFORM_AFTER_INITIAL_UPDATE, 0, 0);
    return TRUE;
}

BOOL CStdDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A command handled here never reaches CDialog, nor the handlers in its message map.
    if (OnControlCommand(wParam, lParam))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CStdDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The form's own return value is not used; CDialog's decides whether the notification counts
    // as handled.
    CStdFormInterface::OnNotify(wParam, reinterpret_cast<NMHDR*>(lParam), result);
    return CDialog::OnNotify(wParam, lParam, result);
}

LRESULT CStdDialog::OnLanguageChanged(WPARAM wParam, LPARAM lParam)
{
    OnFormMessage(wParam, lParam);
    return 0;
}

LRESULT CStdDialog::OnAfterInitialUpdate(WPARAM wParam, LPARAM lParam)
{
    OnFormReady(wParam, lParam);
    return 1;
}
