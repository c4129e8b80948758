// Painting of a list row cell by cell, the geometry of cell parts and of the values in
// a cell (which the hit tests reuse), and the drop-down button of combo-edited cells.
#include "StdListCtrlInterface.h"
#include "ListGeometry.h"
#include "StdFormInterfaceControl.h"
#include <algorithm>

namespace {

// Returns false and leaves size untouched for a missing list, a negative index or an index the
// image list does not know. Callers use the result to decide whether an image takes up any room.
bool ImageSize(CImageList* images, int index, CSize& size)
{
    IMAGEINFO info;
    if (!images || index < 0 || !images->GetSafeHandle() || !images->GetImageInfo(index, &info))
        return false;
    size = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    return true;
}

// The images at the left of a cell, the check image first, each on the cell's bottom
// edge where the list knows it, and the left edge of the value area after them.
struct CCellImages {
    int checkIndex = -1;
    int imageIndex = -1;
    bool hasCheck = false;
    bool hasImage = false;
    CRect check;
    CRect image;
    int valueLeft = 0;
};

// Moves x past each image that exists, so a missing one leaves no gap. From a cell edge of 100, a
// check image and a cell image each 16 wide lie at 100..116 and 116..132, and valueLeft is 132.
// DrawCell and GetCellPartRectIn both call this, which keeps drawn and hit-tested positions equal.
CCellImages LayOutCellImages(CStdListCtrlInterface& list, CListColumn* col, int item, int column, const CRect& cell)
{
    CCellImages images;
    int x = cell.left;
    CSize size;
    if (col && col->m_checkImages) {
        images.checkIndex = list.GetCellCheckState(item, column);
        images.hasCheck = ImageSize(col->m_checkImages, images.checkIndex, size);
        if (images.hasCheck) {
            images.check.SetRect(x, cell.bottom - size.cy, x + size.cx, cell.bottom);
            x += size.cx;
        }
    }
    if (col && col->m_images) {
        images.imageIndex = list.GetCellImage(item, column);
        images.hasImage = ImageSize(col->m_images, images.imageIndex, size);
        if (images.hasImage) {
            images.image.SetRect(x, cell.bottom - size.cy, x + size.cx, cell.bottom);
            x += size.cx;
        }
    }
    images.valueLeft = x;
    return images;
}

}  // namespace

// --- Geometry -------------------------------------------------------------------------

bool CStdListCtrlInterface::GetCellPartRect(CDC* dc, CRect* out, int item, int column, int part)
{
    CRect cell;
    return GetCellRect(item, column, cell) && GetCellPartRectIn(dc, out, item, column, cell, part);
}

// The item's bounds cut to the column: the display columns lie side by side from the
// row's left edge.
bool CStdListCtrlInterface::GetCellRect(int item, int column, CRect& cell)
{
    CListCtrl* list = GetListWnd();
    if (!list || !list->GetSafeHwnd())
        return false;
    CRect row;
    // The column is checked before its index reaches the width loop; an invalid row already fails
    // in GetItemRect.
    if (!list->GetItemRect(item, &row, LVIR_BOUNDS) || column < 0 || column >= GetColumnCount())
        return false;
    // The left edge is negative when the list is scrolled sideways, which keeps the sum in client
    // coordinates. From -20, with widths 50, 80 and 60, column 2 lies at 110..170.
    int x0 = row.left;
    for (int i = 0; i < column; ++i)
        x0 += list->GetColumnWidth(i);
    cell.SetRect(x0, row.top, x0 + list->GetColumnWidth(column), row.bottom);
    return true;
}

