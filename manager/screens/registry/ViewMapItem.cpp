/*
 * Tells the record that closes the view table from a group node, which also lacks a class name,
 * and looks up caption texts.
 */
#include "ViewMapItem.h"
#include "PbxTextSource.h"

namespace _PbxViewInfo {

bool CViewMapItem::IsEnd() const
{
    return m_id == EViewNone && m_className == nullptr && m_captionId == -1 && m_treeItem == nullptr
        && m_icon == -1 && m_selectedIcon == -1;
}

bool CViewMapItem::GetCaption(CString& text) const
{
    if (m_captionId == -1)
        return false;
    text = PbxGetText(static_cast<UINT>(m_captionId));
    return true;
}

} // namespace _PbxViewInfo
