// Internal helpers of the imaging object: its error codes and the barrier that keeps
// exceptions inside the library.
#pragma once
#include <afx.h>
#include <algorithm>

namespace imaging {

// What went wrong inside an operation; they never leave the library, the operation
// just returns false.
enum EError
{
    errNone = 0,
    errBitmapInfo = 3500,  // the bitmap's description cannot be read
    errAllocate = 4000,    // a pixel buffer cannot be allocated
    errRead = 5000,        // the pixels cannot be read
    errWrite = 6000,       // the pixels cannot be written back
};

// Runs an operation and turns any exception it raises into `failure`: the drawing then
// lacks the effect, but the caller's painting goes on.
template <class Result, class Operation>
Result WithoutExceptions(Result failure, Operation operation)
{
    try
    {
        return operation();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }
    return failure;
}

// Row length of a 24-bit DIB: 3 bytes a pixel, padded to a multiple of 4.
inline int Stride24(int width) { return (width * 3 + 3) & ~3; }

// Fills a header for 24-bit rows, top to bottom, of a bitmap of that size.
inline void SetTopDown24(BITMAPINFOHEADER& header, int width, int height)
{
    ZeroMemory(&header, sizeof header);
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
}

}  // namespace imaging
