/*
 * Paints the view as a plain button-coloured area with its caption greyed and centred on one line,
 * then puts the device context's previous font back.
 */
#include "ScreenPlaceholderView.h"

IMPLEMENT_DYNCREATE(CScreenPlaceholderView, CView)

void CScreenPlaceholderView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    dc->DrawText(m_caption, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(dc->GetSafeHdc(), old);
}
