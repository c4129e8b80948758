// A rectangle with scaling, fitting and alignment operations (the layout of RECT).
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CBaseRect : public tagRECT
{
public:
    // Alignment flags of Align: horizontal part (flags & 3), vertical part (flags & 0xC).
    enum { alignHCenter = 1, alignLeft = 2, alignRight = 3, alignVCenter = 4, alignTop = 8, alignBottom = 12 };

    CBaseRect() {}
    CBaseRect(const RECT& rect);
    CBaseRect(int l, int t, int r, int b);
    CBaseRect& operator=(const RECT& rect);

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CPoint TopRight() const { return CPoint(right, top); }
    CPoint BottomLeft() const { return CPoint(left, bottom); }

    void SetBottomRightSize(int cx, int cy);
    void DeflateBottomRightSizeByRate(double rate);
    void ScaleRect(double sx, double sy, int cx, int cy);
    void ScaleHeightAspect(int height, int cx, int cy);
    // Keeps the aspect ratio, fits inside outer and is centred on it.
    void FitOnCenterOf(const RECT* outer);
    // Keeps the aspect ratio and covers a rectangle of the outer size placed at 0,0.
    void ExtendOnCenter(const RECT* outer);
    void Align(int flags, const RECT* outer);
    // Clamps to the bounds; the minimum size wins over the bounds.
    void ConstraintV5(const RECT* bounds, CSize minimum);
    bool ContainRect(const RECT* r) const;
    bool IsRectInside(const RECT* r) const;
};
