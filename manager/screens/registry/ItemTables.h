// Which configuration items the forms and lists of each view read when they become
// active, and the walk that hands them to the cache's request array.
#pragma once
#include "PbxViewIds.h"
#include "PbxTypes.h"

class CMsgUsrIPbxIImportRowArray;

namespace _PbxViewInfo {

struct CViewItemRow {
    EView m_view;
    CTI_CFG_ID m_item;
    int m_lowestFamily;  // asked for from this version index on; 0: always, also before a family is known

    bool IsEnd() const { return m_view == EViewNone; }
};

extern const CViewItemRow g_formItemTable[];
extern const CViewItemRow g_listItemTable[];

// Appends the items of view that the family at versionIndex reads, in table order.
void AppendImportRows(const CViewItemRow* table, EView view, int versionIndex, CMsgUsrIPbxIImportRowArray& rows);

} // namespace _PbxViewInfo
