// Tinting that keeps to a clipping region, and the save bitmaps behind it.
//
// The blends write into the DC's bitmap directly, so the DC's clipping region does not
// protect anything. ClipColorBlend therefore saves the pixels that lie outside the
// region, blends, and copies the saved pixels back with the DC clipped to them.
#include "pirsel/Imaging.h"
#include "PixelRect.h"

using namespace imaging;

namespace {

// Makes sure the bitmap holds at least cx × cy (a new one gets a margin of 30 pixels,
// is compatible with `compatibleWith` and is filled with `fill`) and selects it into dc.
bool EnsureSelectedBitmap(CDC* dc, CDC* compatibleWith, CBitmap* bitmap, BITMAP* info, int cx, int cy,
                          COLORREF fill)
{
    BITMAP description;
    bool fresh = false;
    if (bitmap->GetSafeHandle() == NULL || !bitmap->GetBitmap(&description) || description.bmWidth < cx ||
        description.bmHeight < cy)
    {
        bitmap->DeleteObject();
        if (!bitmap->CreateCompatibleBitmap(compatibleWith, cx + 30, cy + 30))
            return false;
        fresh = true;
    }
    if (!bitmap->GetBitmap(&description))
        return false;
    if (info != NULL)
        *info = description;
    if (dc->SelectObject(bitmap) == NULL)
        return false;
    if (fresh)
    {
        RECT all = {0, 0, description.bmWidth, description.bmHeight};
        HBRUSH brush = ::CreateSolidBrush(fill);
        if (brush == NULL)
            return false;
        ::FillRect(dc->GetSafeHdc(), &all, brush);
        ::DeleteObject(brush);
    }
    return true;
}

// The DC's clipping region (device coordinates); false when it has none.
bool CurrentClipRegion(CDC* dc, CRgn& region)
{
    if (!region.CreateRectRgn(0, 0, 0, 0))
        return false;
    return ::GetClipRgn(dc->GetSafeHdc(), (HRGN)region.GetSafeHandle()) == 1;
}

// The part of the rectangle inside the region's bounding box, with the region to use;
// false when there is no region or nothing of the rectangle lies in its box.
bool SavedPart(CDC* dc, const RECT* rect, CRgn*& region, CRgn& current, CRect& part)
{
    if (region == NULL)
    {
        if (!CurrentClipRegion(dc, current))
            return false;
        region = &current;
    }
    CRect box;
    region->GetRgnBox(&box);
    return part.IntersectRect(&box, rect) && part.right > 0 && part.bottom > 0;
}

// The pixels of `part` that lie outside the region.
bool MakeOutside(CRgn& outside, const CRect& part, CRgn* region)
{
    return outside.CreateRectRgnIndirect(&part) && outside.CombineRgn(&outside, region, RGN_DIFF) != ERROR;
}

}  // namespace

bool CImaging::CreateBitmap(CDC* dc, CBitmap* reselect, CBitmap* bitmap, BITMAP* info, int cx, int cy)
{
    return WithoutExceptions(false, [&] {
        if (dc->GetSafeHdc() == NULL || bitmap == NULL)
            return false;
        if (reselect != NULL && reselect->GetSafeHandle() != NULL)
            dc->SelectObject(reselect);
        return EnsureSelectedBitmap(dc, dc, bitmap, info, cx, cy, RGB(255, 196, 255));
    });
}

bool CImaging::CreateBitmap(CDC* dc, CDC* compatibleWith, CBitmap* bitmap, CBitmap* reselect, BITMAP* info, int cx,
                            int cy)
{
    return WithoutExceptions(false, [&] {
        if (dc->GetSafeHdc() == NULL || compatibleWith->GetSafeHdc() == NULL || bitmap == NULL)
            return false;
        if (reselect != NULL && reselect->GetSafeHandle() != NULL)
            dc->SelectObject(reselect);
        return EnsureSelectedBitmap(dc, compatibleWith, bitmap, info, cx, cy, RGB(0, 0, 0));
    });
}

bool CImaging::ClipSave(CDC* dc, CBitmap* save, CBitmap* dcBitmap, BITMAP* info, const RECT* rect)
{
    return ClipSave(dc, save, dcBitmap, info, rect, NULL);
}

