// One record of the firmware table: how the firmware version the telephone system
// reports selects a family, with that family's trees and first-time wizard views.
#pragma once
#include "ViewTrees.h"

class CPbxParams;

namespace _PbxViewInfo {

struct CVersionItem {
    const EView* m_wizardViews;       // ends with EViewNone
    const CViewTreeEdge* m_normalTree;
    const char* m_versionText;        // build code, a point, the 2-digit family number
    long m_lowestBuild, m_highestBuild;
    long m_lowestFamily, m_highestFamily;
    const CViewTreeEdge* m_restrictedTree;
    int m_index;
    int m_follows;                    // the family this one follows, -1 for the oldest
    // Used only when the system reports no firmware version text.
    const char* m_productName;
    const char* m_releaseText;
    long m_lowestRecordVersion, m_highestRecordVersion;
    long m_numberAfterTexts;

    bool IsEnd() const;
    bool Matches(const CPbxParams& params) const;
};

// The first-time wizard's views, ending with EViewNone; every family shares it.
extern const EView g_wizardViews[];
// The firmware table, ending with the end record.
extern const CVersionItem g_versionTable[];

} // namespace _PbxViewInfo
