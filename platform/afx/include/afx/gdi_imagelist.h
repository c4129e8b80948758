// Image lists: an owner of a common-controls image list, deleted with the object.
#pragma once
#include "afx/base.h"
#include "afx/object.h"
#include "afx/gdi_objects.h"
#include <commctrl.h>

class CDC;

class AFX_API CImageList : public CObject
{
    DECLARE_DYNCREATE(CImageList)

public:
    HIMAGELIST m_hImageList;

    CImageList();
    virtual ~CImageList();

    operator HIMAGELIST() const { return AfxIsNullObject(this) ? NULL : m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return AfxIsNullObject(this) ? NULL : m_hImageList; }

    static CImageList* PASCAL FromHandle(HIMAGELIST handle);
    static void PASCAL DeleteTempMap();

    BOOL Attach(HIMAGELIST handle);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    // An empty list of images of cx × cy (flags ILC_COLOR24 | ILC_MASK and the like).
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // A list of the images of a bitmap resource cut into cx-wide pieces; the mask colour is transparent.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    BOOL Create(LPCTSTR bitmapName, int cx, int grow, COLORREF mask);
    // A copy of another list.
    BOOL Create(CImageList* source);

    int GetImageCount() const;
    BOOL SetImageCount(UINT count);
    BOOL GetImageInfo(int image, IMAGEINFO* info) const;
    BOOL GetIconSize(int* cx, int* cy) const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;

    int Add(CBitmap* image, CBitmap* mask);
    int Add(CBitmap* image, COLORREF mask);
    int Add(HICON icon);
    BOOL Remove(int image);
    // Replace(-1, icon) appends the icon.
    int Replace(int image, HICON icon);
    BOOL Replace(int image, CBitmap* bitmap, CBitmap* mask);
    HICON ExtractIcon(int image);

    BOOL Draw(CDC* dc, int image, POINT point, UINT style);
    BOOL DrawIndirect(IMAGELISTDRAWPARAMS* params);
    BOOL DrawIndirect(CDC* dc, int image, POINT point, SIZE size, POINT origin, UINT style = ILD_NORMAL,
                      DWORD rop = SRCCOPY, COLORREF background = CLR_DEFAULT,
                      COLORREF foreground = CLR_DEFAULT);
    BOOL SetOverlayImage(int image, int overlay);
};
