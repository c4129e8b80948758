// Grey images: the two-level grey of a rectangle and the embossed disabled look of
// images with masks, also applied to whole image lists. These take no lock and work
// in memory of their own.
#include "pirsel/Imaging.h"
#include "PixelRect.h"

using namespace imaging;

namespace {

// The sum is divided as an integer and rounds down, so 100, 130 and 150 give 380 / 3 = 126. All
// three channels weigh the same, so their order does not matter.
inline int Average(const BYTE* pixel) { return (pixel[0] + pixel[1] + pixel[2]) / 3; }

// DIB pixels store blue first, while a COLORREF has red in its low byte, hence the reversed order.
inline void SetPixel24(BYTE* pixel, COLORREF color)
{
    pixel[0] = GetBValue(color);
    pixel[1] = GetGValue(color);
    pixel[2] = GetRValue(color);
}

// Reads a whole bitmap, rows top to bottom, with the given bits a pixel.
bool ReadWholeBitmap(HDC dc, HBITMAP bitmap, WORD bitCount, BITMAPINFO* info, CMemoryStorage& pixels, int& stride,
                     int& width, int& height)
{
    // The description supplies the size from which the header, the row length and the buffer are
    // all derived.
    BITMAP description;
    if (!::GetObject(bitmap, sizeof description, &description))
        return false;
    width = description.bmWidth;
    height = description.bmHeight;
    // DIB rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits and give (151 / 32) * 4 =
    // 16 bytes; at 8 bits they give 8.
    stride = ((width * bitCount + 31) / 32) * 4;
    SetTopDown24(info->bmiHeader, width, height);
    // SetTopDown24 has just set 24 bits, so the real depth has to be stored after it.
    info->bmiHeader.biBitCount = bitCount;
    pixels.Allocate((unsigned long)stride * height);
    // GetDIBits returns the number of rows it copied; anything short of the full height counts as
    // failure.
    return ::GetDIBits(dc, bitmap, 0, height, pixels.GetAllocation(), info, DIB_RGB_COLORS) == height;
}

// The whole bitmap as rows of 24 bits, top to bottom.
struct CImageRows
{
    BITMAPINFO info;
    CMemoryStorage pixels;
    int stride = 0;
    int width = 0;
    int height = 0;

    bool Read(HDC dc, HBITMAP bitmap) { return ReadWholeBitmap(dc, bitmap, 24, &info, pixels, stride, width, height); }
    // Needs a successful Read first, whose header, buffer and height it reuses.
    bool Write(HDC dc, HBITMAP bitmap)
    {
        return ::SetDIBits(dc, bitmap, 0, height, pixels.GetAllocation(), &info, DIB_RGB_COLORS) == height;
    }
    // Does no range check: callers must keep x and y inside the bitmap that was read.
    BYTE* At(int x, int y) { return pixels.GetAllocation() + (size_t)y * stride + 3 * x; }
};

// A mask as one byte a pixel: 0 opaque, 1 transparent.
struct CMaskRows
{
    // At 8 bits GetDIBits also fills in a colour table of up to 256 entries, for which a plain
    // BITMAPINFO has no room.
    struct CInfo
    {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info;
    CMemoryStorage pixels;
    int stride = 0;
    int width = 0;
    int height = 0;

