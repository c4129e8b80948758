// Painting of a list row cell by cell, the geometry of cell parts and of the values in
// a cell (which the hit tests reuse), and the drop-down button of combo-edited cells.
#include "StdListCtrlInterface.h"
#include "ListGeometry.h"
#include "StdFormInterfaceControl.h"
#include <algorithm>

namespace {

bool ImageSize(CImageList* images, int index, CSize& size)
{
    IMAGEINFO info;
    if (!images || index < 0 || !images->GetSafeHandle() || !images->GetImageInfo(index, &info))
        return false;
    size = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    return true;
}

}  // namespace

// --- Geometry -------------------------------------------------------------------------

bool CStdListCtrlInterface::GetCellPartRect(CDC* dc, CRect* out, int item, int column, int part)
{
    CListCtrl* list = GetListWnd();
    if (!list || !list->GetSafeHwnd())
        return false;
    CRect row;
    if (!list->GetItemRect(item, &row, LVIR_BOUNDS))
        return false;
    int x0 = row.left;
    const int count = GetColumnCount();
    for (int i = 0; i < count; ++i) {
        const int w = list->GetColumnWidth(i);
        int x = x0;
        CColumn* col = GetDisplayColumn(i);
        if (i == column && col && col->m_drawKind == DrawKindBar && part == PartBar) {
            out->SetRect(x0 + static_cast<int>(w * GetCellBarStart(item, i)), row.top + 1,
                         x0 + static_cast<int>(w * GetCellBarEnd(item, i)), row.bottom - 1);
            return true;
        }
        CSize size;
        if (col && col->m_checkImages && ImageSize(col->m_checkImages, GetCellCheckState(item, i), size)) {
            if (i == column && part == PartCheck) {
                out->SetRect(x, row.bottom - size.cy, x + size.cx, row.bottom);
                return true;
            }
            x += size.cx;
        }
        if (col && col->m_images && ImageSize(col->m_images, GetCellImage(item, i), size)) {
            if (i == column && part == PartImage) {
                out->SetRect(x, row.bottom - size.cy, x + size.cx, row.bottom);
                return true;
            }
            x += size.cx;
        }
        if (i == column) {
            switch (part) {
            case PartText: {
                CString text;
                GetItemText(text, item, i);
                const CSize extent = dc ? dc->GetTextExtent(text) : CSize(0, 0);
                out->SetRect(x + 2, row.top, x + 2 + extent.cx, row.bottom);
                return true;
            }
            case PartValueArea:
                out->SetRect(x, row.top, x0 + w, row.bottom);
                return true;
            case PartCell:
                out->SetRect(x0, row.top, x0 + w, row.bottom);
                return true;
            default:
                return false;
            }
        }
        x0 += w;
    }
    return false;
}

bool CStdListCtrlInterface::GetValuePartRect(CDC* dc, CRect* out, int item, int column, int value, int part, bool whole)
{
    CColumn* col = GetDisplayColumn(column);
    if (!col || value < 0)
        return false;
    if (col->m_drawKind == DrawKindValueBar && part == PartBar) {
        CRect slot;
        if (!GetValuePartRect(dc, &slot, item, column, value, PartValueSlot, true))
            return false;
        if (whole) {
            *out = slot;
            return true;
        }
        *out = ListGeometry::Bar(slot, GetBarStart(item, column, value), GetBarEnd(item, column, value));
        return true;
    }
    CRect cell;
    if (!GetCellPartRect(dc, &cell, item, column, PartCell))
        return false;
    const int n = GetValueCount(item, column);
    if (col->m_drawKind == DrawKindValueBar && part == PartValueSlot) {
        if (n <= 0)
            return false;
        *out = ListGeometry::ValueSlot(cell, value, n);
        return true;
    }
    if (part != PartImage && part != PartText)
        return false;
    int x = cell.left;
    for (int k = 0; k <= value; ++k) {
        CSize size;
        const int image = col->m_images ? GetValueImage(item, column, k) : -1;
        CRect imageRect;
        const bool hasImage = ImageSize(col->m_images, image, size);
        if (hasImage) {
            imageRect.SetRect(x, cell.bottom - size.cy, x + size.cx, cell.bottom);
            x += size.cx;
        }
        CString text;
        GetValueText(text, item, column, k);
        const CSize extent = dc ? dc->GetTextExtent(text) : CSize(0, 0);
        if (k == value) {
            if (part == PartImage) {
                if (!hasImage)
                    return false;
                *out = imageRect;
                return true;
            }
            out->SetRect(x, cell.top, x + extent.cx, cell.bottom);
            return true;
        }
        x += extent.cx;
    }
    return false;
}

