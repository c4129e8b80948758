// Tinting and inverting rectangles of a DC.
#include "pirsel/Imaging.h"
#include "PixelRect.h"

using namespace imaging;

namespace {

// Mixes each channel as a weighted mean whose weights add up to 255: alpha 0 keeps the pixel and
// 255 replaces it. A channel of 100 tinted with 200 at alpha 51 becomes (100 * 204 + 200 * 51) /
// 255 = 120.
void TintRow(BYTE* pixel, int count, COLORREF color, BYTE alpha)
{
    const int keep = 255 - alpha;
    const int blue = GetBValue(color) * alpha, green = GetGValue(color) * alpha, red = GetRValue(color) * alpha;
    for (int i = 0; i < count; ++i, pixel += 3)
    {
        pixel[0] = (BYTE)((pixel[0] * keep + blue) / 255);
        pixel[1] = (BYTE)((pixel[1] * keep + green) / 255);
        pixel[2] = (BYTE)((pixel[2] * keep + red) / 255);
    }
}

// Inverting the same pixels twice restores them.
void InvertRow(BYTE* pixel, int count)
{
    for (int i = 0; i < count * 3; ++i)
        pixel[i] = (BYTE)(255 - pixel[i]);
}

}  // namespace

bool CImaging::ColorBlend(CDC* dc, int x, int y, int cx, int cy, COLORREF color, BYTE alpha)
{
    if (cx < 1 || cy < 1)
        return true;
    return WithoutExceptions(false, [&] { return ChangeRectangle(dc, x, y, cx, cy, &m_work1, color, alpha, false); });
}

bool CImaging::ColorBlend(CDC* dc, const RECT* rect, COLORREF color, BYTE alpha)
{
    return ColorBlend(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, color, alpha);
}

bool CImaging::ColorInvert(CDC* dc, int x, int y, int cx, int cy)
{
    if (cx < 1 || cy < 1)
        return true;
    // ChangeRectangle ignores the colour and alpha when inverting, hence the zeros.
    return WithoutExceptions(false, [&] { return ChangeRectangle(dc, x, y, cx, cy, &m_work1, 0, 0, true); });
}

// Draws the frame as four strips one pixel thick, each a ColorBlend of its own that takes the lock
// separately. For a 10 by 6 rectangle they are 9 wide or 5 high; a strip that comes out empty is
// skipped there.
bool CImaging::ColorBlend3dRect(CDC* dc, const RECT* rect, COLORREF topLeft, BYTE alpha1, COLORREF bottomRight,
                                BYTE alpha2)
{
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    ColorBlend(dc, rect->left, rect->top, width - 1, 1, topLeft, alpha1);
    ColorBlend(dc, rect->left, rect->top, 1, height - 1, topLeft, alpha1);
    ColorBlend(dc, rect->right - 1, rect->top + 1, 1, height - 1, bottomRight, alpha2);
    ColorBlend(dc, rect->left + 1, rect->bottom - 1, width - 1, 1, bottomRight, alpha2);
    return true;
}

// Tints (or inverts) the part of the rectangle that lies inside the DC's bitmap, in MM_TEXT.
bool CImaging::ChangeRectangle(CDC* dc, int x, int y, int cx, int cy, CBitmap* work, COLORREF color, BYTE alpha,
                               bool invert)
{
    if (dc->GetSafeHdc() == NULL)
        return false;
    // The buffer and work bitmap are members shared between calls, so the lock is held from the
    // read until after the write back.
    CSingleLock guard(&m_lock, TRUE);
    // In MM_TEXT one logical unit is one pixel, which the pixel arithmetic relies on.
    const int oldMode = dc->SetMapMode(MM_TEXT);

    bool done = false;
    CPixelRect pixels(dc, m_buffer1, work);
    if (pixels.Read(x, y, cx, cy) == errNone)
    {
        // Columns left of the bitmap are skipped as well as those beyond its right edge.
        const int skipped = pixels.ColumnOffset() < 0 ? -pixels.ColumnOffset() : 0;
        // With cx 10, a column offset of -3 and a bitmap 5 wide, 3 columns are skipped and min(10,
        // 8) - 3 = 5 remain. With no columns left, the count is zero or less and the loop does not
        // run.
        const int count = std::min(cx, pixels.BufferWidth() - pixels.ColumnOffset()) - skipped;
        for (int row = pixels.FirstRow(); row < pixels.EndRow() && count > 0; ++row)
        {
            BYTE* start = pixels.Row(row) + 3 * (pixels.ColumnOffset() + skipped);
            if (invert)
                InvertRow(start, count);
            else
                TintRow(start, count, color, alpha);
        }
        done = pixels.WriteBack() == errNone;
    }
    // SetMapMode returns 0 on failure, in which case there is no old mode to restore.
    if (oldMode != 0)
        dc->SetMapMode(oldMode);
    return done;
}
