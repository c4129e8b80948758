#include "PixelRect.h"

namespace imaging {

namespace {

// GetDIBits and SetDIBits want a bitmap that no DC has selected, so a 1x1 bitmap takes
// the DC's place while they run. Selecting it fails on a DC without a bitmap of its
// own (a window or screen DC), which is how such DCs are told apart.
class CBitmapStandIn
{
public:
    explicit CBitmapStandIn(HDC dc) : m_dc(dc), m_own(NULL)
    {
        m_standIn = ::CreateCompatibleBitmap(dc, 1, 1);
        if (m_standIn != NULL)
            m_own = (HBITMAP)::SelectObject(dc, m_standIn);
    }
    ~CBitmapStandIn()
    {
        if (m_own != NULL)
            ::SelectObject(m_dc, m_own);
        if (m_standIn != NULL)
            ::DeleteObject(m_standIn);
    }
    CBitmapStandIn(const CBitmapStandIn&) = delete;
    CBitmapStandIn& operator=(const CBitmapStandIn&) = delete;

    // The DC's own bitmap, released for the DIB functions; null for a DC without one.
    HBITMAP Own() const { return m_own; }

private:
    HDC m_dc;
    HBITMAP m_standIn;
    HBITMAP m_own;
};

int AllocateRows(CMemoryStorage& buffer, int stride, UINT lines)
{
    try
    {
        buffer.Allocate((unsigned long)stride * lines);
    }
    catch (CException* e)
    {
        e->Delete();
        return errAllocate;
    }
    return errNone;
}

// Makes sure the work bitmap can hold cx × cy, with a margin so that slightly larger
// rectangles later need no new one.
bool PrepareWorkBitmap(CBitmap& work, int cx, int cy)
{
    BITMAP description;
    if (work.GetSafeHandle() != NULL && work.GetBitmap(&description) && description.bmWidth >= cx &&
        description.bmHeight >= cy)
        return true;
    work.DeleteObject();
    // A 24-bit section, because a 24-bit device bitmap cannot be selected into a DC of
    // another depth.
    BITMAPINFO info;
    SetTopDown24(info.bmiHeader, cx + 100, cy + 100);
    void* bits = NULL;
    return work.Attach(::CreateDIBSection(NULL, &info, DIB_RGB_COLORS, &bits, NULL, 0)) != FALSE;
}

// Copies between a DC's rectangle and the top left of a bitmap.
bool CopyWithBitmap(HDC dc, HBITMAP bitmap, const RECT& rect, bool intoBitmap)
{
    HDC memory = ::CreateCompatibleDC(dc);
    if (memory == NULL)
        return false;
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    BOOL copied = FALSE;
    if (old != NULL)
    {
        int cx = rect.right - rect.left, cy = rect.bottom - rect.top;
        copied = intoBitmap ? ::BitBlt(memory, 0, 0, cx, cy, dc, rect.left, rect.top, SRCCOPY)
                            : ::BitBlt(dc, rect.left, rect.top, cx, cy, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
    }
    ::DeleteDC(memory);
    return copied != FALSE;
}

int ReadRows(HDC dc, HBITMAP bitmap, BITMAP& description, BITMAPINFO& info, CMemoryStorage& buffer, int top,
             int count, int& stride, UINT& firstLine, UINT& lines, int& linesRead)
{
    SetTopDown24(info.bmiHeader, description.bmWidth, description.bmHeight);
    stride = Stride24(description.bmWidth);
    // Only the rows that lie inside the bitmap are read.
    int first = top < 0 ? 0 : top;
    int end = top + count > description.bmHeight ? description.bmHeight : top + count;
    lines = end > first ? (UINT)(end - first) : 0;
    // With rows stored top to bottom, scan lines are still counted from the bottom.
    firstLine = lines > 0 ? (UINT)(description.bmHeight - end) : 0;
    linesRead = 0;
    if (lines == 0)
        return errNone;
    int error = AllocateRows(buffer, stride, lines);
    if (error != errNone)
        return error;
    linesRead = ::GetDIBits(dc, bitmap, firstLine, lines, buffer.GetAllocation(), &info, DIB_RGB_COLORS);
    return linesRead == (int)lines ? errNone : errRead;
}

}  // namespace

int ReadDeviceContext24(CDC* dc, BITMAP& bitmap, BITMAPINFO& info, CMemoryStorage& buffer, CBitmap** work,
                        const RECT* rect, int& stride, UINT& firstLine, UINT& lines, int& linesRead)
{
    HDC hdc = dc->GetSafeHdc();
    int cx = rect->right - rect->left, cy = rect->bottom - rect->top;
    {
        CBitmapStandIn standIn(hdc);
        if (standIn.Own() != NULL)
        {
            // A memory DC: read straight from its bitmap, rows of the full width.
            if (!::GetObject(standIn.Own(), sizeof bitmap, &bitmap))
                return errBitmapInfo;
            POINT origin = {0, 0};
            ::GetViewportOrgEx(hdc, &origin);
            *work = CBitmap::FromHandle(standIn.Own());
            return ReadRows(hdc, standIn.Own(), bitmap, info, buffer, rect->top + origin.y, cy, stride, firstLine,
                            lines, linesRead);
        }
    }
    // A DC without a bitmap of its own: copy the rectangle into the work bitmap first.
    CBitmap* copy = *work;
    if (copy == NULL || !PrepareWorkBitmap(*copy, cx, cy))
        return errAllocate;
    if (!copy->GetBitmap(&bitmap))
        return errBitmapInfo;
    if (!CopyWithBitmap(hdc, (HBITMAP)copy->GetSafeHandle(), *rect, true))
        return errRead;
    return ReadRows(hdc, (HBITMAP)copy->GetSafeHandle(), bitmap, info, buffer, 0, cy, stride, firstLine, lines,
                    linesRead);
}

CPixelRect::CPixelRect(CDC* dc, CMemoryStorage& buffer, CBitmap* work)
    : m_dc(dc), m_buffer(buffer), m_work(work), m_source(NULL), m_stride(0), m_firstLine(0), m_lines(0),
      m_linesRead(0), m_rectTop(0), m_bufferTop(0), m_columnOffset(0), m_firstRow(0), m_endRow(0)
{
    ZeroMemory(&m_rect, sizeof m_rect);
    ZeroMemory(&m_bitmap, sizeof m_bitmap);
    ZeroMemory(&m_info, sizeof m_info);
}

int CPixelRect::Read(int x, int y, int cx, int cy)
{
    ::SetRect(&m_rect, x, y, x + cx, y + cy);
    m_source = m_work;
    int error = ReadDeviceContext24(m_dc, m_bitmap, m_info, m_buffer, &m_source, &m_rect, m_stride, m_firstLine,
                                    m_lines, m_linesRead);
    if (error != errNone)
        return error;

    if (ReadsOwnBitmap())
    {
        POINT origin = m_dc->GetViewportOrg();
        m_rectTop = y + origin.y;
        m_columnOffset = x + origin.x;
    }
    else
    {
        m_rectTop = 0;  // the copy sits at the work bitmap's top left
        m_columnOffset = 0;
    }
    m_bufferTop = m_bitmap.bmHeight - (int)m_firstLine - (int)m_lines;
    m_firstRow = m_lines > 0 ? m_bufferTop - m_rectTop : 0;
    m_endRow = m_firstRow + (int)m_lines;
    return errNone;
}

BYTE* CPixelRect::Row(int row) const
{
    return (BYTE*)m_buffer.GetAllocation() + (size_t)(m_rectTop + row - m_bufferTop) * m_stride;
}

int CPixelRect::WriteBack()
{
    if (m_lines == 0)
        return errNone;
    HDC hdc = m_dc->GetSafeHdc();
    if (ReadsOwnBitmap())
    {
        CBitmapStandIn standIn(hdc);
        if (standIn.Own() == NULL)
            return errWrite;
        int written = ::SetDIBits(hdc, standIn.Own(), m_firstLine, m_lines, m_buffer.GetAllocation(), &m_info,
                                  DIB_RGB_COLORS);
        return written == (int)m_lines ? errNone : errWrite;
    }
    HBITMAP copy = (HBITMAP)m_work->GetSafeHandle();
    if (::SetDIBits(hdc, copy, m_firstLine, m_lines, m_buffer.GetAllocation(), &m_info, DIB_RGB_COLORS) !=
        (int)m_lines)
        return errWrite;
    return CopyWithBitmap(hdc, copy, m_rect, false) ? errNone : errWrite;
}

}  // namespace imaging
