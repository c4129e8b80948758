/*
 * Wraps a Windows device context in an object whose methods mostly pass straight on to GDI.
 * Drawing and changes go to m_hDC, while colours, modes, mapping and text measures are read from
 * m_hAttribDC; attaching sets both to the same handle and detaching clears both. A shared map
 * leads from a handle back to its wrapper, permanent for Attach and the Create methods, temporary
 * for FromHandle. A wrapper that still holds its DC when destroyed deletes it, so a borrowed
 * handle must be detached first.
 */
#include "afx/gdi.h"
#include "gdi_handle_map.h"

namespace {

// The map calls this for each temporary wrapper it drops. Both handles are cleared before the
// delete because the destructor would otherwise delete the DC.
void ReleaseTemporaryDC(CDC* dc)
{
    dc->m_hDC = dc->m_hAttribDC = NULL;  // the DC belongs to someone else
    delete dc;
}

// The map is built on first use, so it is ready even for a CDC attached while other static objects
// are still being constructed.
CGdiHandleMap<CDC, HDC>& DCMap()
{
    static CGdiHandleMap<CDC, HDC> map(ReleaseTemporaryDC);
    return map;
}

// The wrapper starts empty; the map then stores the handle in its m_hDC.
CDC* MakeDC() { return new CDC; }

}  // namespace

IMPLEMENT_DYNCREATE(CDC, CObject)

CDC::CDC() : m_hDC(NULL), m_hAttribDC(NULL) {}

// Detach runs before the DC is deleted, so the map never keeps an entry for a dead handle, whose
// value Windows may give out again.
CDC::~CDC()
{
    if (m_hDC != NULL)
        ::DeleteDC(Detach());
}

// The result can be a temporary wrapper, valid only until this thread's next DeleteTempMap, so
// callers must not keep the pointer. A null handle gives NULL.
CDC* PASCAL CDC::FromHandle(HDC handle)
{
    CDC* dc = DCMap().FromHandle(handle, MakeDC, &CDC::m_hDC);
    // The map fills in m_hDC only, so the attribute handle has to be set here or the query methods
    // would have no DC.
    if (dc != NULL)
        dc->m_hAttribDC = dc->m_hDC;
    return dc;
}

void PASCAL CDC::DeleteTempMap() { DCMap().DeleteTemporaries(); }

// The object becomes the owner and will delete the DC. A null handle gives FALSE, which is how a
// failed creation in the Create methods reaches their callers.
BOOL CDC::Attach(HDC handle)
{
    // A second handle would overwrite the first, which would then never be deleted and stay mapped
    // to this object.
    ASSERT(m_hDC == NULL);
    if (!DCMap().Attach(this, &CDC::m_hDC, handle))
        return FALSE;
    m_hAttribDC = m_hDC;
    return TRUE;
}

// Ownership passes to the caller with the returned handle; the destructor then finds nothing to
// delete.
HDC CDC::Detach()
{
    m_hAttribDC = NULL;
    return DCMap().Detach(this, &CDC::m_hDC);
}

BOOL CDC::CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* initData)
{
    return Attach(::CreateDC(driver, device, output, (const DEVMODE*)initData));
}

// An information context answers queries such as GetDeviceCaps but cannot be drawn on.
BOOL CDC::CreateIC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* initData)
{
    return Attach(::CreateIC(driver, device, output, (const DEVMODE*)initData));
}

// A new memory DC holds a one by one pixel monochrome bitmap, so a real bitmap must be selected
// before drawing.
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc->GetSafeHdc())); }

// The object is empty afterwards and can be attached again; a second call returns FALSE.
BOOL CDC::DeleteDC()
{
    if (m_hDC == NULL)
        return FALSE;
    return ::DeleteDC(Detach());
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }

// A positive value is a level returned by SaveDC, a negative one counts back from the latest: -1
// undoes the last save.
BOOL CDC::RestoreDC(int savedDC) { return ::RestoreDC(m_hDC, savedDC); }

int CDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC, index); }

// ---- Selection

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

// The result is the pen selected before. Select it back before the new pen is destroyed, since GDI
// objects must not be deleted while selected in a DC.
CPen* CDC::SelectObject(CPen* pen) { return CPen::FromHandle((HPEN)::SelectObject(m_hDC, pen->GetSafeHandle())); }

CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle((HBRUSH)::SelectObject(m_hDC, brush->GetSafeHandle()));
}

CFont* CDC::SelectObject(CFont* font) { return CFont::FromHandle((HFONT)::SelectObject(m_hDC, font->GetSafeHandle())); }

// GDI accepts a bitmap only in a memory DC, and in one DC at a time.
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return CBitmap::FromHandle((HBITMAP)::SelectObject(m_hDC, bitmap->GetSafeHandle()));
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object->GetSafeHandle()));
}

int CDC::SelectObject(CRgn* region)
{
    // For a region SelectObject answers the region's kind, not a handle.
    return (int)(INT_PTR)::SelectObject(m_hDC, region->GetSafeHandle());
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }

// Selecting alone does not map the colours to the device; RealizePalette has to follow.
CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    return CPalette::FromHandle(::SelectPalette(m_hDC, (HPALETTE)palette->GetSafeHandle(), forceBackground));
}

UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)); }

CBrush* CDC::GetCurrentBrush() const { return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH)); }

CFont* CDC::GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP));
}

CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle((HPALETTE)::GetCurrentObject(m_hDC, OBJ_PAL));
}

// ---- Colours and modes

COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
// Like the other setters in this group it returns the previous value, which the caller can keep to
// restore the DC.
COLORREF CDC::SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
int CDC::GetROP2() const { return ::GetROP2(m_hAttribDC); }
int CDC::SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
int CDC::SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
UINT CDC::SetTextAlign(UINT flags) { return ::SetTextAlign(m_hDC, flags); }

// ---- Coordinates

int CDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
int CDC::SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }

CPoint CDC::GetViewportOrg() const
{
    // The zeros are what the caller gets if GDI fails and writes nothing; the other origin,
    // extent, position and text size methods start the same way.
    POINT origin = {0, 0};
    ::GetViewportOrgEx(m_hAttribDC, &origin);
    return origin;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old = {0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }

// The shift adds to the present origin, but the result is the origin before it: from 10,10 an
// offset of 5,0 leaves 15,10 and returns 10,10.
CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    POINT old = {0, 0};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return old;
}

CSize CDC::GetViewportExt() const
{
    SIZE size = {0, 0};
    ::GetViewportExtEx(m_hAttribDC, &size);
    return size;
}

// Extents matter only as a ratio to the window extents, and only in the isotropic and anisotropic
// modes. With window 1000, viewport 200 and both origins zero, logical 500 falls on device 100.
CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE old = {0, 0};
    ::SetViewportExtEx(m_hDC, cx, cy, &old);
    return old;
}

CPoint CDC::GetWindowOrg() const
{
    POINT origin = {0, 0};
    ::GetWindowOrgEx(m_hAttribDC, &origin);
    return origin;
}

// This names the logical point that lands on the viewport origin, so a larger x moves the drawing
// left: in MM_TEXT with the viewport at zero, origin 100 puts logical 100 on device 0.
CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old = {0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    POINT old = {0, 0};
    ::OffsetWindowOrgEx(m_hDC, dx, dy, &old);
    return old;
}

CSize CDC::GetWindowExt() const
{
    SIZE size = {0, 0};
    ::GetWindowExtEx(m_hAttribDC, &size);
    return size;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE old = {0, 0};
    ::SetWindowExtEx(m_hDC, cx, cy, &old);
    return old;
}

void CDC::DPtoLP(LPPOINT points, int count) const { ::DPtoLP(m_hAttribDC, points, count); }
// A RECT is laid out as two POINTs, so its corners convert as an array of two. In a mode where y
// grows upwards, top can end up numerically above bottom.
void CDC::DPtoLP(LPRECT rect) const { ::DPtoLP(m_hAttribDC, (LPPOINT)rect, 2); }
void CDC::LPtoDP(LPPOINT points, int count) const { ::LPtoDP(m_hAttribDC, points, count); }
void CDC::LPtoDP(LPRECT rect) const { ::LPtoDP(m_hAttribDC, (LPPOINT)rect, 2); }

// ---- Clipping

