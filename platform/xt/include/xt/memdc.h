// CXTMemDC: draw off the screen, show at once. A memory device context over a
// rectangle of a target DC, filled with a background colour; everything drawn into it
// reaches the target in one copy when the object is destroyed, so a window repainted
// through it never flickers.
#pragma once
#include "xt/base.h"

class XT_API CXTMemDC : public CDC {
public:
    // rect is in the target's logical coordinates; drawing into this DC uses the same.
    CXTMemDC(CDC* pDC, const CRect& rect, COLORREF clrBack = xtAfxData.clr3DFace);
    virtual ~CXTMemDC();

    CBitmap& GetBitmap() { return m_bitmap; }
    // Drops what was drawn: the target is left alone on destruction.
    void Discard() { m_bValid = FALSE; }

protected:
    CDC* m_pDC;         // the target
    CRect m_rc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap;
    BOOL m_bValid;      // FALSE when the memory DC could not be made: drawing goes to the target
};
