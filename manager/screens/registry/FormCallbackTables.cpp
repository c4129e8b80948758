// The hunting group form's extension lists: the extensions not in the selected group
// (list mode 1) and those in it (list mode 2), both over item 58. The permission and
// prohibition lists' boxes are captioned last first, each with buttons 0 and 1 only.
#include "FormCallbackTables.h"

namespace _PbxViewInfo {

namespace {

// view, control, item, caption, width, image list, list mode
const CEmbeddedListColumn kEmbeddedListColumns[] = {
    {EViewHuntingGroup, 1031, 58, 1029, 159, ImageListValues, 1},  // "Available Extensions:"
    {EViewHuntingGroup, 1032, 58, 1030, 159, ImageListValues, 2},  // "Selected Extensions:"
};

// view, control, caption; the boxes of one form stand together, in the order they are captioned
const CEditListBoxCaption kEditListBoxCaptions[] = {
    {EViewPermissionLists, 1404, 1464},   // "Large"
    {EViewPermissionLists, 1403, 1463},   // "Medium"
    {EViewPermissionLists, 1402, 1462},   // "Small"
    {EViewProhibitionLists, 1840, 1461},  // "Large"
    {EViewProhibitionLists, 1839, 1460},  // "Medium"
    {EViewProhibitionLists, 1838, 1459},  // "Small"
};

} // namespace

const int g_editListBoxButtons[2] = {0, 1};

const CEmbeddedListColumn* FindEmbeddedListColumn(EView view, UINT controlId)
{
    for (const CEmbeddedListColumn& column : kEmbeddedListColumns)
        if (column.m_view == view && column.m_controlId == controlId)
            return &column;
    return nullptr;
}

const CEditListBoxCaption* FindEditListBoxCaptions(EView view, int& count)
{
    const CEditListBoxCaption* first = nullptr;
    count = 0;
    for (const CEditListBoxCaption& caption : kEditListBoxCaptions) {
        if (caption.m_view != view)
            continue;
        if (!first)
            first = &caption;
        ++count;
    }
    return first;
}

} // namespace _PbxViewInfo
