// CTrayIcon: the server's icon in the notification area. It shows the link state
// (the icon and tip of a resource id) and offers the tray menu: a right click shows
// it with Properties as its default item, a double click runs Properties at once.
// Used on the user-interface thread only.
#pragma once
#include <afx.h>
#include <shellapi.h>

class CTrayIcon : public CCmdTarget {
    DECLARE_DYNAMIC(CTrayIcon)
public:
    enum { TipMax = 63 };

    explicit CTrayIcon(UINT iconId);
    ~CTrayIcon() override;  // removes the icon

    void SetNotificationWnd(CWnd* window, UINT callbackMessage);
    // Shows the icon and tip of resourceId (0 removes the icon). FALSE when the
    // shell refused; the record then holds no icon.
    BOOL SetIcon(UINT resourceId);
    // Handles a mouse message of the icon; 1 when handled, else 0.
    LRESULT OnTrayNotification(WPARAM iconId, LPARAM mouseMessage);

    // The tray menu (from the language database, else the menu resource) and its
    // first pop-up, whose first item is the default. NULL when it cannot be made;
    // the caller destroys the returned menu.
    HMENU LoadTrayMenu(HMENU& popup) const;

    // The state last asked for (0: none), also when the shell refused it.
    UINT GetResourceId() const { return m_resourceId; }
    BOOL IsShown() const { return m_data.hIcon != NULL; }
    CString GetTip() const { return CString(m_data.szTip); }

private:
    void ReleaseIcon();

    NOTIFYICONDATAA m_data;
    UINT m_resourceId;
};