int CStdListCtrlInterface::GetValueListWidth(CDC* dc, int item, int column)
{
    CColumn* col = GetDisplayColumn(column);
    const int w = col ? col->m_width : 0;
    const int n = GetValueCount(item, column);
    CRect cell;
    if (!col || n <= 0 || !GetCellPartRect(dc, &cell, item, column, PartCell) || col->m_drawKind == DrawKindBar ||
        col->m_drawKind == DrawKindValueBar)
        return w;
    CRect first, last;
    if (!GetValuePartRect(dc, &first, item, column, 0, PartImage, false) &&
        !GetValuePartRect(dc, &first, item, column, 0, PartText, false))
        return w;
    if (!GetValuePartRect(dc, &last, item, column, n - 1, PartText, false) &&
        !GetValuePartRect(dc, &last, item, column, n - 1, PartImage, false))
        return w;
    return std::max(w, static_cast<int>(last.right - first.left));
}

int CStdListCtrlInterface::GetCellFitWidth(int item, int column)
{
    CListCtrl* list = GetListWnd();
    CColumn* col = GetDisplayColumn(column);
    if (!list || !list->GetSafeHwnd() || !col)
        return 0;
    const int width = list->GetColumnWidth(column);
    CClientDC dc(list);
    CFont* old = dc.SelectObject(list->GetFont());
    int fit = width;
    CRect cell, text;
    if (col->m_drawKind == DrawKindValueList)
        fit = GetValueListWidth(&dc, item, column);
    else if (GetCellPartRect(&dc, &cell, item, column, PartCell)) {
        if (col->m_drawKind == DrawKindBar || col->m_drawKind == DrawKindValueBar)
            fit = width;
        else if (GetCellPartRect(&dc, &text, item, column, PartText))
            fit = text.right - cell.left;
        else
            fit = cell.Width();
    }
    dc.SelectObject(old);
    return fit;
}

int CStdListCtrlInterface::GetColumnFitWidth(int column)
{
    int widest = 0;
    const int count = GetControlItemCount();
    for (int item = 0; item < count; ++item)
        widest = std::max(widest, GetCellFitWidth(item, column));
    return widest;
}

// --- Painting -------------------------------------------------------------------------------

void CStdListCtrlInterface::DrawItem(LPDRAWITEMSTRUCT draw)
{
    CListCtrl* list = GetListWnd();
    if (!list)
        return;
    const int item = static_cast<int>(draw->itemID);
    const bool focused = ::GetFocus() == list->GetSafeHwnd();
    const bool selected = (list->GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    CDC dc;
    dc.Attach(draw->hDC);
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_3DLIGHT));
    CPen* oldPen = dc.SelectObject(&pen);
    CRect row(draw->rcItem);
    if (m_bRowSelection && selected)
        dc.FillSolidRect(row, GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_3DLIGHT));
    const int ellipsisWidth = dc.GetTextExtent("...").cx;
    CRect client;
    list->GetClientRect(&client);
    int left = row.left;
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int width = list->GetColumnWidth(column);
        if (left > client.right)
            break;
        if (left + width >= client.left)
            DrawCell(dc, item, column, CRect(left, row.top, left + width, row.bottom), focused, selected,
                     ellipsisWidth);
        left += width;
    }
    int hotItem = -1, hotColumn = -1, hotPart = 0;
    GetHotCell(&hotItem, &hotColumn, &hotPart);
    if (hotPart == PartValueArea && hotItem >= 0 && std::abs(hotItem - item) <= 1)
        DrawHoverFrame(dc, hotItem, hotColumn);
    dc.SelectObject(oldPen);
    dc.Detach();
}

