// The DCs that belong to a window: taken in the constructor, given back in the destructor.
#include "afx/gdi.h"
#if __has_include("afx/window.h")
#include "afx/window.h"
#endif

namespace {

#if __has_include("afx/window.h")
HWND WindowHandle(CWnd* window) { return window != NULL ? window->GetSafeHwnd() : NULL; }
#else
// No window class exists yet, so the only window there can be is none: the screen.
HWND WindowHandle(CWnd*) { return NULL; }
#endif

}  // namespace

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(WindowHandle(window))
{
    ZeroMemory(&m_ps, sizeof m_ps);
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hDC != NULL)
    {
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }
}

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(CWnd* window) : m_hWnd(WindowHandle(window)) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC()
{
    if (m_hDC != NULL)
        ::ReleaseDC(m_hWnd, Detach());
}

IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CWindowDC::CWindowDC(CWnd* window) : m_hWnd(WindowHandle(window)) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC()
{
    if (m_hDC != NULL)
        ::ReleaseDC(m_hWnd, Detach());
}
