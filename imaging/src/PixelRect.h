// The pixels of one rectangle of a DC as a 24-bit copy: read, changed in place and
// written back. Rows and columns are addressed relative to the rectangle.
#pragma once
#include "pirsel/Imaging.h"
#include "ImagingSupport.h"

namespace imaging {

// Reads the rectangle's rows into the buffer; returns an EError. See
// CImaging::GetDeviceContext24BitsCC for the outputs.
int ReadDeviceContext24(CDC* dc, BITMAP& bitmap, BITMAPINFO& info, CMemoryStorage& buffer, CBitmap** work,
                        const RECT* rect, int& stride, UINT& firstLine, UINT& lines, int& linesRead);

class CPixelRect
{
public:
    // `work` holds the copy when the DC has no bitmap of its own; it is kept by the caller.
    CPixelRect(CDC* dc, CMemoryStorage& buffer, CBitmap* work);

    int Read(int x, int y, int cx, int cy);
    int WriteBack();

    // Rectangle rows firstRow .. endRow - 1 lie inside the bitmap and were read.
    int FirstRow() const { return m_firstRow; }
    int EndRow() const { return m_endRow; }
    // The buffer column of the rectangle's column 0 (negative when it starts left of
    // the bitmap) and the number of pixels in a buffer row.
    int ColumnOffset() const { return m_columnOffset; }
    int BufferWidth() const { return m_bitmap.bmWidth; }
    // The pixels of rectangle row `row` (FirstRow <= row < EndRow) from buffer column 0.
    BYTE* Row(int row) const;

private:
    bool ReadsOwnBitmap() const { return m_source != m_work; }

    CDC* m_dc;
    CMemoryStorage& m_buffer;
    CBitmap* m_work;
    CBitmap* m_source;
    RECT m_rect;
    BITMAP m_bitmap;
    BITMAPINFO m_info;
    int m_stride;
    UINT m_firstLine;
    UINT m_lines;
    int m_linesRead;
    int m_rectTop;       // bitmap row of the rectangle's row 0
    int m_bufferTop;     // bitmap row of the buffer's row 0
    int m_columnOffset;
    int m_firstRow;
    int m_endRow;
};

}  // namespace imaging
