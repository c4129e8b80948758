// Points, sizes and rectangles: the Win32 POINT, SIZE and RECT with constructors,
// arithmetic and the usual rectangle operations. They add no data, so a CRect can
// be passed wherever a RECT* is expected and arrays of them keep the Win32 layout.
#pragma once
#include "afx/base.h"

// Gives Win32 geometry values arithmetic: a size or point added to a rectangle moves it, while a
// rectangle added to a rectangle grows each side by its own amount. Binary operators work on
// copies; the compound ones change the object in place and return nothing, so they cannot be
// chained. Sizes and points convert to each other through one-argument constructors. CSize comes
// first, so its operators that return points or rectangles get their bodies after CRect, where
// those types are complete. A rectangle may have its sides crossed until NormalizeRect swaps them.
class CPoint;
class CRect;

class CSize : public tagSIZE
{
public:
    CSize() { cx = cy = 0; }
    CSize(int x, int y) { cx = x; cy = y; }
    CSize(SIZE size) { cx = size.cx; cy = size.cy; }
    CSize(POINT point) { cx = point.x; cy = point.y; }
    // A packed DWORD holds cx in its low and cy in its high word, both signed.
    CSize(DWORD packed) { cx = (short)LOWORD(packed); cy = (short)HIWORD(packed); }

    BOOL operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    BOOL operator!=(SIZE size) const { return !(*this == size); }
    void operator+=(SIZE size) { cx += size.cx; cy += size.cy; }
    void operator-=(SIZE size) { cx -= size.cx; cy -= size.cy; }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    inline CPoint operator+(POINT point) const;
    inline CPoint operator-(POINT point) const;
    inline CRect operator+(const RECT* rect) const;
    inline CRect operator-(const RECT* rect) const;
};

class CPoint : public tagPOINT
{
public:
    CPoint() { x = y = 0; }
    CPoint(int px, int py) { x = px; y = py; }
    CPoint(POINT point) { x = point.x; y = point.y; }
    CPoint(SIZE size) { x = size.cx; y = size.cy; }
    // A packed DWORD (as in mouse messages) holds x in its low and y in its high word.
    CPoint(DWORD packed) { x = (short)LOWORD(packed); y = (short)HIWORD(packed); }

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }

    BOOL operator==(POINT point) const { return x == point.x && y == point.y; }
    BOOL operator!=(POINT point) const { return !(*this == point); }
    void operator+=(SIZE size) { x += size.cx; y += size.cy; }
    void operator-=(SIZE size) { x -= size.cx; y -= size.cy; }
    void operator+=(POINT point) { x += point.x; y += point.y; }
    void operator-=(POINT point) { x -= point.x; y -= point.y; }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    // The operand's type picks the result: taking a size from a point leaves a point, while taking
    // a point from a point gives a CSize.
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
    // The difference of two points is the size between them.
    CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
    inline CRect operator+(const RECT* rect) const;
    inline CRect operator-(const RECT* rect) const;
};

