/*
 * Forwards a bar's messages to the layout under its current number, and lets the framework handle,
 * the painting included, whatever the layout declines.
 */
#include "SplitBarWnd.h"
#include "SplitLayout.h"

BEGIN_MESSAGE_MAP(CSplitBarWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

bool CSplitBarWnd::Create(CWnd* host, UINT id)
{
    // No class cursor: the layout sets the sizing cursor as the mouse moves.
    static const CString cls = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    // Starts with an empty rectangle; the layout's next RecalcLayout gives the bar its place.
    return CWnd::Create(cls, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), host, id) != FALSE;
}

LRESULT CSplitBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_owner && m_owner->OnBarMessage(m_number, message, wParam, lParam, &result))
        return result;
    return CWnd::WindowProc(message, wParam, lParam);
}

void CSplitBarWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
}
