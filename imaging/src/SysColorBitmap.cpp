// Bitmap resources drawn in the current system colours.
#include "pirsel/Imaging.h"
#include "PixelRect.h"

using namespace imaging;

namespace {

// The standard colours of button bitmaps and the system colours that replace them.
const CImaging::CSysColorMap kSysColorMap[] = {
    {0x000000, COLOR_BTNTEXT},
    {0x808080, COLOR_BTNSHADOW},
    {0xC0C0C0, COLOR_BTNFACE},
    {0xFFFFFF, COLOR_BTNHIGHLIGHT},
    {0, CImaging::kSysColorMapEnd},
};

// Laid out like a BITMAPINFO but with room for the largest table, that of 8 bits a pixel, so it
// can be cast to one for GDI.
struct CPaletteBitmapInfo
{
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

// Checks a packed bitmap resource and copies its header and colour table; returns the
// pixels, or null when the resource is not a plain bitmap of at most 8 bits a pixel
// whose header, colour table and pixels all lie inside it.
const BYTE* ParsePackedBitmap(const BYTE* data, DWORD size, CPaletteBitmapInfo& info, DWORD& colorCount)
{
    if (data == NULL || size < sizeof(BITMAPINFOHEADER))
        return NULL;
    BITMAPINFOHEADER header;
    CopyMemory(&header, data, sizeof header);
    const DWORD headerSize = header.biSize;
    // Longer headers are accepted too; the colour table then starts after biSize bytes.
    if (headerSize < sizeof(BITMAPINFOHEADER) || headerSize > size)
        return NULL;
    if (header.biPlanes != 1 || header.biCompression != BI_RGB ||
        (header.biBitCount != 1 && header.biBitCount != 4 && header.biBitCount != 8))
        return NULL;
    // A negative height means rows stored top to bottom. LONG_MIN is refused because it has no
    // positive counterpart in a LONG.
    if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == LONG_MIN)
        return NULL;

    const DWORD tableMax = 1u << header.biBitCount;
    // A biClrUsed of zero stands for the full table, such as 16 entries at 4 bits.
    colorCount = header.biClrUsed != 0 ? header.biClrUsed : tableMax;
    // The header was found to fit above, so the subtraction can't wrap; the product is taken in 64
    // bits for the same reason.
    if (colorCount > tableMax || (ULONGLONG)colorCount * sizeof(RGBQUAD) > size - headerSize)
        return NULL;
    const DWORD tableSize = colorCount * sizeof(RGBQUAD);

    // Rows are padded to 4 bytes: 10 pixels of 4 bits give ((40 + 31) / 32) * 4 = 8.
    const ULONGLONG rowBytes = (((ULONGLONG)header.biWidth * header.biBitCount + 31) / 32) * 4;
    const ULONGLONG height = header.biHeight < 0 ? -(LONGLONG)header.biHeight : header.biHeight;
    if (rowBytes * height > size - headerSize - tableSize)
        return NULL;

    // Clearing first leaves entries beyond colorCount black.
    ZeroMemory(&info, sizeof info);
    info.header = header;
    info.header.biSize = sizeof(BITMAPINFOHEADER);  // the copy holds the plain header only
    info.header.biClrUsed = colorCount;
    CopyMemory(info.colors, data + headerSize, tableSize);
    // The pixels are not copied: the pointer leads into the resource data.
    return data + headerSize + tableSize;
}

RGBQUAD TableEntry(COLORREF color)
{
    RGBQUAD entry = {GetBValue(color), GetGValue(color), GetRValue(color), 0};
    return entry;
}

// Replaces the table entries that match the map exactly and leaves other colours alone. Working on
// the table recolours every pixel that uses an entry without touching the pixels.
void MapSystemColors(RGBQUAD* colors, DWORD count, BOOL mono)
{
    for (DWORD i = 0; i < count; ++i)
    {
        // Red and blue are swapped on purpose to match the map's notation: pure red at half
        // strength, 0x80, gives 0x800000.
        const DWORD stored = RGB(colors[i].rgbBlue, colors[i].rgbGreen, colors[i].rgbRed);  // red in bits 16..23
        // The end is recognised by the index, not the colour, since 0 is also the map's black.
        for (const CImaging::CSysColorMap* map = CImaging::s_psyscolormap; map->sysColorIndex != CImaging::kSysColorMapEnd;
             ++map)
        {
            if (map->color != stored)
                continue;
            // In mono the text colour turns black and the other mapped colours white, whatever the
            // system colours are.
            if (mono)
                colors[i] = TableEntry(map->sysColorIndex == COLOR_BTNTEXT ? RGB(0, 0, 0) : RGB(255, 255, 255));
            else
                colors[i] = TableEntry(::GetSysColor(map->sysColorIndex));
            break;
        }
    }
}

// Returns a new bitmap in the format of dc, which the caller must delete, or null if it could not
// be drawn.
HBITMAP DrawPacked(HDC dc, const CPaletteBitmapInfo& info, const BYTE* pixels)
{
    const int width = info.header.biWidth;
    const int height = info.header.biHeight < 0 ? -info.header.biHeight : info.header.biHeight;
    // A new memory DC holds a monochrome bitmap, so the format has to come from dc to keep
    // colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, width, height);
    HDC memory = ::CreateCompatibleDC(dc);
    bool drawn = false;
    if (bitmap != NULL && memory != NULL)
    {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        if (old != NULL)
        {
            // Source and target sizes are equal, so nothing is scaled; the call converts the
            // palette pixels to the bitmap's format.
            int lines = ::StretchDIBits(memory, 0, 0, width, height, 0, 0, width, height, pixels,
                                        (const BITMAPINFO*)&info, DIB_RGB_COLORS, SRCCOPY);
            drawn = lines != 0 && lines != (int)GDI_ERROR;
            ::SelectObject(memory, old);
        }
    }
    if (memory != NULL)
        ::DeleteDC(memory);
    // A bitmap that was created but not drawn is deleted, so callers never get one with undefined
    // content.
    if (!drawn && bitmap != NULL)
    {
        ::DeleteObject(bitmap);
        bitmap = NULL;
    }
    return bitmap;
}

}  // namespace

const CImaging::CSysColorMap* const CImaging::s_psyscolormap = kSysColorMap;

// The caller owns the bitmap. Null comes back if the resource can't be loaded, fails the checks or
// can't be drawn.
HBITMAP CImaging::LoadSysColorBitmap(CDC* dc, HINSTANCE instance, HRSRC resource, BOOL mono)
{
    return WithoutExceptions((HBITMAP)NULL, [&]() -> HBITMAP {
        HGLOBAL loaded = ::LoadResource(instance, resource);
        if (loaded == NULL)
            return NULL;
        const BYTE* data = (const BYTE*)::LockResource(loaded);
        const DWORD size = ::SizeofResource(instance, resource);

        CPaletteBitmapInfo info;
        DWORD colorCount = 0;
        const BYTE* pixels = ParsePackedBitmap(data, size, info, colorCount);
        if (pixels == NULL)
            return NULL;
        // Only the copied table in info is changed; the resource itself stays as loaded, so a
        // later call can map it to new system colours.
        MapSystemColors(info.colors, colorCount, mono);

        HDC hdc = dc->GetSafeHdc();
        // Without a usable dc the screen's determines the bitmap's format, and only that one is
        // released below.
        HDC screen = hdc == NULL ? ::GetDC(NULL) : NULL;
        HBITMAP bitmap = DrawPacked(hdc != NULL ? hdc : screen, info, pixels);
        if (screen != NULL)
            ::ReleaseDC(NULL, screen);
        return bitmap;
    });
}
