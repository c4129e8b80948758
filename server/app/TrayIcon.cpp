/*
 * Keeps one notification-area icon in step with the state asked for, and turns its mouse messages
 * into menu commands for the window. The shell record m_data is the shared state: its icon handle
 * tells whether the icon is shown, its id also names the tray menu. SetNotificationWnd has to come
 * before SetIcon, which asks for mouse messages only if a window and a message are set.
 */
#include "TrayIcon.h"
#include "BrenloApp.h"

IMPLEMENT_DYNAMIC(CTrayIcon, CCmdTarget)

CTrayIcon::CTrayIcon(UINT iconId) : m_resourceId(0)
{
    memset(&m_data, 0, sizeof m_data);
    // The first version of the record: every shell understands it.
    m_data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    m_data.uID = iconId;
}

CTrayIcon::~CTrayIcon()
{
    SetIcon(0);
}

void CTrayIcon::SetNotificationWnd(CWnd* window, UINT callbackMessage)
{
    m_data.hWnd = window ? window->GetSafeHwnd() : NULL;
    m_data.uCallbackMessage = callbackMessage;
}

void CTrayIcon::ReleaseIcon()
{
    if (m_data.hIcon)
        DestroyIcon(m_data.hIcon);
    m_data.hIcon = NULL;
    m_resourceId = 0;
}

BOOL CTrayIcon::SetIcon(UINT resourceId)
{
    if (resourceId == 0) {
        if (!m_data.hIcon)
            return TRUE;
        m_data.uFlags = 0;
        BOOL removed = Shell_NotifyIconA(NIM_DELETE, &m_data);
        // The handle is released even if the shell refused the removal, so a later SetIcon adds
        // the icon anew.
        ReleaseIcon();
        return removed;
    }
    CString tip;
    if (CBrenloApp* app = GetBrenloApp())
        tip = app->GetText(resourceId);
    // The length includes the terminator: at most 63 characters are copied, which fills the
    // 64-byte tip of this record version.
    lstrcpynA(m_data.szTip, tip, TipMax + 1);
    HICON icon = static_cast<HICON>(LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(resourceId), IMAGE_ICON,
                                               16, 16, LR_DEFAULTCOLOR));
    // Decided before the new handle overwrites the old one: no handle yet means add, otherwise
    // modify.
    bool adding = m_data.hIcon == NULL;
    HICON previous = m_data.hIcon;
    m_data.hIcon = icon;
    m_data.uFlags = NIF_ICON;
    if (m_data.szTip[0])
        m_data.uFlags |= NIF_TIP;
    if (m_data.uCallbackMessage && m_data.hWnd)
        m_data.uFlags |= NIF_MESSAGE;
    BOOL shown = icon != NULL && Shell_NotifyIconA(adding ? NIM_ADD : NIM_MODIFY, &m_data);
    // Destroyed only after the shell call, since until then the old icon is the one on show.
    if (previous)
        DestroyIcon(previous);
    if (!shown)
        ReleaseIcon();  // the next call adds it again
    // Set after ReleaseIcon, which clears it, so that the state asked for is remembered even when
    // the shell refused.
    m_resourceId = resourceId;
    return shown;
}

HMENU CTrayIcon::LoadTrayMenu(HMENU& popup) const
{
    popup = NULL;
    CBrenloApp* app = GetBrenloApp();
    CLdbh* language = app ? app->GetLanguage() : nullptr;
    HMENU menu = language ? language->BuildMenu(m_data.uID, nullptr, LDBH_MENU_BAR_KEY)
                          : ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_data.uID));
    if (!menu)
        return NULL;
    // The pop-up belongs to the loaded menu and is destroyed with it, so only the outer menu is
    // returned for destruction.
    popup = GetSubMenu(menu, 0);
    if (!popup) {
        DestroyMenu(menu);
        return NULL;
    }
    SetMenuDefaultItem(popup, 0, TRUE);
    return menu;
}

LRESULT CTrayIcon::OnTrayNotification(WPARAM iconId, LPARAM mouseMessage)
{
    if (iconId != m_data.uID || (mouseMessage != WM_RBUTTONUP && mouseMessage != WM_LBUTTONDBLCLK))
        return 0;
    HMENU popup = NULL;
    HMENU menu = LoadTrayMenu(popup);
    if (!menu)
        return 0;
    HWND window = m_data.hWnd;
    if (mouseMessage == WM_RBUTTONUP) {
        POINT at;
        GetCursorPos(&at);
        // The menu closes when the user clicks elsewhere only while its window is
        // in the foreground; the empty message afterwards lets it close at once.
        SetForegroundWindow(window);
        // The chosen command is not returned here but reaches the window as WM_COMMAND.
        TrackPopupMenu(popup, TPM_LEFTBUTTON, at.x, at.y, 0, window, NULL);
        PostMessage(window, WM_NULL, 0, 0);
    } else {
        // The command id is read while the menu exists. SendMessage returns only once the command
        // has run, so the menu is destroyed first rather than held all that time.
        UINT command = GetMenuItemID(popup, 0);
        DestroyMenu(menu);
        menu = NULL;
        SendMessage(window, WM_COMMAND, command, 0);
    }
    if (menu)
        DestroyMenu(menu);
    return 1;
}