// Takes the cell rectangle from the caller, so DrawCell can use bounds it already has instead of
// asking the control again. On false, out is left as it was.
bool CStdListCtrlInterface::GetCellPartRectIn(CDC* dc, CRect* out, int item, int column, const CRect& cell, int part)
{
    CColumn* col = GetDisplayColumn(column);
    const int w = cell.Width();
    if (col && col->m_drawKind == DrawKindBar && part == PartBar) {
        // Start and end are fractions of the cell's width: 0.25 and 0.75 in a cell 200 wide at x
        // 10 give 60..160. One pixel stays free above and below.
        out->SetRect(cell.left + static_cast<int>(w * GetCellBarStart(item, column)), cell.top + 1,
                     cell.left + static_cast<int>(w * GetCellBarEnd(item, column)), cell.bottom - 1);
        return true;
    }
    const CCellImages images = LayOutCellImages(*this, col, item, column, cell);
    switch (part) {
    case PartCheck:
        if (images.hasCheck)
            *out = images.check;
        return images.hasCheck;
    case PartImage:
        if (images.hasImage)
            *out = images.image;
        return images.hasImage;
    case PartText: {
        CString text;
        GetItemText(text, item, column);
        // Without a device context the rectangle has no width but still tells where the text
        // begins.
        const CSize extent = dc ? dc->GetTextExtent(text) : CSize(0, 0);
        out->SetRect(images.valueLeft + 2, cell.top, images.valueLeft + 2 + extent.cx, cell.bottom);
        return true;
    }
    case PartValueArea:
        out->SetRect(images.valueLeft, cell.top, cell.right, cell.bottom);
        return true;
    case PartCell:
        *out = cell;
        return true;
    // A bar asked of a column that is not of the bar kind ends here.
    default:
        return false;
    }
}

