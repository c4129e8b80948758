// Window classes: AfxRegisterWndClass names a class by its attributes, so the
// same attributes always give the same (already registered) class.
#include "afx/window.h"
#include "afx/app.h"
#include <stdio.h>

BOOL AfxRegisterClass(WNDCLASS* lpWndClass)
{
    WNDCLASSA wndcls;
    if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &wndcls))
        return TRUE;
    if (::RegisterClassA(lpWndClass))
        return TRUE;
    // Another thread may have registered it in between.
    return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    LPSTR lpszName = AfxGetThreadState()->m_szTempClassName;
    HINSTANCE hInst = AfxGetInstanceHandle();
    if (hCursor == NULL && hbrBackground == NULL && hIcon == NULL)
        snprintf(lpszName, sizeof AfxGetThreadState()->m_szTempClassName, "Afx:%p:%x", (void*)hInst, nClassStyle);
    else
        snprintf(lpszName, sizeof AfxGetThreadState()->m_szTempClassName, "Afx:%p:%x:%p:%p:%p", (void*)hInst,
                 nClassStyle, (void*)hCursor, (void*)hbrBackground, (void*)hIcon);

    WNDCLASSA wndcls;
    ZeroMemory(&wndcls, sizeof wndcls);
    wndcls.style = nClassStyle;
    wndcls.lpfnWndProc = ::DefWindowProcA;
    wndcls.hInstance = hInst;
    wndcls.hIcon = hIcon;
    wndcls.hCursor = hCursor;
    wndcls.hbrBackground = hbrBackground;
    wndcls.lpszClassName = lpszName;
    if (!AfxRegisterClass(&wndcls))
        return NULL;
    return lpszName;
}