    bool Read(HDC dc, HBITMAP bitmap)
    {
        ZeroMemory(&info, sizeof info);
        if (!ReadWholeBitmap(dc, bitmap, 8, (BITMAPINFO*)&info, pixels, stride, width, height))
            return false;
        // Whatever table GDI chose, black entries are opaque and all others transparent;
        // from here on the table is just black (0) and white (1).
        BYTE transparent[256];
        for (int i = 0; i < 256; ++i)
        {
            const RGBQUAD& c = info.colors[i];
            transparent[i] = (c.rgbRed | c.rgbGreen | c.rgbBlue) != 0;
        }
        BYTE* p = pixels.GetAllocation();
        // This runs over the padding bytes too, which does no harm: a byte can't index past the
        // 256 entries.
        for (size_t i = 0, n = (size_t)stride * height; i < n; ++i)
            p[i] = transparent[p[i]];
        // The bytes now mean 0 or 1, so the table must be rewritten to match before Write hands
        // both to SetDIBits.
        ZeroMemory(info.colors, sizeof info.colors);
        info.colors[1].rgbRed = info.colors[1].rgbGreen = info.colors[1].rgbBlue = 255;
        info.header.biClrUsed = 2;
        return true;
    }
    bool Write(HDC dc, HBITMAP bitmap)
    {
        return ::SetDIBits(dc, bitmap, 0, height, pixels.GetAllocation(), (BITMAPINFO*)&info, DIB_RGB_COLORS) ==
               height;
    }
    BYTE* At(int x, int y) { return pixels.GetAllocation() + (size_t)y * stride + x; }
};

// Copies the rectangle into a bitmap of its own, turns each pixel into one of two greys and copies
// the result back. Returns true only if that last copy succeeds.
bool GrayTwoLevel(HDC dc, int x, int y, int cx, int cy)
{
    HDC memory = ::CreateCompatibleDC(dc);
    // Made from dc and not from the new memory DC, whose initial bitmap is monochrome and would
    // give a monochrome copy.
    HBITMAP copy = ::CreateCompatibleBitmap(dc, cx, cy);
    bool done = false;
    if (memory != NULL && copy != NULL)
    {
        HGDIOBJ old = ::SelectObject(memory, copy);
        bool copied = old != NULL && ::BitBlt(memory, 0, 0, cx, cy, dc, x, y, SRCCOPY);
        // GetDIBits and SetDIBits want a bitmap that no DC has selected, so the copy is released
        // here and selected again only for the final BitBlt.
        if (old != NULL)
            ::SelectObject(memory, old);

        CImageRows rows;
        if (copied && rows.Read(dc, copy))
        {
            for (int row = 0; row < cy; ++row)
                for (int column = 0; column < cx; ++column)
                {
                    BYTE* pixel = rows.At(column, row);
                    // An average of 126 still becomes 64; 127 is the first to become 192.
                    const BYTE level = Average(pixel) > 126 ? 192 : 64;
                    pixel[0] = pixel[1] = pixel[2] = level;
                }
            if (rows.Write(dc, copy))
            {
                old = ::SelectObject(memory, copy);
                done = old != NULL && ::BitBlt(dc, x, y, cx, cy, memory, 0, 0, SRCCOPY);
                if (old != NULL)
                    ::SelectObject(memory, old);
            }
        }
    }
    if (copy != NULL)
        ::DeleteObject(copy);
    if (memory != NULL)
        ::DeleteDC(memory);
    return done;
}

// Redraws the image as a shadow-coloured shape with a highlight offset behind it, changing both
// bitmaps in place. The dc only serves the DIB functions; nothing is drawn on it.
bool Emboss(HDC dc, HBITMAP image, HBITMAP mask, int x, int y, int cx, int cy)
{
    // The colours are baked into the pixels, so an embossed image keeps those that were current at
    // this call.
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    CImageRows pixels;
    CMaskRows opacity;
    if (!pixels.Read(dc, image) || !opacity.Read(dc, mask))
        return false;

    // Only the part of the rectangle that both bitmaps hold is changed.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + cx, pixels.width), bottom = std::min(std::min(y + cy, pixels.height), opacity.height);
    const int clippedRight = std::min(right, opacity.width);
    // A rectangle wholly outside the bitmaps is no error; there is just nothing to change.
    if (left >= clippedRight || top >= bottom)
        return true;
    const int width = clippedRight - left, height = bottom - top;

    // 1. Dark opaque pixels are marked.
    CMemoryStorage marks;
    // The marks must be complete before step 2 wipes the pixels they are derived from. They are
    // indexed from the corner of the clipped rectangle, not of the bitmap.
    marks.Allocate((unsigned long)width * height);
    BYTE* marked = marks.GetAllocation();
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            marked[j * width + i] = *opacity.At(left + i, top + j) == 0 && Average(pixels.At(left + i, top + j)) <= 191;

    // 2. Everything becomes transparent black.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
        {
            // Under a transparent mask the colour has to be black, so that combining the image
            // with the background leaves the background as it is.
            SetPixel24(pixels.At(left + i, top + j), RGB(0, 0, 0));
            *opacity.At(left + i, top + j) = 1;
        }
    // 3. A highlight one pixel down and right of each mark ...
    for (int j = 0; j + 1 < height; ++j)
        for (int i = 0; i + 1 < width; ++i)
            if (marked[j * width + i])
            {
                // The loops stop one short of the last row and column, so the highlight can't
                // spill into a neighbouring image of the same bitmap.
                SetPixel24(pixels.At(left + i + 1, top + j + 1), highlight);
                *opacity.At(left + i + 1, top + j + 1) = 0;
            }
    // 4. ... and the shadow on the mark itself.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            if (marked[j * width + i])
            {
                // Drawn last so that the shadow wins where both fall: with marks at (0,0) and
                // (1,1), step 3 highlights (1,1) and (2,2), and this step turns (1,1) back to
                // shadow.
                SetPixel24(pixels.At(left + i, top + j), shadow);
                *opacity.At(left + i, top + j) = 0;
            }

    return pixels.Write(dc, image) && opacity.Write(dc, mask);
}

}  // namespace

// The colour is ignored, as the two greys are fixed. An empty rectangle succeeds even with a null
// dc.
bool CImaging::GrayVRCP(HDC dc, int x, int y, int cx, int cy, COLORREF /*color*/)
{
    if (cx < 1 || cy < 1)
        return true;
    return WithoutExceptions(false, [&] { return dc != NULL && GrayTwoLevel(dc, x, y, cx, cy); });
}

bool CImaging::GrayVRCP(HDC dc, HBITMAP image, HBITMAP mask, int x, int y, int cx, int cy, COLORREF /*color*/)
{
    if (cx < 1 || cy < 1)
        return true;
    return WithoutExceptions(false, [&] { return dc != NULL && Emboss(dc, image, mask, x, y, cx, cy); });
}

// The right and bottom edges are exclusive. The rectangle must not be null, as it is read outside
// WithoutExceptions.
bool CImaging::GrayVRCP(HDC dc, HBITMAP image, HBITMAP mask, const RECT* rect, COLORREF color)
{
    return GrayVRCP(dc, image, mask, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, color);
}

// Fills dest with a copy of src and embosses it image by image; src keeps its look. The two must
// be different lists, because dest is emptied before src is copied.
CImageList* CImaging::CreateGrayVRCPImageList(CDC* dc, CImageList* dest, CImageList* src)
{
    return WithoutExceptions((CImageList*)NULL, [&]() -> CImageList* {
        if (dest == NULL || src == NULL || src->GetSafeHandle() == NULL)
            return NULL;
        dest->DeleteImageList();
        if (!dest->Create(src))
            return NULL;
        // The DIB functions need some DC; without one the screen's serves.
        HDC hdc = dc->GetSafeHdc();
        HDC screen = hdc == NULL ? ::GetDC(NULL) : NULL;
        for (int image = 0, count = dest->GetImageCount(); image < count; ++image)
        {
            // The images of a list share bitmaps, so rcImage is needed to pick out the part that
            // belongs to this one.
            IMAGEINFO info;
            // Images without a mask are left as copied. One that fails to convert also keeps its
            // look, and the list is still returned.
            if (dest->GetImageInfo(image, &info) && info.hbmMask != NULL)
                GrayVRCP(hdc != NULL ? hdc : screen, info.hbmImage, info.hbmMask, &info.rcImage, RGB(192, 192, 192));
        }
        if (screen != NULL)
            ::ReleaseDC(NULL, screen);
        return dest;
    });
}

// The caller owns the returned list and must delete it.
CImageList* CImaging::CreateGrayVRCPImageList(CDC* dc, CImageList* src)
{
    return WithoutExceptions((CImageList*)NULL, [&]() -> CImageList* {
        CImageList* list = new CImageList;
        if (CreateGrayVRCPImageList(dc, list, src) == NULL)
        {
            delete list;
            return NULL;
        }
        return list;
    });
}
