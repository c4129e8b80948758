#include "ProbeView.h"
#include "ViewMessages.h"

IMPLEMENT_DYNCREATE(CProbeView, CView)

std::vector<std::string> CProbeView::s_log;

BEGIN_MESSAGE_MAP(CProbeView, CView)
    ON_MESSAGE(WM_PANE_FOCUS_ENTER, OnPaneFocusEnter)
END_MESSAGE_MAP()

void CProbeView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    dc->SetTextColor(RGB(0, 0, 0));
    dc->TextOut(6, 4, m_name.c_str());
    if (::GetFocus() == m_hWnd)
        dc->DrawFocusRect(CRect(2, 2, client.right - 2, client.bottom - 2));
}

LRESULT CProbeView::OnPaneFocusEnter(WPARAM flags, LPARAM)
{
    if ((flags & PANE_FOCUS_CTRL_TAB) && GetParent())
        return GetParent()->SendMessage(WM_PANE_FOCUS_LEAVE, flags, reinterpret_cast<LPARAM>(this));
    return 1;
}
