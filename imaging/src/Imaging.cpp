// The imaging object itself: the process-wide instance, the pixel reader and the bitmap blends.
#include "pirsel/Imaging.h"
#include "PixelRect.h"

using namespace imaging;

CImaging* CImaging::m_pimaging = NULL;

CImaging::CImaging() : m_buffer1(NULL), m_buffer2(NULL), m_buffer3(NULL) {}

// The members free the buffers, delete the work bitmaps and the critical section.
CImaging::~CImaging() {}

CImaging* CImaging::GetImaging() { return m_pimaging; }

// Just the pointer changes; an instance installed before is not deleted.
void CImaging::SetImaging(CImaging* imaging) { m_pimaging = imaging; }

bool CImaging::GetDeviceContext24BitsCC(CDC* dc, BITMAP& bitmap, BITMAPINFO& info, CMemoryStorage& buffer,
                                        CBitmap** work, const RECT* rect, int& stride, UINT& firstLine, UINT& lines,
                                        int& linesRead)
{
    return WithoutExceptions(false, [&] {
        if (dc->GetSafeHdc() == NULL || rect == NULL || work == NULL)
            return false;
        return ReadDeviceContext24(dc, bitmap, info, buffer, work, rect, stride, firstLine, lines, linesRead) ==
               errNone;
    });
}

void CImaging::BitmapBlend24CC(BYTE* dest, const BYTE* src, const BYTE* mask, int count)
{
    // Each channel has its own mask byte, and the division drops the remainder: mask 128, dest 100
    // and src 200 give 38300 / 255 = 150.
    for (int i = 0; i < count * 3; ++i)
        dest[i] = (BYTE)(((255 - mask[i]) * dest[i] + mask[i] * src[i]) / 255);
}

void CImaging::BitmapBlend24CC(BYTE* dest, const BYTE* src, BYTE alpha, int count)
{
    for (int i = 0; i < count * 3; ++i)
        dest[i] = (BYTE)((src[i] * alpha + dest[i] * (255 - alpha)) / 255);
}

bool CImaging::BitmapBlend(CDC* dest, int x, int y, int cx, int cy, CDC* src, int xSrc, int ySrc, CDC* mask,
                           int xMask, int yMask)
{
    if (cx < 1 || cy < 1)
        return true;
    return WithoutExceptions(false, [&] {
        // A null mask has to fail here, because BlendSources would take it as a request for
        // constant opacity, with alpha 0, and report success without any visible blend.
        return mask != NULL && BlendSources(dest, x, y, cx, cy, src, xSrc, ySrc, mask, xMask, yMask, 0);
    });
}

bool CImaging::BitmapBlend(CDC* dest, int x, int y, int cx, int cy, CDC* src, int xSrc, int ySrc, BYTE alpha)
{
    if (cx < 1 || cy < 1)
        return true;
    return WithoutExceptions(false, [&] { return BlendSources(dest, x, y, cx, cy, src, xSrc, ySrc, NULL, 0, 0, alpha); });
}

// Blends src into dest through the mask, or with the constant alpha when there is no mask.
bool CImaging::BlendSources(CDC* dest, int x, int y, int cx, int cy, CDC* src, int xSrc, int ySrc, CDC* mask,
                            int xMask, int yMask, BYTE alpha)
{
    if (dest->GetSafeHdc() == NULL || src->GetSafeHdc() == NULL)
        return false;
    // The buffers and work bitmaps are members shared by all callers of this object, so the lock
    // is held from the first read to the write-back.
    CSingleLock guard(&m_lock, TRUE);

    // Each DC gets a buffer and work bitmap of its own, since all the pixels must be in memory
    // together while the rows are blended.
    CPixelRect destPixels(dest, m_buffer1, &m_work1);
    CPixelRect srcPixels(src, m_buffer2, &m_work2);
    CPixelRect maskPixels(mask, m_buffer3, &m_work3);
    if (destPixels.Read(x, y, cx, cy) != errNone || srcPixels.Read(xSrc, ySrc, cx, cy) != errNone)
        return false;
    if (mask != NULL && maskPixels.Read(xMask, yMask, cx, cy) != errNone)
        return false;

    // Narrows the blend to the columns and rows that every part really has. A part with a buffer
    // 80 pixels wide and a column offset of 30 cuts a cx of 100 down to 50.
    CPixelRect* parts[3] = {&destPixels, &srcPixels, mask != NULL ? &maskPixels : NULL};
    int width = cx, firstRow = 0, endRow = cy;
    for (CPixelRect* part : parts)
    {
        if (part == NULL)
            continue;
        // A negative offset would make the row pointers below start before the row.
        if (part->ColumnOffset() < 0)
            return false;
        width = std::min(width, part->BufferWidth() - part->ColumnOffset());
        firstRow = std::max(firstRow, part->FirstRow());
        endRow = std::min(endRow, part->EndRow());
    }
    if (width < 1 || firstRow >= endRow)
        return true;  // the rectangle lies outside one of the bitmaps: nothing to blend

    // The same row number is used for all parts, as rows count from the top of each part's own
    // rectangle.
    for (int row = firstRow; row < endRow; ++row)
    {
        BYTE* to = destPixels.Row(row) + 3 * destPixels.ColumnOffset();
        const BYTE* from = srcPixels.Row(row) + 3 * srcPixels.ColumnOffset();
        if (mask != NULL)
            BitmapBlend24CC(to, from, maskPixels.Row(row) + 3 * maskPixels.ColumnOffset(), width);
        else
            BitmapBlend24CC(to, from, alpha, width);
    }
    // The destination DC changes only here, so a failed read or an early return above leaves it as
    // it was; source and mask are not written back.
    return destPixels.WriteBack() == errNone;
}
