// CImaging: the process-wide object that changes the pixels of device contexts.
//
// It blends a source into a destination through a per-pixel mask or with a constant
// opacity, tints and inverts rectangles, draws two-colour frames, turns images grey
// or into an embossed disabled look, and loads bitmap resources with their standard
// greys mapped to the current system colours. The pixels of a rectangle are read as a
// 24-bit device-independent copy (rows top to bottom, blue, green, red; rows padded
// to 4 bytes), changed there and written back.
//
// Rectangles are in the DC's logical coordinates (MM_TEXT). Every bool operation
// returns true at once, touching nothing, when cx < 1 or cy < 1. No operation lets an
// exception out: a failure returns false (or NULL) and the drawing lacks the effect.
#pragma once
#include "pirsel/export.h"
#include "tolbak/MemoryStorage.h"

class PIRSEL_API CImaging
{
public:
    // A colour as stored in a bitmap's colour table (red in bits 16..23, green in
    // 8..15, blue in 0..7) and the system colour that stands for it.
    struct CSysColorMap
    {
        DWORD color;
        DWORD sysColorIndex;
    };
    // Ends the table of standard colours.
    static const DWORD kSysColorMapEnd = 0x80000000u;
    static const CSysColorMap* const s_psyscolormap;

    CImaging();
    virtual ~CImaging();

    // The process-wide instance (null until installed); the installer owns it.
    static CImaging* GetImaging();
    static void SetImaging(CImaging* imaging);

    // Per pixel and channel: dest = ((255 - mask) × dest + mask × src) / 255, so a white
    // mask takes the source and a black one keeps the destination.
    bool BitmapBlend(CDC* dest, int x, int y, int cx, int cy, CDC* src, int xSrc, int ySrc, CDC* mask, int xMask,
                     int yMask);
    // Per channel: dest = (src × alpha + dest × (255 - alpha)) / 255.
    bool BitmapBlend(CDC* dest, int x, int y, int cx, int cy, CDC* src, int xSrc, int ySrc, BYTE alpha);

    // The blend kernels on rows of 24-bit pixels (count pixels, 3 bytes each).
    static void BitmapBlend24CC(BYTE* dest, const BYTE* src, const BYTE* mask, int count);
    static void BitmapBlend24CC(BYTE* dest, const BYTE* src, BYTE alpha, int count);

    // Tints a rectangle: each channel = (channel × (255 - alpha) + colour × alpha) / 255.
    bool ColorBlend(CDC* dc, int x, int y, int cx, int cy, COLORREF color, BYTE alpha);
    bool ColorBlend(CDC* dc, const RECT* rect, COLORREF color, BYTE alpha);
    // Every channel becomes 255 - channel.
    bool ColorInvert(CDC* dc, int x, int y, int cx, int cy);
    // A frame: top and left edges in the first colour, right and bottom in the second.
    bool ColorBlend3dRect(CDC* dc, const RECT* rect, COLORREF topLeft, BYTE alpha1, COLORREF bottomRight,
                          BYTE alpha2);

    // ColorBlend that keeps to the DC's clipping region (or the given region, in device
    // coordinates): pixels outside it are saved before and put back after the blend.
    bool ClipColorBlend(CDC* dc, int x, int y, int cx, int cy, COLORREF color, BYTE alpha);
    bool ClipColorBlend(CDC* dc, int x, int y, int cx, int cy, COLORREF color, BYTE alpha, CRgn* region);
    bool ClipColorBlend(CDC* dc, const RECT* rect, COLORREF color, BYTE alpha);
    bool ClipColorBlend(CDC* dc, const RECT* rect, COLORREF color, BYTE alpha, CRgn* region);

