/*
 * Rectangle arithmetic on edge coordinates: resizing, scaling about a point, fitting into or
 * covering another rectangle, aligning and clamping. Fractional results pass through Trunc, so
 * negative coordinates round up. The two centring methods work out the size first and derive right
 * and bottom from left and top, so rounding the position does not alter the size.
 */
#include "tolbak/BaseRect.h"

// The runtime's conversion: toward zero.
static inline int Trunc(double value)
{
    return (int)value;
}

CBaseRect::CBaseRect(const RECT& rect)
{
    *this = rect;
}

CBaseRect::CBaseRect(int l, int t, int r, int b)
{
    left = l;
    top = t;
    right = r;
    bottom = b;
}

CBaseRect& CBaseRect::operator=(const RECT& rect)
{
    left = rect.left;
    top = rect.top;
    right = rect.right;
    bottom = rect.bottom;
    return *this;
}

void CBaseRect::SetBottomRightSize(int cx, int cy)
{
    right = left + cx;
    bottom = top + cy;
}

// Divides the size by rate with left and top fixed: a width of 100 at rate 4 loses 75 and ends at
// 25. rate must not be zero.
void CBaseRect::DeflateBottomRightSizeByRate(double rate)
{
    const double w = Width(), h = Height();
    right -= Trunc(w - w / rate);
    bottom -= Trunc(h - h / rate);
}

// Distances from (cx, cy) are multiplied: with cx 10 and sx 2, left 15 becomes 20 and right 30
// becomes 50.
void CBaseRect::ScaleRect(double sx, double sy, int cx, int cy)
{
    left = Trunc(cx + (left - cx) * sx);
    right = Trunc(cx + (right - cx) * sx);
    top = Trunc(cy + (top - cy) * sy);
    bottom = Trunc(cy + (bottom - cy) * sy);
}

void CBaseRect::ScaleHeightAspect(int height, int cx, int cy)
{
    const double factor = (double)height / (double)Height();
    ScaleRect(factor, factor, cx, cy);
}

void CBaseRect::FitOnCenterOf(const RECT* outer)
{
    const int W = outer->right - outer->left, H = outer->bottom - outer->top;
    const int w = Width(), h = Height();
    // A zero side has no ratio. It takes 1.0 here, which also caps the factor for the other side,
    // and gets the full outer length below.
    const double fx = w ? (double)W / w : 1.0;
    const double fy = h ? (double)H / h : 1.0;
    // The smaller ratio keeps both sides inside: 200x100 in 100x100 gives 0.5 and 1.0, so the
    // result is 100x50.
    const double f = fx < fy ? fx : fy;
    const double newWidth = w ? w * f : (double)W;
    const int newHeight = h ? Trunc(h * f) : H;
    left = Trunc((W - Trunc(newWidth)) * 0.5 + outer->left);
    top = Trunc((H - newHeight) * 0.5 + outer->top);
    right = left + Trunc(newWidth);
    bottom = top + newHeight;
}

// The larger ratio covers outer completely: 100x50 for 100x100 becomes 200x100 with left at -50.
// Coordinates count from outer's top left corner, and the current width and height must be
// non-zero.
void CBaseRect::ExtendOnCenter(const RECT* outer)
{
    const int W = outer->right - outer->left, H = outer->bottom - outer->top;
    const int w = Width(), h = Height();
    const double fx = (double)W / w, fy = (double)H / h;
    const double f = fx > fy ? fx : fy;
    const int newWidth = Trunc(w * f), newHeight = Trunc(h * f);
    left = Trunc((W - newWidth) * 0.5);
    top = Trunc((H - newHeight) * 0.5);
    right = left + newWidth;
    bottom = top + newHeight;
}

// Bits 0-1 choose the horizontal and bits 2-3 the vertical alignment, so one of each can be
// combined. An unmatched value leaves that axis in place.
void CBaseRect::Align(int flags, const RECT* outer)
{
    int dx = 0, dy = 0;
    switch (flags & 3)
    {
    case alignHCenter: dx = outer->left + (outer->right - outer->left) / 2 - Width() / 2 - left; break;
    case alignLeft: dx = outer->left - left; break;
    case alignRight: dx = outer->right - right; break;
    }
    switch (flags & 0xC)
    {
    case alignVCenter: dy = outer->top + (outer->bottom - outer->top) / 2 - Height() / 2 - top; break;
    case alignTop: dy = outer->top - top; break;
    case alignBottom: dy = outer->bottom - bottom; break;
    }
    OffsetRect(this, dx, dy);
}

void CBaseRect::ConstraintV5(const RECT* bounds, CSize minimum)
{
    if (left < bounds->left)
        left = bounds->left;
    if (right > bounds->right)
        right = bounds->right;
    if (top < bounds->top)
        top = bounds->top;
    if (bottom > bounds->bottom)
        bottom = bounds->bottom;
    // The minimum is applied after clipping and wins over the bounds: left 90, bounds ending at
    // 100 and minimum 20 give right 110.
    if (Width() < minimum.cx)
        right = left + minimum.cx;
    if (Height() < minimum.cy)
        bottom = top + minimum.cy;
}

bool CBaseRect::ContainRect(const RECT* r) const
{
    return r->left >= left && r->right <= right && r->top >= top && r->bottom <= bottom;
}

bool CBaseRect::IsRectInside(const RECT* r) const
{
    return ContainRect(r);
}
