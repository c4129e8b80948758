/*
 * Keeps a bitmap selected in a memory device context and copies it unscaled to the window at each
 * paint. The context is created once, by whichever of window creation and SetBitmap comes first.
 */
#include "StdStaticEx.h"

BEGIN_MESSAGE_MAP(CStdStaticEx, CStatic)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CStdStaticEx::CStdStaticEx() : m_initialBitmap(nullptr) {}

CStdStaticEx::~CStdStaticEx()
{
    // A bitmap should not be deleted while a context holds it, so the initial one is put back
    // before the members are destroyed.
    if (m_memDC.GetSafeHdc() && m_initialBitmap)
        ::SelectObject(m_memDC.GetSafeHdc(), m_initialBitmap);
}

BOOL CStdStaticEx::PreCreateWindow(CREATESTRUCT& cs)
{
    CreateMemDC();
    return CStatic::PreCreateWindow(cs);
}

int CStdStaticEx::OnCreate(LPCREATESTRUCT cs)
{
    if (CStatic::OnCreate(cs) == -1)
        return -1;
    CreateMemDC();
    return 0;
}

// Compatible with the control's window, or with the screen before the window exists.
void CStdStaticEx::CreateMemDC()
{
    if (m_memDC.GetSafeHdc())
        return;
    const HWND owner = GetSafeHwnd();
    HDC windowDC = ::GetDC(owner);
    m_memDC.Attach(::CreateCompatibleDC(windowDC));
    ::ReleaseDC(owner, windowDC);
    m_initialBitmap = ::GetCurrentObject(m_memDC.GetSafeHdc(), OBJ_BITMAP);
}

bool CStdStaticEx::SetBitmap(UINT id)
{
    CreateMemDC();
    if (m_memDC.GetSafeHdc() && m_initialBitmap)
        ::SelectObject(m_memDC.GetSafeHdc(), m_initialBitmap);
    // The old bitmap left the context just above and can be deleted; m_bitmap must be empty before
    // Attach.
    if (m_bitmap.GetSafeHandle())
        m_bitmap.DeleteObject();
    LPCTSTR name = MAKEINTRESOURCE(id);
    HBITMAP loaded = ::LoadBitmap(AfxFindResourceHandle(name, RT_BITMAP), name);
    if (!loaded)
        return false;
    m_bitmap.Attach(loaded);
    m_memDC.SelectObject(&m_bitmap);
    return true;
}

BOOL CStdStaticEx::OnEraseBkgnd(CDC*)
{
    // TRUE reports the background as erased, which avoids flicker before the picture is copied.
    return TRUE;
}

void CStdStaticEx::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &m_memDC, 0, 0, SRCCOPY);
}
