/*
 * Wraps GDI handles for bitmaps, brushes, pens, fonts, regions and palettes in objects that share
 * the base class CGdiObject and a single handle map. The creating methods call the Win32 function
 * of the same kind and pass its result to Attach, so success or failure comes back through Attach.
 * The destructor calls DeleteObject, which detaches the handle and then frees it. FromHandle in
 * each class goes through FromHandleAs, which tells the map what class of object to build for a
 * handle made elsewhere. The remaining methods work on m_hObject and need a handle to be attached
 * first.
 */
#include "afx/gdi.h"
#include "afx/exceptions.h"
#include "afx/app.h"
#include "gdi_handle_map.h"

namespace {

// The base destructor calls DeleteObject, so the handle has to be NULL by then or its real owner
// would lose it.
void ReleaseTemporaryObject(CGdiObject* object)
{
    object->m_hObject = NULL;  // the handle belongs to someone else
    delete object;
}

CGdiHandleMap<CGdiObject, HGDIOBJ>& GdiObjectMap()
{
    static CGdiHandleMap<CGdiObject, HGDIOBJ> map(ReleaseTemporaryObject);
    return map;
}

// Gives each class a plain function with the same signature, so the map can build a CPen or a
// CFont without knowing either type.
template <class T>
CGdiObject* MakeObject()
{
    return new T;
}

}  // namespace

// ---- CGdiObject

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

CGdiObject::CGdiObject() : m_hObject(NULL) {}

// An object still selected into a DC must be selected out before its wrapper goes away, since GDI
// does not delete a selected pen, brush, font or bitmap.
CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ handle)
{
    return FromHandleAs(handle, MakeObject<CGdiObject>);
}

// The make function decides the class of a newly built wrapper. The derived FromHandle methods
// cast the result with static_cast, which checks nothing at run time, so the handle must be of the
// kind the class stands for.
CGdiObject* PASCAL CGdiObject::FromHandleAs(HGDIOBJ handle, CGdiObject* (*make)())
{
    return GdiObjectMap().FromHandle(handle, make, &CGdiObject::m_hObject);
}

void PASCAL CGdiObject::DeleteTempMap() { GdiObjectMap().DeleteTemporaries(); }

BOOL CGdiObject::Attach(HGDIOBJ handle)
{
    // A wrapper holds one handle at a time. To create again with the same object, call
    // DeleteObject first.
    ASSERT(m_hObject == NULL);
    return GdiObjectMap().Attach(this, &CGdiObject::m_hObject, handle);
}

HGDIOBJ CGdiObject::Detach() { return GdiObjectMap().Detach(this, &CGdiObject::m_hObject); }

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL)
        return FALSE;
    // The handle leaves the map before it is freed, so no entry is left for a value that GDI may
    // hand out again.
    return ::DeleteObject(Detach());
}

// Returns the number of bytes stored, or zero on failure. With a NULL buffer it returns the size
// needed.
int CGdiObject::GetObject(int count, LPVOID buffer) const { return ::GetObject(m_hObject, count, buffer); }

UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }

// Stock objects belong to the system. DeleteObject has no effect on them, so the ordinary
// destructor can serve here too.
BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

BOOL CGdiObject::UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

// ---- CBitmap

IMPLEMENT_DYNCREATE(CBitmap, CGdiObject)

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP handle)
{
    return static_cast<CBitmap*>(FromHandleAs(handle, MakeObject<CBitmap>));
}

BOOL CBitmap::LoadBitmap(LPCTSTR resourceName)
{
    // The module that holds the resource is looked up first, since it need not be the program
    // itself.
    return Attach(::LoadBitmap(AfxFindResourceHandle(resourceName, RT_BITMAP), resourceName));
}

BOOL CBitmap::LoadBitmap(UINT resourceId) { return LoadBitmap(MAKEINTRESOURCE(resourceId)); }

// A NULL instance selects the bitmaps predefined by the system, so no module is searched.
BOOL CBitmap::LoadOEMBitmap(UINT bitmapId) { return Attach(::LoadBitmap(NULL, MAKEINTRESOURCE(bitmapId))); }

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateBitmapIndirect(LPBITMAP bitmap) { return Attach(::CreateBitmapIndirect(bitmap)); }

// The colour format follows the bitmap now selected in the DC. A fresh memory DC holds a
// monochrome one, so pass a screen or window DC to get a colour bitmap.
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc->GetSafeHdc(), width, height));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateDiscardableBitmap(dc->GetSafeHdc(), width, height));
}

int CBitmap::GetBitmap(BITMAP* bitmap) const { return ::GetObject(m_hObject, sizeof(BITMAP), bitmap); }

DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) { return ::SetBitmapBits((HBITMAP)m_hObject, count, bits); }