int CDC::GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
// GDI copies the region, so the caller keeps its own and may destroy it. It is taken in device
// units, unlike the rectangles of the clip methods below.
int CDC::SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, (HRGN)region->GetSafeHandle()); }
int CDC::SelectClipRgn(CRgn* region, int mode) { return ::ExtSelectClipRgn(m_hDC, (HRGN)region->GetSafeHandle(), mode); }
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::ExcludeClipRect(LPCRECT rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
int CDC::OffsetClipRgn(int dx, int dy) { return ::OffsetClipRgn(m_hDC, dx, dy); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
BOOL CDC::RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

// ---- Lines and shapes

CPoint CDC::GetCurrentPosition() const
{
    POINT point = {0, 0};
    ::GetCurrentPositionEx(m_hAttribDC, &point);
    return point;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old = {0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::MoveTo(POINT point) { return MoveTo(point.x, point.y); }
// The end point itself is not drawn, but it becomes the current position, so chained calls join
// up.
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::LineTo(POINT point) { return LineTo(point.x, point.y); }
BOOL CDC::Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
BOOL CDC::Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
// With the default graphics mode the right and bottom edges are left out: 0,0,10,10 covers pixels
// 0 to 9 each way.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
void CDC::FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, (HBRUSH)brush->GetSafeHandle()); }
void CDC::FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, (HBRUSH)brush->GetSafeHandle()); }
void CDC::InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    // An opaque empty text paints the rectangle in the background colour without a brush;
    // like the classic framework this leaves the DC's background colour set to `color`.
    ::SetBkColor(m_hDC, color);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, NULL, 0, NULL);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // Width and height become exclusive edges: x 10 with cx 5 gives right 15 and fills columns 10
    // to 14.
    RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

// Four one-unit strips form the frame, and the inside stays untouched. The DC's background colour
// is left at bottomRight, as each strip goes through FillSolidRect.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left strips stop one short, leaving the top right and bottom left corners to the
    // other colour. For 0,0,20,10 the top covers x 0 to 18 and the right strip takes x 19.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

// The rectangle is drawn by XOR, so a second call with the same one removes it.
void CDC::DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
BOOL CDC::DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
BOOL CDC::DrawIcon(POINT point, HICON icon) { return DrawIcon(point.x, point.y, icon); }

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    return ::FillRgn(m_hDC, (HRGN)region->GetSafeHandle(), (HBRUSH)brush->GetSafeHandle());
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    return ::FrameRgn(m_hDC, (HRGN)region->GetSafeHandle(), (HBRUSH)brush->GetSafeHandle(), width, height);
}

BOOL CDC::InvertRgn(CRgn* region) { return ::InvertRgn(m_hDC, (HRGN)region->GetSafeHandle()); }
// Unlike FillRgn, this paints with the brush selected in the DC.
BOOL CDC::PaintRgn(CRgn* region) { return ::PaintRgn(m_hDC, (HRGN)region->GetSafeHandle()); }

// ---- Pixels and blocks

COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
COLORREF CDC::SetPixel(POINT point, COLORREF color) { return SetPixel(point.x, point.y, color); }
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    return ::BitBlt(m_hDC, x, y, width, height, source->GetSafeHdc(), xSource, ySource, rop);
}

// The stretch mode of this DC, not of the source, decides how rows and columns are merged when
// shrinking.
BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source->GetSafeHdc(), xSource, ySource, sourceWidth,
                        sourceHeight, rop);
}

// ---- Text

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) { return ::TextOut(m_hDC, x, y, text, count); }

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT widths)
{
    return ::ExtTextOut(m_hDC, x, y, options, rect, text, count, widths);
}

// With DT_CALCRECT nothing is drawn and rect is changed to fit the text, so pass a copy if the
// original is still needed.
int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) { return ::DrawText(m_hDC, text, count, rect, format); }

// The measure depends on the font selected at the time, so select the font before asking.
CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32(m_hAttribDC, text, count, &size);
    return size;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const { return ::GetTextMetrics(m_hAttribDC, metrics); }

int CDC::GetTextFace(int count, LPTSTR faceName) const { return ::GetTextFace(m_hAttribDC, count, faceName); }
