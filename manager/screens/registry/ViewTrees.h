// The navigation trees: which views stand under which in the navigation tree and as
// pages of tab views. Each tree starts with the root edge (EViewNull, EViewConfigurations)
// and ends with the end edge (EViewNone, EViewNone).
#pragma once
#include "PbxViewIds.h"
#include <vector>

namespace _PbxViewInfo {

struct CViewTreeEdge {
    EView m_parent;
    EView m_child;

    bool IsEnd() const { return m_parent == EViewNone && m_child == EViewNone; }
};

extern const CViewTreeEdge g_viewTreeOldest[];
extern const CViewTreeEdge g_viewTreeOldestRestricted[];
extern const CViewTreeEdge g_viewTreeNewer[];
extern const CViewTreeEdge g_viewTreeNewerRestricted[];

// The children of parent in edge order; empty for a null tree.
void GetChildViews(const CViewTreeEdge* tree, EView parent, std::vector<EView>& children);
// The parent of the first edge whose child is child; EViewNone when none has it.
EView GetParentView(const CViewTreeEdge* tree, EView child);

} // namespace _PbxViewInfo
