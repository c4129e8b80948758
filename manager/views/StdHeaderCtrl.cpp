/*
 * Paints one header item inside a saved device context state, clipped to the item. The caption's
 * rectangle is changed step by step, for the pressed state, the sort arrow, the margins and the
 * image, and the text is drawn only when some room is left. The arrow comes last, placed from the
 * item's right edge by the margin alone.
 */
#include "StdHeaderCtrl.h"

void CStdHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT draw)
{
    CDC* dc = CDC::FromHandle(draw->hDC);
    CRect item(draw->rcItem);
    CRect text(item);
    CWnd* list = GetParent();
    // A header without a parent counts as sortable. Under LVS_NOSORTHEADER the item shows neither
    // the pressed shift nor the arrow.
    const bool sortable = !list || !(list->GetStyle() & LVS_NOSORTHEADER);

    // The font, clip region and background mode set below are all undone by the RestoreDC at the
    // end.
    const int saved = dc->SaveDC();
    dc->FillSolidRect(item, xtAfxData.clr3DFace);
    dc->SetBkMode(TRANSPARENT);
    CRgn clip;
    clip.CreateRectRgnIndirect(item);
    dc->SelectClipRgn(&clip);

    char caption[256] = "";
    HDITEMA hd = {};
    hd.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
    hd.pszText = caption;
    hd.cchTextMax = 255;
    GetItem(draw->itemID, &hd);

    UINT format = DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE | DT_VCENTER;
    if (hd.fmt & HDF_CENTER)
        format |= DT_CENTER;
    else if (hd.fmt & HDF_RIGHT)
        format |= DT_RIGHT;

    if ((draw->itemState & ODS_SELECTED) && sortable) {
        text.left += 1;
        text.top += 2;
        text.right += 1;
    }
    const bool arrowHere = static_cast<int>(draw->itemID) == m_nSortCol && m_bSortArrow;
    if (arrowHere)
        text.right -= 3 * m_nMargin;
    // With a margin of 6, an unpressed item at 0..100 that shows the arrow keeps 6..76 for its
    // caption: 18 go to the arrow and 6 to each side.
    text.DeflateRect(m_nMargin, 0);

    IMAGEINFO info;
    if (m_pImageList && hd.iImage >= 0 && m_pImageList->GetImageInfo(hd.iImage, &info)) {
        const int width = info.rcImage.right - info.rcImage.left;
        const int height = info.rcImage.bottom - info.rcImage.top;
        m_pImageList->DrawIndirect(dc, hd.iImage, CPoint(item.left, item.bottom - height), CSize(width, height),
                                   CPoint(0, 0), ILD_NORMAL, SRCCOPY, CLR_NONE, CLR_DEFAULT);
        // The image starts at the item's edge, so the left side is set afresh, without the margin
        // or the pressed shift.
        text.left = item.left + width + 2;
    }
    if (!text.IsRectEmpty()) {
        CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
        if (font)
            dc->SelectObject(font);
        dc->DrawText(caption, -1, text, format);
    }
    if (arrowHere && sortable)
        DrawSortArrow(*dc, item);
    dc->RestoreDC(saved);
}

void CStdHeaderCtrl::DrawSortArrow(CDC& dc, const CRect& item)
{
    const int m = m_nMargin, r = item.right, b = item.bottom;
    CPen dark(PS_SOLID, 1, xtAfxData.clr3DShadow);
    CPen light(PS_SOLID, 1, xtAfxData.clr3DHilight);
    CPen* old = dc.SelectObject(&dark);
    if (m_bAscending) {
        // With a margin of 6 the tip lies at r - 12 and the base runs from r - 9 to r - 17. LineTo
        // leaves out its end point, hence the offsets of one pixel.
        dc.MoveTo(r - 2 * m, m - 1);
        dc.LineTo(r - 3 * m / 2, b - m);
        dc.LineTo(r - 5 * m / 2 - 2, b - m);
        dc.MoveTo(r - 5 * m / 2 - 1, b - m - 1);
        dc.SelectObject(&light);
        dc.LineTo(r - 2 * m, m - 2);
    } else {
        dc.MoveTo(r - 3 * m / 2, m - 1);
        dc.LineTo(r - 2 * m - 1, b - m + 1);
        dc.MoveTo(r - 2 * m - 1, b - m);
        dc.SelectObject(&light);
        dc.LineTo(r - 5 * m / 2 - 1, m - 1);
        dc.LineTo(r - 3 * m / 2, m - 1);
    }
    // The pens must be out of the device context before they are destroyed at the end of the
    // scope.
    dc.SelectObject(old);
}