// The cell under the cursor, tested once for all rows of a paint: the rows of one
// paint share the cursor and the scroll position.
void CStdListCtrlInterface::GetHotCell(int* item, int* column, int* part)
{
    CListCtrl* list = GetListWnd();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    list->ScreenToClient(&cursor);
    const int top = list->GetTopIndex();
    if (cursor != m_hotCursor || top != m_hotTop) {
        m_hotCursor = cursor;
        m_hotTop = top;
        CRect client;
        list->GetClientRect(&client);
        m_hotCell[0] = m_hotCell[1] = -1;
        m_hotCell[2] = PartNone;
        if (client.PtInRect(cursor))
            HitTest(cursor.x, cursor.y, &m_hotCell[0], &m_hotCell[1], &m_hotCell[2]);
    }
    *item = m_hotCell[0];
    *column = m_hotCell[1];
    *part = m_hotCell[2];
}

void CStdListCtrlInterface::DrawCell(CDC& dc, int item, int column, const CRect& cell, bool focused, bool selected,
                                     int ellipsisWidth)
{
    CColumn* col = GetDisplayColumn(column);
    if (!col)
        return;
    const int L = cell.left, R = cell.right, E = R - ellipsisWidth;
    COLORREF textColour = GetSysColor(COLOR_WINDOWTEXT);
    const bool marked = IsCellMarked(item, column);
    if (m_bRowSelection) {
        if (selected && focused) {
            textColour = GetSysColor(COLOR_HIGHLIGHTTEXT);
            dc.FillSolidRect(cell, GetSysColor(COLOR_HIGHLIGHT));
        } else if (selected) {
            dc.FillSolidRect(cell, GetSysColor(COLOR_3DLIGHT));
        }
    } else if (marked && (col->m_drawKind == DrawKindText || col->m_drawKind == DrawKindPerValue ||
                          col->m_drawKind == DrawKindCheckMatrix)) {
        if (focused) {
            textColour = GetSysColor(COLOR_HIGHLIGHTTEXT);
            dc.FillSolidRect(cell, GetSysColor(COLOR_HIGHLIGHT));
        } else {
            dc.FillSolidRect(cell, GetSysColor(COLOR_3DLIGHT));
        }
    }
    if (col->m_drawKind == DrawKindBar) {
        CRect bar;
        if (GetCellPartRect(&dc, &bar, item, column, PartBar))
            dc.FillSolidRect(bar, static_cast<COLORREF>(GetCellBarMarker(item, column)));
        return;
    }
    if (col->m_drawKind == DrawKindValueList || col->m_drawKind == DrawKindValueBar) {
        DrawValueCell(dc, item, column, cell, focused, ellipsisWidth);
        return;
    }
    CString text;
    GetItemText(text, item, column);
    const bool truncated = dc.GetTextExtent(text).cx + 2 > cell.Width();
    const bool markImages = marked || (m_bRowSelection && selected);
    int last = L;
    const struct {
        int part;
        CImageList* images;
        int index;
    } images[2] = {{PartCheck, col->m_checkImages, col->m_checkImages ? GetCellCheckState(item, column) : -1},
                   {PartImage, col->m_images, col->m_images ? GetCellImage(item, column) : -1}};
    const CRgn* noClip = nullptr;
    (void)noClip;
    for (const auto& image : images) {
        CRect rect;
        if (!image.images || image.index < 0 || !GetCellPartRect(&dc, &rect, item, column, image.part))
            continue;
        bool ellipsis = false;
        if (truncated && rect.right > E) {
            rect.right = E;
            ellipsis = true;
        }
        if (rect.right > last) {
            if (markImages)
                dc.FillRect(CRect(rect.left, cell.top, rect.right, cell.bottom), &m_brMarkedImage);
            image.images->DrawIndirect(&dc, image.index, rect.TopLeft(), rect.Size(), CPoint(0, 0), ILD_NORMAL,
                                       SRCCOPY, CLR_NONE, CLR_DEFAULT);
            last = rect.right;
        }
        if (ellipsis) {
            dc.SetTextColor(textColour);
            dc.SetBkMode(TRANSPARENT);
            dc.DrawText("...", CRect(E, rect.top, R, rect.bottom), DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
            return;
        }
    }
    CRect textRect;
    if (GetCellPartRect(&dc, &textRect, item, column, PartText)) {
        if (textRect.left >= R)
            return;
        bool ellipsis = false;
        if (truncated && textRect.right > E) {
            textRect.right = E;
            ellipsis = true;
        }
        if (textRect.right > last) {
            dc.SetTextColor(textColour);
            dc.SetBkMode(TRANSPARENT);
            dc.DrawText(text, textRect, DT_NOPREFIX | DT_BOTTOM | DT_SINGLELINE);
        }
        if (ellipsis) {
            dc.DrawText("...", CRect(E, textRect.top, R, textRect.bottom), DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
            return;
        }
    }
    CRect area;
    CStdFormInterfaceControl* control = GetColumnControl(item, column);
    if (control && control->IsKind(CStdFormInterfaceControl::EKindComboBox) &&
        GetCellPartRect(&dc, &area, item, column, PartValueArea)) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        GetListWnd()->ScreenToClient(&cursor);
        DrawComboButton(&dc, area, area.PtInRect(cursor) != FALSE);
    }
}

void CStdListCtrlInterface::DrawValueCell(CDC& dc, int item, int column, const CRect& cell, bool focused,
                                          int ellipsisWidth)
{
    CColumn* col = GetDisplayColumn(column);
    const int n = GetValueCount(item, column);
    const int E = cell.right - ellipsisWidth;
    CStdFormInterfaceControl* control = GetColumnControl(item, column);
    const bool combo = control && control->IsKind(CStdFormInterfaceControl::EKindComboBox);
    for (int k = 0; k < n; ++k) {
        COLORREF textColour = GetSysColor(COLOR_WINDOWTEXT);
        CRect slot;
        const bool inRanges = !m_bRowSelection && IsCellInRanges(item, column, k);
        if (!m_bRowSelection && GetValuePartRect(&dc, &slot, item, column, k, PartValueSlot, true) && inRanges) {
            if (focused) {
                dc.FillSolidRect(slot, combo ? m_clrComboSelected : GetSysColor(COLOR_HIGHLIGHT));
                if (!combo)
                    textColour = GetSysColor(COLOR_HIGHLIGHTTEXT);
            } else {
                dc.FillSolidRect(slot, GetSysColor(COLOR_3DLIGHT));
            }
        }
        if (col->m_drawKind == DrawKindValueBar) {
            CRect bar;
            const int marker = GetBarMarker(item, column, k);
            if (GetValuePartRect(&dc, &bar, item, column, k, PartBar, false) && (marker & 0xFF000000) == 0)
                dc.FillSolidRect(bar, static_cast<COLORREF>(marker));
            continue;
        }
        CRect image;
        if (col->m_images && GetValuePartRect(&dc, &image, item, column, k, PartImage, false)) {
            bool ellipsis = image.right > E && image.right > cell.right;
            if (ellipsis)
                image.right = E;
            if (inRanges)
                dc.FillRect(image, &m_brMarkedImage);
            col->m_images->DrawIndirect(&dc, GetValueImage(item, column, k), image.TopLeft(), image.Size(),
                                        CPoint(0, 0), ILD_NORMAL, SRCCOPY, CLR_NONE, CLR_DEFAULT);
            if (ellipsis) {
                dc.DrawText("...", CRect(E, image.top, cell.right, image.bottom), DT_BOTTOM | DT_SINGLELINE);
                return;
            }
        }
        CRect text;
        if (GetValuePartRect(&dc, &text, item, column, k, PartText, false)) {
            CString value;
            GetValueText(value, item, column, k);
            const bool ellipsis = text.right > cell.right;
            if (ellipsis)
                text.right = E;
            dc.SetTextColor(textColour);
            dc.SetBkMode(TRANSPARENT);
            dc.DrawText(value, text, DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
            if (ellipsis) {
                dc.DrawText("...", CRect(E, text.top, cell.right, text.bottom), DT_BOTTOM | DT_SINGLELINE);
                return;
            }
        }
    }
}

void CStdListCtrlInterface::DrawHoverFrame(CDC& dc, int hotItem, int hotColumn)
{
    CRect hot;
    if (!GetCellPartRect(&dc, &hot, hotItem, hotColumn, PartValueArea))
        return;
    const COLORREF light = GetSysColor(COLOR_3DLIGHT);
    dc.Draw3dRect(hot, light, light);
    CRect next;
    for (int item : {hotItem - 1, hotItem + 1})
        if (item >= 0 && GetCellPartRect(&dc, &next, item, hotColumn, PartValueArea)) {
            dc.MoveTo(next.left, next.top);
            dc.LineTo(next.left, next.bottom);
            dc.MoveTo(next.right - 1, next.top);
            dc.LineTo(next.right - 1, next.bottom);
        }
    const int middle = (hot.left + hot.right) / 2;
    (void)middle;
    if (GetCellPartRect(&dc, &next, hotItem, hotColumn - 1, PartValueArea)) {
        const int from = (next.left + next.right) / 2;
        dc.MoveTo(from, next.top);
        dc.LineTo(next.right, next.top);
        dc.MoveTo(from, next.bottom - 1);
        dc.LineTo(next.right, next.bottom - 1);
    }
    if (GetCellPartRect(&dc, &next, hotItem, hotColumn + 1, PartValueArea)) {
        const int to = (next.left + next.right) / 2;
        dc.MoveTo(next.left, next.top);
        dc.LineTo(to, next.top);
        dc.MoveTo(next.left, next.bottom - 1);
        dc.LineTo(to, next.bottom - 1);
    }
}

void CStdListCtrlInterface::DrawComboButton(CDC* dc, const CRect& rect, bool hot)
{
    CRect frame(rect);
    dc->Draw3dRect(frame, xtAfxData.clr3DFace, xtAfxData.clr3DFace);
    frame.DeflateRect(1, 1);
    const COLORREF frameColour = hot ? xtAfxData.clrFrameHot : xtAfxData.clrFrameNormal;
    dc->Draw3dRect(frame, frameColour, frameColour);
    CRect button(frame.right - (xtAfxData.cxComboDropButton + 2), frame.top, frame.right, frame.bottom);
    dc->Draw3dRect(button, frameColour, frameColour);
    button.DeflateRect(1, 1);
    const COLORREF fill = hot ? xtAfxData.clrFillHot : xtAfxData.clr3DFace;
    dc->FillSolidRect(button, fill);
    DrawDropArrow(dc, button);
}

void CStdListCtrlInterface::DrawDropArrow(CDC* dc, const CRect& button)
{
    if (!m_dcArrow.GetSafeHdc())
        return;
    const COLORREF oldText = dc->SetTextColor(xtAfxData.clrArrow);
    const COLORREF oldBack = dc->GetBkColor();
    // The arrow's zero bits take the text colour, its one bits the fill behind them.
    COLORREF fill = dc->GetPixel(button.left + 1, button.top + 1);
    dc->SetBkColor(fill == CLR_INVALID ? xtAfxData.clr3DFace : fill);
    dc->BitBlt((button.left + button.right - 3) / 2, (button.top + button.bottom - 1) / 2, 5, 3, &m_dcArrow, 1, 0,
               SRCCOPY);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

void CStdListCtrlInterface::RedrawItems(int first, int last)
{
    CListCtrl* list = GetListWnd();
    if (!list || !list->GetSafeHwnd())
        return;
    first = std::max(first, 0);
    last = std::min(last, list->GetItemCount() - 1);
    m_rcRedraw.SetRectEmpty();
    for (int item = first; item <= last; ++item) {
        CRect bounds;
        if (list->GetItemRect(item, &bounds, LVIR_BOUNDS))
            m_rcRedraw.UnionRect(m_rcRedraw, bounds);
    }
    if (!m_rcRedraw.IsRectEmpty())
        list->RedrawWindow(m_rcRedraw, nullptr,
                           RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE | RDW_ALLCHILDREN | RDW_NOFRAME);
    m_rcRedraw.SetRectEmpty();
}

void CStdListCtrlInterface::OnGetDispInfo(NMLVDISPINFOA* info, LRESULT* result)
{
    LVITEMA& item = info->item;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        CString text;
        GetItemText(text, item.iItem, item.iSubItem);
        lstrcpynA(item.pszText, text, item.cchTextMax);
    }
    if (item.mask & LVIF_IMAGE)
        item.iImage = GetCellImage(item.iItem, item.iSubItem);
    *result = 0;
}