class CRect : public tagRECT
{
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& rect) { ::CopyRect(this, &rect); }
    CRect(const RECT* rect) { ::CopyRect(this, rect); }
    // The second argument's type decides its meaning. Point (10,20) with size (30,40) gives right
    // 40 and bottom 60; with a POINT (30,40) the next constructor gives right 30 and bottom 40.
    CRect(POINT point, SIZE size) { left = point.x; top = point.y; right = left + size.cx; bottom = top + size.cy; }
    CRect(POINT topLeft, POINT bottomRight) { left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y; }

    // Right and bottom lie just outside the rectangle, so no 1 is added. Crossed sides give a
    // negative result: left 30 and right 10 give -20.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // The corners are the rectangle's own fields seen as points, so they can be changed in place.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(this); }
    // One CPoint further on is the right/bottom pair. This holds only while CPoint stays two LONGs
    // and adds no fields or virtual functions.
    CPoint& BottomRight() { return *(reinterpret_cast<CPoint*>(this) + 1); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(this); }
    const CPoint& BottomRight() const { return *(reinterpret_cast<const CPoint*>(this) + 1); }
    // Integer division drops the fraction towards zero: sides 0 and 5 give 2, sides -5 and 0 give
    // -2. The sum of the two sides must fit in a LONG.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // A const rectangle converts only to LPCRECT, so Win32 calls that write through the pointer
    // need a non-const one.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // TRUE whenever the width or height is zero or negative, wherever the rectangle lies:
    // (5,5,5,9) is empty here but not null for IsRectNull.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // The left and top edges count as inside, the right and bottom edges do not. Call
    // NormalizeRect first if the sides may be crossed, as no point is inside such a rectangle.
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }

    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT rect) { ::CopyRect(this, rect); }
    BOOL EqualRect(LPCRECT rect) const { return ::EqualRect(this, rect); }

    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // The argument is four margins, not a position: (10,10,20,20) inflated by (1,2,3,4) becomes
    // (9,8,23,24).
    void InflateRect(LPCRECT rect) { left -= rect->left; top -= rect->top; right += rect->right; bottom += rect->bottom; }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
    // Nothing stops the sides from crossing: (0,0,10,10) with margins (6,0,6,0) ends with left 6
    // and right 4, a width of -2.
    void DeflateRect(LPCRECT rect) { left += rect->left; top += rect->top; right -= rect->right; bottom -= rect->bottom; }
    void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    void NormalizeRect()
    {
        // Each axis is swapped on its own, so (30,5,10,8) becomes (10,5,30,8). Afterwards neither
        // side pair is crossed.
        if (left > right) { int t = left; left = right; right = t; }
        if (top > bottom) { int t = top; top = bottom; bottom = t; }
    }

    // With no overlap this rectangle becomes all zeros and the result is FALSE.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    // An empty source is ignored, so a union can be built up starting from an empty rectangle
    // without pulling in the origin.
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }
    // The result must itself be a rectangle, so b is cut from a only where it spans a's full width
    // or full height; otherwise this becomes a copy of a.
    BOOL SubtractRect(LPCRECT a, LPCRECT b) { return ::SubtractRect(this, a, b); }

    void operator=(const RECT& rect) { ::CopyRect(this, &rect); }
    // Compares the four coordinates, so two empty rectangles at different places are not equal.
    BOOL operator==(const RECT& rect) const { return ::EqualRect(this, &rect); }
    BOOL operator!=(const RECT& rect) const { return !::EqualRect(this, &rect); }
    void operator+=(POINT point) { OffsetRect(point); }
    void operator+=(SIZE size) { OffsetRect(size); }
    void operator+=(LPCRECT rect) { InflateRect(rect); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    // Shrinks each side by a margin; it does not cut one area out of another, which is
    // SubtractRect's job.
    void operator-=(LPCRECT rect) { DeflateRect(rect); }
    // This rectangle is both source and destination, which the Win32 call allows.
    void operator&=(const RECT& rect) { ::IntersectRect(this, this, &rect); }
    void operator|=(const RECT& rect) { ::UnionRect(this, this, &rect); }

    CRect operator+(POINT point) const { CRect r(*this); r.OffsetRect(point); return r; }
    CRect operator-(POINT point) const { CRect r(*this); r.OffsetRect(-point.x, -point.y); return r; }
    CRect operator+(SIZE size) const { CRect r(*this); r.OffsetRect(size); return r; }
    CRect operator-(SIZE size) const { CRect r(*this); r.OffsetRect(-size.cx, -size.cy); return r; }
    CRect operator+(LPCRECT rect) const { CRect r(*this); r.InflateRect(rect); return r; }
    CRect operator-(LPCRECT rect) const { CRect r(*this); r.DeflateRect(rect); return r; }
    CRect operator&(const RECT& rect) const { CRect r; ::IntersectRect(&r, this, &rect); return r; }
    CRect operator|(const RECT& rect) const { CRect r; ::UnionRect(&r, this, &rect); return r; }
};

inline CPoint CSize::operator+(POINT point) const { return CPoint(cx + point.x, cy + point.y); }
inline CPoint CSize::operator-(POINT point) const { return CPoint(cx - point.x, cy - point.y); }
inline CRect CSize::operator+(const RECT* rect) const { return CRect(rect) + *this; }
// The result is the rectangle moved back by the size, whatever the operand order suggests: size
// (3,4) and (10,10,30,30) give (7,6,27,26). The source rectangle is copied first and stays
// unchanged.
inline CRect CSize::operator-(const RECT* rect) const { return CRect(rect) - *this; }
inline CRect CPoint::operator+(const RECT* rect) const { return CRect(rect) + *this; }
inline CRect CPoint::operator-(const RECT* rect) const { return CRect(rect) - *this; }
