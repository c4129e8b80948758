// The header every editable list puts in place of its control's own: the toolkit's
// flat header, drawing owner-drawn items itself with an image of the list's image list
// left of the caption (the per-value columns of check matrices).
#pragma once
#include <xt.h>

class CStdHeaderCtrl : public CXTFlatHeaderCtrl {
public:
    CStdHeaderCtrl() : m_pImageList(nullptr) {}
    void SetImageList(CImageList* images) { m_pImageList = images; }
    CImageList* GetImageList() const { return m_pImageList; }
    void DrawItem(LPDRAWITEMSTRUCT draw) override;

private:
    void DrawSortArrow(CDC& dc, const CRect& item);
    CImageList* m_pImageList;
};
