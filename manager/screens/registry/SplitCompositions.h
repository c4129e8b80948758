// How each split view is composed: its panes, the form's dialog template, the ids its
// panes are bound to and whether list and form share one bind group; and the dialog
// templates of the entry forms shown as tab pages.
#pragma once
#include "PbxViewIds.h"
#include <afx.h>

namespace _PbxViewInfo {

enum EBindGroups { BindGroupsNone, BindGroupsShared, BindGroupsSeparate };

struct CSplitComposition {
    EView m_view;
    int m_panes;         // 1: the list alone; 2: the list above the form
    UINT m_formDialog;   // 0 without a form pane
    EView m_listId;
    EView m_formId;      // EViewNone without a form pane
    EBindGroups m_groups;
    // The phonebook hands the list's group to the split view; the others start it there.
    bool m_listStartsGroup;
};

struct CTabEntryForm {
    EView m_view;
    UINT m_dialog;
};

// The composition of a split view; null for any other id.
const CSplitComposition* FindSplitComposition(EView view);
// The dialog template of an entry form shown as a tab page; 0 for any other id.
UINT FindTabEntryFormDialog(EView view);

} // namespace _PbxViewInfo