// Locates a part of one value in a cell. Bars and slots of a value-bar cell are computed from the
// value's number and the count, while images and texts are found by walking over the values before
// them. A bar first asks this same method for its slot, and whole returns that slot uncut.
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
        // A cell without values has no slots, and the count must not reach the slot calculation as
        // zero.
        if (n <= 0)
            return false;
        *out = ListGeometry::ValueSlot(cell, value, n);
        return true;
    }
    if (part != PartImage && part != PartText)
        return false;
    // With images 16 wide and texts 30 and 20 wide, starting at 100, value 0 takes 100..146, and
    // value 1 has its image at 146..162 and its text at 162..182.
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
        // Without a device context earlier texts count as zero wide, so a caller that needs the
        // true place of a later value must pass one.
        const CSize extent = dc ? dc->GetTextExtent(text) : CSize(0, 0);
        if (k == value) {
            if (part == PartImage) {
                // A value without an image fails here instead of giving an empty rectangle, which
                // lets GetValueListWidth fall back to the text.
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

// Measures from the left edge of the first value to the right edge of the last, and gives at least
// the column's m_width. Bars, empty cells and failed measurements return that width unchanged, or
// 0 without a column.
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
    // The image is tried first because it lies left of the text. For the last value the order is
    // reversed, since its right edge counts.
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
    // A fresh device context has the system font selected; texts must be measured in the list's
    // font to match what is drawn.
    CFont* old = dc.SelectObject(list->GetFont());
    int fit = width;
    CRect cell, text;
    if (col->m_drawKind == DrawKindValueList)
        fit = GetValueListWidth(&dc, item, column);
    else if (GetCellPartRect(&dc, &cell, item, column, PartCell)) {
        // Bars are drawn as fractions of the column, so they have no width of their own and keep
        // the present one.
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

// Measures every row, so the cost grows with the list. An empty list gives 0.
int CStdListCtrlInterface::GetColumnFitWidth(int column)
{
    int widest = 0;
    const int count = GetControlItemCount();
    for (int item = 0; item < count; ++item)
        widest = std::max(widest, GetCellFitWidth(item, column));
    return widest;
}

// --- Painting -------------------------------------------------------------------------------

CStdListCtrlInterface::CRowsPaintScope::CRowsPaintScope(CStdListCtrlInterface& list) : m_list(list)
{
    // Scopes nest: the control's paint handler may hold one for all rows while DrawItem opens one
    // for each row.
    ++m_list.m_rowsPaint.depth;
}

CStdListCtrlInterface::CRowsPaintScope::~CRowsPaintScope()
{
    CListRowsPaint& paint = m_list.m_rowsPaint;
    // A row drawn alone counts 0, 1, 0 and drops the shared values at its end. Rows inside an
    // outer scope count 1, 2, 1 and keep what the first of them read.
    if (--paint.depth == 0) {
        paint.known = false;
        // DrawItem has put its old pen back by the time its scope ends, so the pen is no longer
        // selected when it is deleted.
        paint.pen.DeleteObject();
    }
}

void CStdListCtrlInterface::DrawItem(LPDRAWITEMSTRUCT draw)
{
    CListCtrl* list = GetListWnd();
    if (!list)
        return;
    CRowsPaintScope scope(*this);  // a row drawn on its own is a paint of its own
    const int item = static_cast<int>(draw->itemID);
    CDC dc;
    // The handle belongs to the control. It is only borrowed until the Detach below, without which
    // the destructor would delete it.
    dc.Attach(draw->hDC);
    CListRowsPaint& paint = ReadRowsPaint(dc);
    const bool selected = (list->GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    CPen* oldPen = dc.SelectObject(&paint.pen);
    CRect row(draw->rcItem);
    // This fill also covers the part of the row right of the last column, which the cells never
    // reach.
    if (m_bRowSelection && selected)
        dc.FillSolidRect(row, GetSysColor(paint.focused ? COLOR_HIGHLIGHT : COLOR_3DLIGHT));
    // The cells are filled where the control puts the row; their parts lie where the
    // geometry (and so the hit tests) puts them, on the item's bounds.
    CRect bounds;
    const bool hasBounds = list->GetItemRect(item, &bounds, LVIR_BOUNDS) != FALSE;
    int left = row.left, boundsLeft = bounds.left;
    for (int column = 0; column < static_cast<int>(paint.widths.size()); ++column) {
        const int width = paint.widths[column];
        // A column beyond the right edge ends the loop. One left of the client area is not drawn,
        // but its width still moves both offsets.
        if (left > paint.client.right)
            break;
        const CRect geometry(boundsLeft, bounds.top, boundsLeft + width, bounds.bottom);
        if (left + width >= paint.client.left)
            DrawCell(dc, item, column, CRect(left, row.top, left + width, row.bottom), hasBounds ? &geometry : nullptr,
                     paint.focused, selected, paint.ellipsisWidth);
        left += width;
        boundsLeft += width;
    }
    const int hotItem = paint.hot[0], hotColumn = paint.hot[1], hotPart = paint.hot[2];
    // The frame round the hot cell extends into the rows above and below. If row 5 is hot, drawing
    // row 4, 5 or 6 repeats it, as the newly painted row would otherwise cover its share.
    if (hotPart == PartValueArea && hotItem >= 0 && std::abs(hotItem - item) <= 1) {
        DrawHoverFrame(dc, hotItem, hotColumn);
        // Widens the range of framed rows until TakeFramedItems collects it; -1 means none. Hot
        // rows 7 and then 3 leave the range 3..7.
        if (m_framedItems[0] < 0 || hotItem < m_framedItems[0])
            m_framedItems[0] = hotItem;
        m_framedItems[1] = std::max(m_framedItems[1], hotItem);
    }
    dc.SelectObject(oldPen);
    dc.Detach();
}

// Reads once per paint what is the same for all rows. It has to run inside a CRowsPaintScope,
// whose end clears known; otherwise a later paint would go on using the old focus, cursor and
// widths.
CListRowsPaint& CStdListCtrlInterface::ReadRowsPaint(CDC& dc)
{
    CListRowsPaint& paint = m_rowsPaint;
    if (paint.known)
        return paint;
    CListCtrl* list = GetListWnd();
    paint.focused = ::GetFocus() == list->GetSafeHwnd();
    ::GetCursorPos(&paint.cursor);
    list->ScreenToClient(&paint.cursor);
    list->GetClientRect(&paint.client);
    paint.widths.resize(std::max(0, GetColumnCount()));
    for (size_t column = 0; column < paint.widths.size(); ++column)
        paint.widths[column] = list->GetColumnWidth(static_cast<int>(column));
    paint.ellipsisWidth = dc.GetTextExtent("...").cx;
    // A pen object can take a new handle only after it has given up the old one.
    paint.pen.DeleteObject();
    paint.pen.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DLIGHT));
    // Comes after the cursor and client rectangle have been read, because the hot cell is found
    // from both.
    FindHotCell(paint);
    paint.known = true;
    return paint;
}

// The cell under the cursor. The hit test is kept while neither the cursor nor the
// scroll position moves.
void CStdListCtrlInterface::FindHotCell(CListRowsPaint& paint)
{
    CListCtrl* list = GetListWnd();
    const int top = list->GetTopIndex();
    if (paint.cursor != m_hotCursor || top != m_hotTop) {
        // The keys are stored before the test whether the cursor is inside, so a miss is
        // remembered as well, with -1 for row and column.
        m_hotCursor = paint.cursor;
        m_hotTop = top;
        m_hotCell[0] = m_hotCell[1] = -1;
        m_hotCell[2] = PartNone;
        if (paint.client.PtInRect(paint.cursor))
            HitTest(paint.cursor.x, paint.cursor.y, &m_hotCell[0], &m_hotCell[1], &m_hotCell[2]);
    }
    std::copy(m_hotCell, m_hotCell + 3, paint.hot);
}

// The cell's parts are laid out once in its geometry (no parts without one); its text
// is read and measured once.
void CStdListCtrlInterface::DrawCell(CDC& dc, int item, int column, const CRect& cell, const CRect* geometry,
                                     bool focused, bool selected, int ellipsisWidth)
{
    CColumn* col = GetDisplayColumn(column);
    if (!col)
        return;
    // E is where the dots of a cut cell begin. With a right edge of 200 and dots 9 wide, content
    // is cut at 191 and the dots take 191..200.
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
        if (geometry && GetCellPartRectIn(&dc, &bar, item, column, *geometry, PartBar))
            dc.FillSolidRect(bar, static_cast<COLORREF>(GetCellBarMarker(item, column)));
        return;
    }
    if (col->m_drawKind == DrawKindValueList || col->m_drawKind == DrawKindValueBar) {
        if (geometry)
            DrawValueCell(dc, item, column, cell, *geometry, focused, ellipsisWidth);
        return;
    }
    CString text;
    GetItemText(text, item, column);
    const CSize extent = dc.GetTextExtent(text);
    // The 2 is the gap left of the text in textRect below, so a text 59 wide already counts as
    // truncated in a cell 60 wide.
    const bool truncated = extent.cx + 2 > cell.Width();
    const bool markImages = marked || (m_bRowSelection && selected);
    // Right edge of what has been drawn so far. An image or text whose right edge, perhaps cut
    // back to E, does not pass it has nothing to show and is skipped.
    int last = L;
    if (!geometry)
        return;
    const CCellImages parts = LayOutCellImages(*this, col, item, column, *geometry);
    // The check image and the cell image follow the same rules for cutting and marking, so one
    // loop draws them from left to right.
    const struct {
        bool shown;
        CImageList* images;
        int index;
        CRect rect;
    } images[2] = {{parts.hasCheck, col->m_checkImages, parts.checkIndex, parts.check},
                   {parts.hasImage, col->m_images, parts.imageIndex, parts.image}};
    for (const auto& image : images) {
        if (!image.shown)
            continue;
        CRect rect = image.rect;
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
            // The dots take the rest of the cell, so a second image, the text and the combo button
            // are left out.
            return;
        }
    }
    // The same place that GetCellPartRectIn gives for PartText, built from the layout and extent
    // at hand so that the text is not read twice.
    CRect textRect(parts.valueLeft + 2, geometry->top, parts.valueLeft + 2 + extent.cx, geometry->bottom);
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
    CStdFormInterfaceControl* control = GetColumnControl(item, column);
    // A cell cut with dots has returned by now, so it gets no button. The button is drawn hot by
    // the cursor position read at the start of the paint.
    if (control && control->IsKind(CStdFormInterfaceControl::EKindComboBox)) {
        const CRect area(parts.valueLeft, geometry->top, geometry->right, geometry->bottom);
        DrawComboButton(&dc, area, area.PtInRect(m_rowsPaint.cursor) != FALSE);
    }
}

