/*
 * Answers child and parent questions by scanning an edge array from its start to the end edge, so
 * each table must have that edge or the scan overruns.
 */
#include "ViewTrees.h"

namespace _PbxViewInfo {

void GetChildViews(const CViewTreeEdge* tree, EView parent, std::vector<EView>& children)
{
    children.clear();
    for (const CViewTreeEdge* edge = tree; edge && !edge->IsEnd(); ++edge)
        if (edge->m_parent == parent)
            children.push_back(edge->m_child);
}

EView GetParentView(const CViewTreeEdge* tree, EView child)
{
    for (const CViewTreeEdge* edge = tree; edge && !edge->IsEnd(); ++edge)
        if (edge->m_child == child)
            return edge->m_parent;
    return EViewNone;
}

} // namespace _PbxViewInfo