bool CImaging::ClipSave(CDC* dc, CBitmap* save, CBitmap* dcBitmap, BITMAP* info, const RECT* rect, CRgn* region)
{
    return WithoutExceptions(false, [&] {
        if (dc->GetSafeHdc() == NULL || save == NULL)
            return false;
        CRgn current;
        CRect part;
        if (!SavedPart(dc, rect, region, current, part))
            return true;  // nothing lies outside a region here

        CDC memory;
        if (!memory.CreateCompatibleDC(dc) ||
            !CreateBitmap(&memory, dc, save, dcBitmap, info, part.right, part.bottom))
            return false;
        // The same viewport origin on both DCs, so the saved pixels keep their device position.
        const CPoint origin = dc->GetViewportOrg();
        memory.SetViewportOrg(origin);
        CRgn outside;
        if (!MakeOutside(outside, part, region))
            return false;
        memory.SelectClipRgn(&outside);
        return memory.BitBlt(part.left - origin.x, part.top - origin.y, part.Width(), part.Height(), dc,
                             part.left - origin.x, part.top - origin.y, SRCCOPY) != FALSE;
    });
}

bool CImaging::ClipRestore(CDC* dc, CBitmap* save, CBitmap* dcBitmap, BITMAP* info, const RECT* rect)
{
    return ClipRestore(dc, save, dcBitmap, info, rect, NULL);
}

bool CImaging::ClipRestore(CDC* dc, CBitmap* save, CBitmap* /*dcBitmap*/, BITMAP* /*info*/, const RECT* rect,
                           CRgn* region)
{
    return WithoutExceptions(false, [&] {
        if (dc->GetSafeHdc() == NULL || save == NULL)
            return false;
        CRgn current;
        CRect part;
        if (!SavedPart(dc, rect, region, current, part))
            return true;
        if (save->GetSafeHandle() == NULL)
            return false;

        CDC memory;
        if (!memory.CreateCompatibleDC(dc) || memory.SelectObject(save) == NULL)
            return false;
        const CPoint origin = dc->GetViewportOrg();
        memory.SetViewportOrg(origin);

        CRgn previous, outside;
        if (!previous.CreateRectRgn(0, 0, 0, 0) || !MakeOutside(outside, part, region))
            return false;
        const bool hadClip = ::GetClipRgn(dc->GetSafeHdc(), (HRGN)previous.GetSafeHandle()) == 1;
        dc->SelectClipRgn(&outside);
        const bool copied = dc->BitBlt(part.left - origin.x, part.top - origin.y, part.Width(), part.Height(), &memory,
                                       part.left - origin.x, part.top - origin.y, SRCCOPY) != FALSE;
        dc->SelectClipRgn(hadClip ? &previous : NULL);
        return copied;
    });
}

bool CImaging::ClipColorBlend(CDC* dc, int x, int y, int cx, int cy, COLORREF color, BYTE alpha)
{
    return ClipColorBlend(dc, x, y, cx, cy, color, alpha, NULL);
}

bool CImaging::ClipColorBlend(CDC* dc, const RECT* rect, COLORREF color, BYTE alpha)
{
    return ClipColorBlend(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, color, alpha,
                          NULL);
}

bool CImaging::ClipColorBlend(CDC* dc, const RECT* rect, COLORREF color, BYTE alpha, CRgn* region)
{
    return ClipColorBlend(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, color, alpha,
                          region);
}

bool CImaging::ClipColorBlend(CDC* dc, int x, int y, int cx, int cy, COLORREF color, BYTE alpha, CRgn* region)
{
    if (cx < 1 || cy < 1)
        return true;
    return WithoutExceptions(false, [&] {
        if (dc->GetSafeHdc() == NULL)
            return false;
        CSingleLock guard(&m_lock, TRUE);
        CRgn current;
        if (region == NULL && CurrentClipRegion(dc, current))
            region = &current;
        if (region == NULL || region->GetSafeHandle() == NULL)
            return ChangeRectangle(dc, x, y, cx, cy, &m_work2, color, alpha, false);  // nothing clips

        // Only the part inside the region's box is blended; of it, what lies outside the
        // region is saved in work bitmap 1 and put back afterwards. (The blend itself
        // uses work bitmap 2, so that a DC without a bitmap keeps the saved pixels intact.)
        const CPoint origin = dc->GetViewportOrg();
        const CRect device(x + origin.x, y + origin.y, x + cx + origin.x, y + cy + origin.y);
        CRect box, part;
        region->GetRgnBox(&box);
        if (!part.IntersectRect(&device, &box))
            return true;  // the whole rectangle lies outside the region
        BITMAP saved;
        if (!ClipSave(dc, &m_work1, NULL, &saved, &part, region))
            return false;
        const bool blended = ChangeRectangle(dc, part.left - origin.x, part.top - origin.y, part.Width(),
                                             part.Height(), &m_work2, color, alpha, false);
        if (blended)
            ClipRestore(dc, &m_work1, NULL, &saved, &part, region);
        return blended;
    });
}
