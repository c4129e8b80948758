// One record of the view table: a navigable screen with its window class, caption and
// navigation-tree icons. The window class is kept by name until the windows exist; the
// window half resolves the name to its run-time class.
#pragma once
#include <afx.h>
#include "PbxViewIds.h"

namespace _PbxViewInfo {

struct CViewMapItem {
    EView m_id;
    const char* m_className;  // null for a group node (a tree node without a window)
    int m_captionId;          // -1 in the end record
    int m_helpId;
    HANDLE m_treeItem;        // the navigation-tree item, written by the tree view
    int m_icon;
    int m_selectedIcon;

    bool IsEnd() const;
    bool IsGroupNode() const { return m_className == nullptr; }
    // The language text of the caption; false for the end record's caption -1.
    bool GetCaption(CString& text) const;
};

// The view table, in table order, ending with the end record.
extern const CViewMapItem g_viewTable[];

} // namespace _PbxViewInfo