// The values lie side by side from the left edge of the cell's geometry, each its image
// then its text; the values of a value-bar cell each have a slot of their own. They are
// cut where the cell the row gives ends.
void CStdListCtrlInterface::DrawValueCell(CDC& dc, int item, int column, const CRect& cell, const CRect& geometry,
                                          bool focused, int ellipsisWidth)
{
    CColumn* col = GetDisplayColumn(column);
    const int n = GetValueCount(item, column);
    const int E = cell.right - ellipsisWidth;
    CStdFormInterfaceControl* control = GetColumnControl(item, column);
    const bool combo = control && control->IsKind(CStdFormInterfaceControl::EKindComboBox);
    int x = geometry.left;
    for (int k = 0; k < n; ++k) {
        // In row selection the row's own fill shows the selection, so single values are not
        // marked.
        const bool inRanges = !m_bRowSelection && IsCellInRanges(item, column, k);
        if (col->m_drawKind == DrawKindValueBar) {
            const CRect slot = ListGeometry::ValueSlot(geometry, k, n);
            if (inRanges)
                dc.FillSolidRect(slot, focused ? (combo ? m_clrComboSelected : GetSysColor(COLOR_HIGHLIGHT))
                                               : GetSysColor(COLOR_3DLIGHT));
            const int marker = GetBarMarker(item, column, k);
            // A marker with bits in its top byte is no plain colour and suppresses the bar:
            // 0x000000FF draws a red one, 0xFFFFFFFF none.
            if ((marker & 0xFF000000) == 0) {
                const CRect bar = ListGeometry::Bar(slot, GetBarStart(item, column, k), GetBarEnd(item, column, k));
                dc.FillSolidRect(bar, static_cast<COLORREF>(marker));
            }
            continue;
        }
        CSize size;
        const int imageIndex = col->m_images ? GetValueImage(item, column, k) : -1;
        if (ImageSize(col->m_images, imageIndex, size)) {
            CRect image(x, geometry.bottom - size.cy, x + size.cx, geometry.bottom);
            x += size.cx;
            const bool ellipsis = image.right > E && image.right > cell.right;
            if (ellipsis)
                image.right = E;
            // The mark of a value lies behind its image; its text is drawn in the window text
            // colour either way.
            if (inRanges)
                dc.FillRect(image, &m_brMarkedImage);
            col->m_images->DrawIndirect(&dc, imageIndex, image.TopLeft(), image.Size(), CPoint(0, 0), ILD_NORMAL,
                                        SRCCOPY, CLR_NONE, CLR_DEFAULT);
            if (ellipsis) {
                dc.DrawText("...", CRect(E, image.top, cell.right, image.bottom), DT_BOTTOM | DT_SINGLELINE);
                return;
            }
        }
        CString value;
        GetValueText(value, item, column, k);
        // The text follows its image without a gap, as in GetValuePartRect, so that a hit test
        // finds the value that is seen there.
        CRect text(x, geometry.top, x + dc.GetTextExtent(value).cx, geometry.bottom);
        x = text.right;
        // Only a text that passes the cell's edge is cut. With the edge at 200 and E at 191, a
        // text ending at 195 stays whole and one ending at 205 is cut back to 191.
        const bool ellipsis = text.right > cell.right;
        if (ellipsis)
            text.right = E;
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(value, text, DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
        if (ellipsis) {
            dc.DrawText("...", CRect(E, text.top, cell.right, text.bottom), DT_BOTTOM | DT_SINGLELINE);
            // Later values would start beyond the cell, so the loop can stop.
            return;
        }
    }
}

// The lines into neighbouring cells use the pen that DrawItem has selected, so a caller must have
// one in place. A neighbour whose rectangle cannot be found is left out.
void CStdListCtrlInterface::DrawHoverFrame(CDC& dc, int hotItem, int hotColumn)
{
    CRect hot;
    if (!GetCellPartRect(&dc, &hot, hotItem, hotColumn, PartValueArea))
        return;
    const COLORREF light = GetSysColor(COLOR_3DLIGHT);
    dc.Draw3dRect(hot, light, light);
    CRect next;
    // The rows above and below get upright lines at the edges of their own value areas, which may
    // differ from the hot cell's because their images do.
    for (int item : {hotItem - 1, hotItem + 1})
        if (item >= 0 && GetCellPartRect(&dc, &next, item, hotColumn, PartValueArea)) {
            dc.MoveTo(next.left, next.top);
            dc.LineTo(next.left, next.bottom);
            dc.MoveTo(next.right - 1, next.top);
            dc.LineTo(next.right - 1, next.bottom);
        }
    const int middle = (hot.left + hot.right) / 2;
    (void)middle;
    // Lines run along the top and bottom of the left neighbour from its middle to its right edge:
    // an area at 100..200 is lined from 150. For column 0 the index becomes -1, which GetCellRect
    // rejects.
    if (GetCellPartRect(&dc, &next, hotItem, hotColumn - 1, PartValueArea)) {
        const int from = (next.left + next.right) / 2;
        dc.MoveTo(from, next.top);
        dc.LineTo(next.right, next.top);
        dc.MoveTo(from, next.bottom - 1);
        dc.LineTo(next.right, next.bottom - 1);
    }
    // The mirror case, from the left edge to the middle. After the last column GetCellRect rejects
    // the index as too large.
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
    // The added 2 makes room for the button's own frame, so after the deflation below the fill is
    // exactly cxComboDropButton wide.
    CRect button(frame.right - (xtAfxData.cxComboDropButton + 2), frame.top, frame.right, frame.bottom);
    dc->Draw3dRect(button, frameColour, frameColour);
    button.DeflateRect(1, 1);
    const COLORREF fill = hot ? xtAfxData.clrFillHot : xtAfxData.clr3DFace;
    dc->FillSolidRect(button, fill);
    DrawDropArrow(dc, button);
}

void CStdListCtrlInterface::DrawDropArrow(CDC* dc, const CRect& button)
{
    // Without the arrow's memory context the button keeps its frame and fill but shows no arrow.
    if (!m_dcArrow.GetSafeHdc())
        return;
    const COLORREF oldText = dc->SetTextColor(xtAfxData.clrArrow);
    const COLORREF oldBack = dc->GetBkColor();
    // The arrow's zero bits take the text colour, its one bits the fill behind them.
    COLORREF fill = dc->GetPixel(button.left + 1, button.top + 1);
    // The fill is read back from the button just painted. GetPixel gives CLR_INVALID for a point
    // outside the clip region, and then the face colour takes its place.
    dc->SetBkColor(fill == CLR_INVALID ? xtAfxData.clr3DFace : fill);
    // Centres the arrow of 5 by 3 pixels: a button at 20..33 across and 0..16 down gets it at x
    // 25, y 7.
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
    // The range is clamped to the existing rows, so callers may pass ends beyond them. A range
    // that is empty afterwards redraws nothing.
    first = std::max(first, 0);
    last = std::min(last, list->GetItemCount() - 1);
    m_rcRedraw.SetRectEmpty();
    for (int item = first; item <= last; ++item) {
        CRect bounds;
        if (list->GetItemRect(item, &bounds, LVIR_BOUNDS))
            m_rcRedraw.UnionRect(m_rcRedraw, bounds);
    }
    // RDW_UPDATENOW paints before the call returns, so m_rcRedraw holds the area of these rows
    // during that paint and is empty again afterwards.
    if (!m_rcRedraw.IsRectEmpty())
        list->RedrawWindow(m_rcRedraw, nullptr,
                           RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE | RDW_ALLCHILDREN | RDW_NOFRAME);
    m_rcRedraw.SetRectEmpty();
}

// Hands the range of framed rows over once and resets it, so a second call returns false unless a
// frame was drawn in between.
bool CStdListCtrlInterface::TakeFramedItems(int& first, int& last)
{
    first = m_framedItems[0];
    last = m_framedItems[1];
    m_framedItems[0] = m_framedItems[1] = -1;
    return first >= 0;
}

void CStdListCtrlInterface::OnGetDispInfo(NMLVDISPINFOA* info, LRESULT* result)
{
    LVITEMA& item = info->item;
    // The buffer belongs to the control and the mask says what it wants. A longer text is cut to
    // fit: with cchTextMax 260, at most 259 characters and the closing zero are written.
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        CString text;
        GetItemText(text, item.iItem, item.iSubItem);
        lstrcpynA(item.pszText, text, item.cchTextMax);
    }
    if (item.mask & LVIF_IMAGE)
        item.iImage = GetCellImage(item.iItem, item.iSubItem);
    *result = 0;
}
