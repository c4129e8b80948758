// The DCs that belong to a window: taken in the constructor, given back in the destructor.
#include "afx/gdi.h"
#include "afx/window.h"

namespace {

// A null window stands for the whole screen.
HWND WindowHandle(CWnd* window) { return window != NULL ? window->GetSafeHwnd() : NULL; }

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