    // Saves into `save` the pixels of the rectangle (device coordinates) that lie in the
    // region's bounding box but outside the region; ClipRestore copies them back.
    // `dcBitmap` (may be null) stands in the work DC while `save` is made; `info`
    // receives the description of `save`.
    bool ClipSave(CDC* dc, CBitmap* save, CBitmap* dcBitmap, BITMAP* info, const RECT* rect);
    bool ClipSave(CDC* dc, CBitmap* save, CBitmap* dcBitmap, BITMAP* info, const RECT* rect, CRgn* region);
    bool ClipRestore(CDC* dc, CBitmap* save, CBitmap* dcBitmap, BITMAP* info, const RECT* rect);
    bool ClipRestore(CDC* dc, CBitmap* save, CBitmap* dcBitmap, BITMAP* info, const RECT* rect, CRgn* region);

    // Selects `reselect` into the DC (when it has a handle), makes sure `bitmap` is at
    // least cx × cy (a new one is (cx + 30) × (cy + 30), filled with RGB(255, 196, 255))
    // and selects it. `info` receives its description.
    static bool CreateBitmap(CDC* dc, CBitmap* reselect, CBitmap* bitmap, BITMAP* info, int cx, int cy);
    // The same with a bitmap compatible with the second DC, a new one filled with black.
    static bool CreateBitmap(CDC* dc, CDC* compatibleWith, CBitmap* bitmap, CBitmap* reselect, BITMAP* info, int cx,
                             int cy);

    // Two-level grey: a pixel whose channel average is above 126 becomes 192, else 64.
    // The colour has no effect.
    bool GrayVRCP(HDC dc, int x, int y, int cx, int cy, COLORREF color);
    // Embossed disabled look of an image with its mask (mask pixel 0 = opaque) over a
    // rectangle of the image: dark opaque pixels become the shadow colour with a
    // highlight one pixel down and right, everything else transparent black.
    bool GrayVRCP(HDC dc, HBITMAP image, HBITMAP mask, int x, int y, int cx, int cy, COLORREF color);
    bool GrayVRCP(HDC dc, HBITMAP image, HBITMAP mask, const RECT* rect, COLORREF color);

    // A copy of the source list with every image given the disabled look; returns dest.
    CImageList* CreateGrayVRCPImageList(CDC* dc, CImageList* dest, CImageList* src);
    // The same into a new list, which the caller owns (null on failure).
    CImageList* CreateGrayVRCPImageList(CDC* dc, CImageList* src);

    // Reads the rows of a rectangle of the DC's pixels as 24 bits into `buffer`. For a
    // DC with a bitmap of its own (a memory DC) the rows come from that bitmap, full
    // width, and *work is set to it; otherwise the rectangle is copied into the work
    // bitmap *work (grown as needed) at its top left and read from there. `stride` is
    // the row length, `firstLine` and `lines` the scan lines handed to GetDIBits
    // (counted from the bottom of the bitmap), `linesRead` what it returned.
    static bool GetDeviceContext24BitsCC(CDC* dc, BITMAP& bitmap, BITMAPINFO& info, CMemoryStorage& buffer,
                                         CBitmap** work, const RECT* rect, int& stride, UINT& firstLine, UINT& lines,
                                         int& linesRead);

    // Loads a bitmap resource of at most 8 bits a pixel with the standard greys of its
    // colour table replaced by the current system colours (mono: all white but black).
    // The caller owns the result; NULL when the resource is missing or malformed.
    static HBITMAP LoadSysColorBitmap(CDC* dc, HINSTANCE instance, HRSRC resource, BOOL mono);

protected:
    static CImaging* m_pimaging;

    CCriticalSection m_lock;
    CMemoryStorage m_buffer1;  // destination pixels, or those of the one DC worked on
    CMemoryStorage m_buffer2;  // source pixels
    CMemoryStorage m_buffer3;  // mask pixels
    CBitmap m_work1;
    CBitmap m_work2;
    CBitmap m_work3;

private:
    CImaging(const CImaging&) = delete;
    CImaging& operator=(const CImaging&) = delete;

    bool BlendSources(CDC* dest, int x, int y, int cx, int cy, CDC* src, int xSrc, int ySrc, CDC* mask, int xMask,
                      int yMask, BYTE alpha);
    bool ChangeRectangle(CDC* dc, int x, int y, int cx, int cy, CBitmap* work, COLORREF color, BYTE alpha, bool invert);
    bool ClipRegionOf(CDC* dc, CRgn& region);
};