DWORD CBitmap::GetBitmapBits(DWORD count, LPVOID bits) const { return ::GetBitmapBits((HBITMAP)m_hObject, count, bits); }

CSize CBitmap::SetBitmapDimension(int width, int height)
{
    // Stays 0 by 0 if the call fails. These dimensions are a note in tenths of a millimetre kept
    // with the bitmap; they do not change its size in pixels.
    SIZE old = {0, 0};
    ::SetBitmapDimensionEx((HBITMAP)m_hObject, width, height, &old);
    return old;
}

CSize CBitmap::GetBitmapDimension() const
{
    SIZE size = {0, 0};
    ::GetBitmapDimensionEx((HBITMAP)m_hObject, &size);
    return size;
}

// ---- CBrush

IMPLEMENT_DYNCREATE(CBrush, CGdiObject)

CBrush::CBrush(COLORREF color)
{
    // A constructor cannot return FALSE, so failure is thrown. The base destructor then runs with
    // a NULL handle and frees nothing.
    if (!CreateSolidBrush(color))
        AfxThrowResourceException();
}

CBrush::CBrush(int hatchIndex, COLORREF color)
{
    if (!CreateHatchBrush(hatchIndex, color))
        AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* bitmap)
{
    if (!CreatePatternBrush(bitmap))
        AfxThrowResourceException();
}

CBrush* PASCAL CBrush::FromHandle(HBRUSH handle)
{
    return static_cast<CBrush*>(FromHandleAs(handle, MakeObject<CBrush>));
}

BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }

BOOL CBrush::CreateHatchBrush(int hatchIndex, COLORREF color) { return Attach(::CreateHatchBrush(hatchIndex, color)); }

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush) { return Attach(::CreateBrushIndirect(logBrush)); }

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    return Attach(::CreatePatternBrush((HBITMAP)bitmap->GetSafeHandle()));
}

// The brush is cached by the system, not made for the caller. The index is a plain COLOR_
// constant, without the added one that window classes use.
BOOL CBrush::CreateSysColorBrush(int index) { return Attach(::GetSysColorBrush(index)); }

int CBrush::GetLogBrush(LOGBRUSH* logBrush) const { return ::GetObject(m_hObject, sizeof(LOGBRUSH), logBrush); }

// ---- CPen

IMPLEMENT_DYNCREATE(CPen, CGdiObject)

CPen::CPen(int style, int width, COLORREF color)
{
    if (!CreatePen(style, width, color))
        AfxThrowResourceException();
}

CPen* PASCAL CPen::FromHandle(HPEN handle) { return static_cast<CPen*>(FromHandleAs(handle, MakeObject<CPen>)); }

// Width zero gives a line one pixel wide under any mapping mode. Dashed and dotted styles need a
// width of one or less; wider pens draw solid.
BOOL CPen::CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }

BOOL CPen::CreatePenIndirect(LPLOGPEN logPen) { return Attach(::CreatePenIndirect(logPen)); }

int CPen::GetLogPen(LOGPEN* logPen) const { return ::GetObject(m_hObject, sizeof(LOGPEN), logPen); }

// ---- CFont

IMPLEMENT_DYNCREATE(CFont, CGdiObject)

CFont* PASCAL CFont::FromHandle(HFONT handle) { return static_cast<CFont*>(FromHandleAs(handle, MakeObject<CFont>)); }

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) { return Attach(::CreateFontIndirect(logFont)); }

// A negative height asks for a character height, a positive one for a cell height that includes
// internal leading.
BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName)
{
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                               charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
}

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCTSTR faceName, CDC* dc)
{
    LOGFONT logFont;
    ZeroMemory(&logFont, sizeof logFont);
    logFont.lfCharSet = DEFAULT_CHARSET;
    // Here lfHeight carries tenths of a point for the moment, so 12 points arrive as 120;
    // CreatePointFontIndirect converts it.
    logFont.lfHeight = pointSizeTenths;
    // Without a name the field stays empty and the font mapper chooses by the other attributes. A
    // name too long for the array is cut, with its terminator kept.
    if (faceName != NULL)
        lstrcpyn(logFont.lfFaceName, faceName, _countof(logFont.lfFaceName));
    return CreatePointFontIndirect(&logFont, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc)
{
    // The height arrives in tenths of a point; turn it into logical units of the DC.
    HDC hdc = dc != NULL ? dc->m_hAttribDC : ::GetDC(NULL);
    // Work on a copy, since the caller's structure is const and keeps its height in tenths.
    LOGFONT scaled = *logFont;
    // An inch has 72 points, or 720 tenths. At 96 pixels per inch, 120 gives 96 * 120 / 720 = 16
    // pixels.
    POINT height = {0, ::MulDiv(::GetDeviceCaps(hdc, LOGPIXELSY), logFont->lfHeight, 720)};
    POINT origin = {0, 0};
    ::DPtoLP(hdc, &height, 1);
    ::DPtoLP(hdc, &origin, 1);
    // DPtoLP converts positions, so subtracting the converted origin leaves a pure length whatever
    // the window offset. The y axis may run upwards, hence abs; the minus sign asks for character
    // height. In MM_TEXT the 16 pixels become -16.
    scaled.lfHeight = -abs(height.y - origin.y);
    // Only the screen DC taken above is released; the caller's DC stays with the caller.
    if (dc == NULL)
        ::ReleaseDC(NULL, hdc);
    return CreateFontIndirect(&scaled);
}

int CFont::GetLogFont(LOGFONT* logFont) const { return ::GetObject(m_hObject, sizeof(LOGFONT), logFont); }

// ---- CRgn

IMPLEMENT_DYNCREATE(CRgn, CGdiObject)

CRgn* PASCAL CRgn::FromHandle(HRGN handle) { return static_cast<CRgn*>(FromHandleAs(handle, MakeObject<CRgn>)); }

// The right and bottom edges are left out: 0, 0, 10, 10 covers pixels 0 to 9 each way.
BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect) { return Attach(::CreateRectRgnIndirect(rect)); }

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT rect) { return Attach(::CreateEllipticRgnIndirect(rect)); }

