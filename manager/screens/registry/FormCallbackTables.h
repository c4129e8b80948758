// What the registry finishes on a form's controls that the control tables cannot
// describe: the column and list mode of the hunting group form's two extension lists
// (when each list control is created) and the captions and buttons of the permission
// and prohibition lists' edit list boxes (once all controls exist).
#pragma once
#include "ImageMap.h"
#include "PbxViewIds.h"
#include <afx.h>

namespace _PbxViewInfo {

// The one column of a list control embedded in a form, and the list's mode.
struct CEmbeddedListColumn {
    EView m_view;
    UINT m_controlId;
    CTI_CFG_ID m_item;
    int m_captionId;
    int m_width;
    EImageList m_imageList;
    int m_listMode;   // 1: the values not in the cell, 2: the values in it
};

// The caption of an edit list box, in the order the captions are set.
struct CEditListBoxCaption {
    EView m_view;
    UINT m_controlId;
    int m_captionId;
};

// The buttons every captioned edit list box shows (CStdEditListBox::EButton codes); the others are hidden.
extern const int g_editListBoxButtons[2];

// The column of list control controlId on the form of view; null for any other control.
const CEmbeddedListColumn* FindEmbeddedListColumn(EView view, UINT controlId);
// The captions of the edit list boxes on the form of view, in the order they are set;
// count 0 (and null) for a form without them.
const CEditListBoxCaption* FindEditListBoxCaptions(EView view, int& count);

} // namespace _PbxViewInfo
