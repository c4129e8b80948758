/*
 * Ties an edit control to a companion button and runs the chooser that belongs to the current
 * style. Creation and subclassing both lead to RequestSetUp, whose posted message comes back to
 * OnRestyle, where the button, the font and the dialog parent are set. From then on enabling and
 * showing the edit are passed on to the button, and OnBrowse runs the chooser and hands the focus
 * back to the edit.
 */
#include "StdBaseBrowseEdit.h"
#include "XTBrowseBtn.h"
#include <xt.h>

BEGIN_MESSAGE_MAP(CStdBaseBrowseEdit, CEdit)
ON_WM_CREATE()
ON_MESSAGE(WM_STD_RESTYLE, OnRestyle)
ON_WM_ENABLE()
ON_WM_SHOWWINDOW()
ON_WM_SYSCHAR()
END_MESSAGE_MAP()

CStdBaseBrowseEdit::CStdBaseBrowseEdit()
    : m_openDialog(TRUE), m_fileDialog(nullptr), m_fileFlags(OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY),
      m_button(nullptr), m_browseStyle(BrowseStyleFolder), m_menuId(0), m_subMenu(0), m_dialogParent(nullptr),
      m_setUpCounter(1)
{
    m_defaultExtension.LoadString(XT_IDS_DEFEXT);
    m_filter.LoadString(XT_IDS_FILTER);
    m_folderTitle.LoadString(XT_IDS_FOLDER_TITLE);
}

CStdBaseBrowseEdit::~CStdBaseBrowseEdit()
{
    // The button object belongs to the edit, so its window is destroyed before the object goes. A
    // dialog given to SetFileDialog is not deleted here and stays the caller's.
    if (m_button) {
        if (m_button->GetSafeHwnd())
            m_button->DestroyWindow();
        delete m_button;
    }
}

void CStdBaseBrowseEdit::SetBrowseStyle(DWORD style, UINT menuId, int subMenu)
{
    // Only stored here: the button is built from these values when the posted set-up arrives,
    // while OnBrowse reads the style anew on each call.
    m_browseStyle = style & kBrowseStyleMask;
    m_menuId = menuId;
    m_subMenu = subMenu;
}

void CStdBaseBrowseEdit::RequestSetUp()
{
    // Zero means that the set-up has run or was switched off before the window was created.
    // Otherwise each request takes a new number: a created window asks in PreSubclassWindow and
    // again in OnCreate, which posts 2 and then 3, and only the message carrying 3 still matches
    // the counter, so one button is made.
    if (m_setUpCounter == 0)
        return;
    ++m_setUpCounter;
    PostMessage(WM_STD_RESTYLE, 0, m_setUpCounter);
}

void CStdBaseBrowseEdit::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
    RequestSetUp();
}

int CStdBaseBrowseEdit::OnCreate(LPCREATESTRUCT create)
{
    if (CEdit::OnCreate(create) == -1)
        return -1;
    RequestSetUp();
    return 0;
}

HICON CStdBaseBrowseEdit::LoadBrowseIcon()
{
    CImageList images;
    if (!images.Create(XT_IDB_BROWSE_IMAGES, 11, 0, XT_IMAGE_MASK_COLOR))
        return NULL;
    return images.ExtractIcon(4);
}

void CStdBaseBrowseEdit::CreateButton()
{
    if (m_browseStyle == BrowseStyleNone)
        return;
    CRect rect;
    GetWindowRect(&rect);
    // GetWindowRect answers in screen coordinates; the button is placed in those of the parent's
    // client area.
    GetParent()->ScreenToClient(&rect);
    m_button = new CXTBrowseBtn(2);
    m_button->SetBrowseIcon(LoadBrowseIcon());
    if (!m_button->CreateBrowseButton(this, rect, m_browseStyle, IDC_STD_BROWSE_BUTTON, m_menuId, m_subMenu)) {
        delete m_button;
        // Back to null, since the other methods take a non-null pointer for a button that was
        // created.
        m_button = nullptr;
    }
}

