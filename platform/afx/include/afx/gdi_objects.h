// GDI objects: thin owners of bitmaps, brushes, pens, fonts, regions and palettes.
//
// An object owns the handle it created or was given with Attach and deletes it when
// it is destroyed; Detach hands the handle back without deleting it. FromHandle finds
// the object that owns a handle or makes a temporary wrapper for it, which the
// calling thread frees with DeleteTempMap (the handle itself stays).
#pragma once
#include "afx/base.h"
#include "afx/object.h"
#include "afx/gdi_geometry.h"

class CDC;

// MFC-style code calls GetSafeHandle and the handle conversions on null pointers.
// The compiler may assume `this` is never null, so the test goes through an
// optimisation barrier that keeps it.
inline bool AfxIsNullObject(const void* object)
{
    __asm__("" : "+r"(object));
    return object == NULL;
}

class AFX_API CGdiObject : public CObject
{
    DECLARE_DYNCREATE(CGdiObject)

public:
    HGDIOBJ m_hObject;

    CGdiObject();
    virtual ~CGdiObject();

    operator HGDIOBJ() const { return AfxIsNullObject(this) ? NULL : m_hObject; }
    HGDIOBJ GetSafeHandle() const { return AfxIsNullObject(this) ? NULL : m_hObject; }

    static CGdiObject* PASCAL FromHandle(HGDIOBJ handle);
    static void PASCAL DeleteTempMap();

    BOOL Attach(HGDIOBJ handle);
    HGDIOBJ Detach();
    // Deletes the handle this object holds; FALSE when it holds none.
    BOOL DeleteObject();

    int GetObject(int count, LPVOID buffer) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int index);
    BOOL UnrealizeObject();

    BOOL operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }
    BOOL operator!=(const CGdiObject& other) const { return m_hObject != other.m_hObject; }

protected:
    // Shared by the subclasses: the permanent or temporary wrapper of a handle,
    // a temporary one made by `make` so that it has the caller's class.
    static CGdiObject* PASCAL FromHandleAs(HGDIOBJ handle, CGdiObject* (*make)());
};

class AFX_API CBitmap : public CGdiObject
{
    DECLARE_DYNCREATE(CBitmap)

public:
    static CBitmap* PASCAL FromHandle(HBITMAP handle);
    operator HBITMAP() const { return (HBITMAP)(AfxIsNullObject(this) ? NULL : m_hObject); }

    // Resources are looked up in the application's resource modules.
    BOOL LoadBitmap(LPCTSTR resourceName);
    BOOL LoadBitmap(UINT resourceId);
    BOOL LoadOEMBitmap(UINT bitmapId);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateBitmapIndirect(LPBITMAP bitmap);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL CreateDiscardableBitmap(CDC* dc, int width, int height);

    int GetBitmap(BITMAP* bitmap) const;
    DWORD SetBitmapBits(DWORD count, const void* bits);
    DWORD GetBitmapBits(DWORD count, LPVOID bits) const;
    CSize SetBitmapDimension(int width, int height);
    CSize GetBitmapDimension() const;
};

class AFX_API CBrush : public CGdiObject
{
    DECLARE_DYNCREATE(CBrush)

public:
    CBrush() {}
    // These constructors throw CResourceException when GDI cannot make the brush.
    explicit CBrush(COLORREF color);
    CBrush(int hatchIndex, COLORREF color);
    explicit CBrush(CBitmap* bitmap);

    static CBrush* PASCAL FromHandle(HBRUSH handle);
    operator HBRUSH() const { return (HBRUSH)(AfxIsNullObject(this) ? NULL : m_hObject); }

    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatchIndex, COLORREF color);
    BOOL CreateBrushIndirect(const LOGBRUSH* logBrush);
    BOOL CreatePatternBrush(CBitmap* bitmap);
    BOOL CreateSysColorBrush(int index);
    int GetLogBrush(LOGBRUSH* logBrush) const;
};

class AFX_API CPen : public CGdiObject
{
    DECLARE_DYNCREATE(CPen)

public:
    CPen() {}
    // Throws CResourceException when GDI cannot make the pen.
    CPen(int style, int width, COLORREF color);

    static CPen* PASCAL FromHandle(HPEN handle);
    operator HPEN() const { return (HPEN)(AfxIsNullObject(this) ? NULL : m_hObject); }

    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePenIndirect(LPLOGPEN logPen);
    int GetLogPen(LOGPEN* logPen) const;
};

class AFX_API CFont : public CGdiObject
{
    DECLARE_DYNCREATE(CFont)

public:
    static CFont* PASCAL FromHandle(HFONT handle);
    operator HFONT() const { return (HFONT)(AfxIsNullObject(this) ? NULL : m_hObject); }

    BOOL CreateFontIndirect(const LOGFONT* logFont);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName);
    // Height in tenths of a point, converted with the device's (or the screen's) resolution.
    BOOL CreatePointFont(int pointSizeTenths, LPCTSTR faceName, CDC* dc = NULL);
    BOOL CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc = NULL);
    int GetLogFont(LOGFONT* logFont) const;
};

class AFX_API CRgn : public CGdiObject
{
    DECLARE_DYNCREATE(CRgn)

public:
    static CRgn* PASCAL FromHandle(HRGN handle);
    operator HRGN() const { return (HRGN)(AfxIsNullObject(this) ? NULL : m_hObject); }

    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT rect);
    BOOL CreatePolygonRgn(LPPOINT points, int count, int fillMode);
    BOOL CreatePolyPolygonRgn(LPPOINT points, LPINT counts, int polygonCount, int fillMode);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL CreateFromData(const XFORM* transform, int count, const RGNDATA* data);

    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT rect);
    // The region becomes the combination of the two (RGN_AND, RGN_COPY, RGN_DIFF, RGN_OR, RGN_XOR).
    int CombineRgn(CRgn* source1, CRgn* source2, int mode);
    int CopyRgn(CRgn* source);
    BOOL EqualRgn(CRgn* other) const;
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(POINT point);
    int GetRgnBox(LPRECT rect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const;
    BOOL RectInRegion(LPCRECT rect) const;
    int GetRegionData(LPRGNDATA data, int count) const;
};

// Palettes are created and read; the programs draw in true colour and never realise one.
class AFX_API CPalette : public CGdiObject
{
    DECLARE_DYNCREATE(CPalette)

public:
    static CPalette* PASCAL FromHandle(HPALETTE handle);
    operator HPALETTE() const { return (HPALETTE)(AfxIsNullObject(this) ? NULL : m_hObject); }

    BOOL CreatePalette(LPLOGPALETTE logPalette);
    int GetEntryCount();
    UINT GetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries) const;
    UINT SetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries);
};
