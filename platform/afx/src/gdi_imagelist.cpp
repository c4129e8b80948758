/*
 * Wraps Win32 image list handles in CImageList objects and keeps track of them in one handle map
 * shared by the whole program. Each Create overload obtains a native handle and passes it to
 * Attach; Detach gives the handle up, and DeleteImageList detaches before it destroys. FromHandle
 * asks the same map for an object for a handle made elsewhere, and DeleteTempMap drops such
 * temporary objects. The image, colour and drawing methods pass m_hImageList to the common
 * controls library and hand back its result, so a list must be attached before they are useful.
 */
#include "afx/gdi.h"
#include "afx/app.h"
#include "gdi_handle_map.h"

namespace {

// The handle is cleared before the delete because the destructor calls DeleteImageList, which
// would otherwise destroy a list still in use by its owner. With NULL it returns at once.
void ReleaseTemporaryImageList(CImageList* list)
{
    list->m_hImageList = NULL;  // the list belongs to someone else
    delete list;
}

CGdiHandleMap<CImageList, HIMAGELIST>& ImageListMap()
{
    // Built on the first call, so it is ready even when a static object elsewhere uses an image
    // list during start-up.
    static CGdiHandleMap<CImageList, HIMAGELIST> map(ReleaseTemporaryImageList);
    return map;
}

CImageList* MakeImageList() { return new CImageList; }

// Image lists need the common controls; loading them once is enough.
void EnsureCommonControls()
{
    static bool loaded = false;
    if (!loaded)
    {
        INITCOMMONCONTROLSEX init = {sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&init);
        loaded = true;
    }
}

}  // namespace

IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::CImageList() : m_hImageList(NULL) {}

// Destroys the list still attached; call Detach first when the handle must outlive the object.
CImageList::~CImageList() { DeleteImageList(); }

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST handle)
{
    return ImageListMap().FromHandle(handle, MakeImageList, &CImageList::m_hImageList);
}

void PASCAL CImageList::DeleteTempMap() { ImageListMap().DeleteTemporaries(); }

BOOL CImageList::Attach(HIMAGELIST handle)
{
    // An object holds one list at a time, so DeleteImageList or Detach has to come before a second
    // Create or Attach.
    ASSERT(m_hImageList == NULL);
    return ImageListMap().Attach(this, &CImageList::m_hImageList, handle);
}

HIMAGELIST CImageList::Detach() { return ImageListMap().Detach(this, &CImageList::m_hImageList); }

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == NULL)
        return FALSE;
    // Detaching first takes the handle out of the map while it is still valid; Windows may later
    // give the same value to another list.
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    EnsureCommonControls();
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask)
{
    return Create(MAKEINTRESOURCE(bitmapId), cx, grow, mask);
}

BOOL CImageList::Create(LPCTSTR bitmapName, int cx, int grow, COLORREF mask)
{
    EnsureCommonControls();
    // The image count follows from the bitmap's width: with cx 16, a bitmap 64 pixels wide gives
    // four images.
    return Attach(ImageList_LoadImage(AfxFindResourceHandle(bitmapName, RT_BITMAP), bitmapName, cx, grow, mask, IMAGE_BITMAP,
                                      LR_CREATEDIBSECTION));
}

BOOL CImageList::Create(CImageList* source)
{
    EnsureCommonControls();
    // The duplicate is a separate list, so each object destroys its own.
    return Attach(ImageList_Duplicate(source->GetSafeHandle()));
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }

BOOL CImageList::SetImageCount(UINT count) { return ImageList_SetImageCount(m_hImageList, count); }

BOOL CImageList::GetImageInfo(int image, IMAGEINFO* info) const { return ImageList_GetImageInfo(m_hImageList, image, info); }

BOOL CImageList::GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }

COLORREF CImageList::SetBkColor(COLORREF color) { return ImageList_SetBkColor(m_hImageList, color); }

COLORREF CImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }

int CImageList::Add(CBitmap* image, CBitmap* mask)
{
    return ImageList_Add(m_hImageList, (HBITMAP)image->GetSafeHandle(), (HBITMAP)mask->GetSafeHandle());
}

int CImageList::Add(CBitmap* image, COLORREF mask)
{
    return ImageList_AddMasked(m_hImageList, (HBITMAP)image->GetSafeHandle(), mask);
}

// Index -1 makes ImageList_ReplaceIcon append the icon instead of replacing one.
int CImageList::Add(HICON icon) { return ImageList_ReplaceIcon(m_hImageList, -1, icon); }

// Later images move down by one: after removing 2, the former image 3 is image 2. Passing -1
// removes them all.
BOOL CImageList::Remove(int image) { return ImageList_Remove(m_hImageList, image); }

int CImageList::Replace(int image, HICON icon) { return ImageList_ReplaceIcon(m_hImageList, image, icon); }

BOOL CImageList::Replace(int image, CBitmap* bitmap, CBitmap* mask)
{
    return ImageList_Replace(m_hImageList, image, (HBITMAP)bitmap->GetSafeHandle(), (HBITMAP)mask->GetSafeHandle());
}

// The icon is a new one that the caller must free with DestroyIcon.
HICON CImageList::ExtractIcon(int image) { return ImageList_ExtractIcon(NULL, m_hImageList, image); }

BOOL CImageList::Draw(CDC* dc, int image, POINT point, UINT style)
{
    return ImageList_Draw(m_hImageList, image, dc->GetSafeHdc(), point.x, point.y, style);
}

BOOL CImageList::DrawIndirect(IMAGELISTDRAWPARAMS* params)
{
    // Overwrites the caller's himl; the other fields, cbSize included, must be filled in
    // beforehand.
    params->himl = m_hImageList;
    return ImageList_DrawIndirect(params);
}

BOOL CImageList::DrawIndirect(CDC* dc, int image, POINT point, SIZE size, POINT origin, UINT style, DWORD rop,
                              COLORREF background, COLORREF foreground)
{
    IMAGELISTDRAWPARAMS params;
    ZeroMemory(&params, sizeof params);
    // The size the common controls of the supported systems understand (without the alpha fields).
    params.cbSize = IMAGELISTDRAWPARAMS_V3_SIZE;
    params.himl = m_hImageList;
    params.i = image;
    params.hdcDst = dc->GetSafeHdc();
    params.x = point.x;
    params.y = point.y;
    // A width and height of zero draw the whole image; otherwise they limit the part drawn,
    // starting at origin.
    params.cx = size.cx;
    params.cy = size.cy;
    params.xBitmap = origin.x;
    params.yBitmap = origin.y;
    params.rgbBk = background;
    params.rgbFg = foreground;
    params.fStyle = style;
    params.dwRop = rop;
    return ImageList_DrawIndirect(&params);
}

// The overlay number counts from one and is used in a drawing style through INDEXTOOVERLAYMASK.
BOOL CImageList::SetOverlayImage(int image, int overlay) { return ImageList_SetOverlayImage(m_hImageList, image, overlay); }