LRESULT CStdBaseBrowseEdit::OnRestyle(WPARAM, LPARAM lParam)
{
    if (lParam != m_setUpCounter || m_setUpCounter == 0)
        return 0;
    m_setUpCounter = 0;
    CreateButton();
    SetFont(&xtAfxData.font);
    m_dialogParent = this;
    return 0;
}

void CStdBaseBrowseEdit::OnEnable(BOOL enable)
{
    CEdit::OnEnable(enable);
    // The button is a window of its own and does not follow the edit's state by itself.
    if (m_button && m_button->GetSafeHwnd())
        m_button->EnableWindow(enable);
}

void CStdBaseBrowseEdit::OnShowWindow(BOOL show, UINT status)
{
    CEdit::OnShowWindow(show, status);
    if (m_button && m_button->GetSafeHwnd())
        m_button->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CStdBaseBrowseEdit::OnBrowse()
{
    switch (m_browseStyle) {
    case BrowseStyleFolder:
        BrowseFolder();
        break;
    case BrowseStyleFile:
        BrowseFile();
        break;
    case BrowseStyleMenu:
        ShowPopupMenu();
        break;
    default:
        break;
    }
    // Done after a cancelled chooser too, so that typing replaces the whole text either way.
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
    SetFocus();
}

void CStdBaseBrowseEdit::BrowseFolder()
{
    CXTBrowseDialog dialog(GetParent());
    dialog.SetTitle(m_folderTitle);
    CString start;
    GetWindowText(start);
    // MAX_PATH (260) counts the closing null, so at most 259 characters of the text are taken as
    // the starting folder.
    dialog.SetSelPath(start.Left(MAX_PATH - 1));
    if (dialog.DoModal() == IDOK)
        SetWindowText(dialog.GetSelPath());
}

void CStdBaseBrowseEdit::BrowseFile()
{
    if (m_fileDialog) {
        if (m_fileDialog->DoModal() == IDOK)
            SetWindowText(m_fileDialog->GetPathName());
        return;
    }
    // The framework's dialog sets the structure to its real size on every build.
    CFileDialog dialog(m_openDialog, m_defaultExtension, m_fileName, m_fileFlags, m_filter, m_dialogParent);
    if (dialog.DoModal() == IDOK)
        SetWindowText(dialog.GetPathName());
}

void CStdBaseBrowseEdit::ShowPopupMenu()
{
    if (!m_button || !m_button->GetSafeHwnd())
        return;
    // Keeps the button drawn as pressed while the menu is open; TrackPopupMenuEx returns once it
    // is closed.
    m_button->SendMessage(BM_SETSTATE, TRUE);
    CMenu menu;
    if (menu.LoadMenu(m_menuId)) {
        if (CMenu* popup = menu.GetSubMenu(m_subMenu)) {
            CRect buttonRect;
            m_button->GetWindowRect(&buttonRect);
            // The menu opens at the button's top right corner, and the excluded rectangle keeps it
            // from covering the button where the screen forces it elsewhere. The chosen command
            // goes to the edit's parent.
            TPMPARAMS keepFree = {sizeof(keepFree), buttonRect};
            ::TrackPopupMenuEx(popup->GetSafeHmenu(), TPM_LEFTALIGN | TPM_VERTICAL, buttonRect.right, buttonRect.top,
                               GetParent()->GetSafeHwnd(), &keepFree);
        }
        menu.DestroyMenu();
    }
    m_button->SendMessage(BM_SETSTATE, FALSE);
}

BOOL CStdBaseBrowseEdit::PreTranslateMessage(MSG* msg)
{
    // The edit's own keys reach it directly: the dialog's key handling would take
    // Enter, Escape and Tab away from it.
    if (msg->hwnd == m_hWnd && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP)) {
        ::TranslateMessage(msg);
        ::DispatchMessage(msg);
        // The message has been dispatched above; TRUE keeps the message loop from dispatching it a
        // second time.
        return TRUE;
    }
    return CEdit::PreTranslateMessage(msg);
}
