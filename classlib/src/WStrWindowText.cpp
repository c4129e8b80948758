// The wide string's menu and window texts (the parts that need windows and menus).
#include "tolbak/WStr.h"
#include "tolbak/LibraryStartup.h"

int CWStr::_GetMenuString(CMenu* menu, UINT item, UINT flags)
{
    HMENU handle = menu ? menu->m_hMenu : NULL;
    if (TolbakIsNTPlatform())
    {
        // With no buffer the call returns the length without the terminator, hence length + 1
        // below.
        const int length = GetMenuStringW(handle, item, NULL, 0, flags);
        if (length <= 0)
        {
            Empty();
            return length;
        }
        unsigned short* buffer = GetBuffer(length);
        const int result = GetMenuStringW(handle, item, (LPWSTR)buffer, length + 1, flags);
        ReleaseBuffer(result > 0 ? result : 0);
        return result;
    }
    // This path holds at most 255 characters and cuts longer text; the zeroed buffer leaves an
    // empty string if the call fails.
    char text[256] = {};
    GetMenuStringA(handle, item, text, sizeof text, flags);
    SetRes(text);
    return 1;
}

int CWStr::_GetWindowTextLength(CWnd* window)
{
    return GetWindowTextLengthW(window ? window->GetSafeHwnd() : NULL);
}

int CWStr::_GetWindowText(CWnd* window)
{
    const int length = _GetWindowTextLength(window);
    if (length <= 0)
    {
        Empty();
        return 0;
    }
    unsigned short* buffer = GetBuffer(length);
    // A null window has length 0 and has already returned, so window can be dereferenced here. The
    // copied text may be shorter than the length reported before, so ReleaseBuffer gets the actual
    // count.
    const int result = GetWindowTextW(window->GetSafeHwnd(), (LPWSTR)buffer, length + 1);
    ReleaseBuffer(result > 0 ? result : 0);
    return result;
}

void CWStr::_SetWindowText(CWnd* window) const
{
    SetWindowTextW(window ? window->GetSafeHwnd() : NULL, (LPCWSTR)m_pchData);
}