BOOL CRgn::CreatePolygonRgn(LPPOINT points, int count, int fillMode)
{
    return Attach(::CreatePolygonRgn(points, count, fillMode));
}

// All points lie in one array, polygon after polygon. Counts of 3 and 4 use the first three points
// for one polygon and the next four for the other.
BOOL CRgn::CreatePolyPolygonRgn(LPPOINT points, LPINT counts, int polygonCount, int fillMode)
{
    return Attach(::CreatePolyPolygonRgn(points, counts, polygonCount, fillMode));
}

// x3 and y3 are the full width and height of the corner ellipse, so 20 and 20 round with a radius
// of 10.
BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

// A NULL transform leaves the coordinates as they are; count is the size of data in bytes.
BOOL CRgn::CreateFromData(const XFORM* transform, int count, const RGNDATA* data)
{
    return Attach(::ExtCreateRegion(transform, count, data));
}

// Changes the existing region in place and allocates none, so one must have been created already.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2); }

void CRgn::SetRectRgn(LPCRECT rect) { SetRectRgn(rect->left, rect->top, rect->right, rect->bottom); }

// Stores the result in this object's own region, which must exist beforehand. The return value
// tells the kind of result, such as NULLREGION for an empty one, or ERROR.
int CRgn::CombineRgn(CRgn* source1, CRgn* source2, int mode)
{
    return ::CombineRgn((HRGN)m_hObject, (HRGN)source1->GetSafeHandle(), (HRGN)source2->GetSafeHandle(), mode);
}

// RGN_COPY takes its result from the first source alone.
int CRgn::CopyRgn(CRgn* source) { return CombineRgn(source, NULL, RGN_COPY); }

BOOL CRgn::EqualRgn(CRgn* other) const { return ::EqualRgn((HRGN)m_hObject, (HRGN)other->GetSafeHandle()); }

int CRgn::OffsetRgn(int dx, int dy) { return ::OffsetRgn((HRGN)m_hObject, dx, dy); }

int CRgn::OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }

int CRgn::GetRgnBox(LPRECT rect) const { return ::GetRgnBox((HRGN)m_hObject, rect); }

BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }

BOOL CRgn::PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }

// Any overlap is enough; the rectangle need not lie wholly inside.
BOOL CRgn::RectInRegion(LPCRECT rect) const { return ::RectInRegion((HRGN)m_hObject, rect); }

// With NULL data it returns the number of bytes needed, so callers can ask first and then
// allocate.
int CRgn::GetRegionData(LPRGNDATA data, int count) const { return ::GetRegionData((HRGN)m_hObject, count, data); }

// ---- CPalette

IMPLEMENT_DYNCREATE(CPalette, CGdiObject)

CPalette* PASCAL CPalette::FromHandle(HPALETTE handle)
{
    return static_cast<CPalette*>(FromHandleAs(handle, MakeObject<CPalette>));
}

BOOL CPalette::CreatePalette(LPLOGPALETTE logPalette) { return Attach(::CreatePalette(logPalette)); }

int CPalette::GetEntryCount()
{
    // For a palette GetObject stores just a WORD with the number of entries; a failed call leaves
    // zero.
    WORD count = 0;
    ::GetObject(m_hObject, sizeof count, &count);
    return count;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries) const
{
    return ::GetPaletteEntries((HPALETTE)m_hObject, start, count, entries);
}

// Colours already on the screen change only after the palette is realized again.
UINT CPalette::SetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries)
{
    return ::SetPaletteEntries((HPALETTE)m_hObject, start, count, entries);
}
