// The demonstration item table: each configuration item of the data set with its
// data types and its own copy of its rows, searched from the first entry.
//
// The table is built from the constant data set the first time it is asked for and
// only read afterwards, so nothing depends on the order in which static objects of
// different files are constructed.
#pragma once
#include "CreateItemRowArray.h"

namespace _MsgTransHdlVirtualConfigurationItem {

class CItemTableEntry {
public:
    // The end entry: item 0, no rows, all data types 255.
    CItemTableEntry();
    CItemTableEntry(CTI_CFG_ID item, const CCreateItemRowArray& rows, int repeatFlag, int repeatCount);
    CItemTableEntry(const CItemTableEntry& other);
    CItemTableEntry& operator=(const CItemTableEntry& other);
    virtual ~CItemTableEntry();

    bool IsEnd() const { return m_item == 0; }

    // The item as served: the rows of the entry (BuildImportRows), and, when the
    // repeat flag is 1 and the repeat count n is above 1, n - 1 copies of the last row
    // whose rows count on from it.
    void BuildImport(CMsgPbxIUsrIImportRowArray& rows, CStringDataSource* texts) const;

    CTI_CFG_ID m_item;
    CCreateItemRowArray m_rows;
    int m_repeatFlag;
    int m_repeatCount;
};

// The first entry of the table; the table ends with an end entry.
const CItemTableEntry* GetItemTable();

// From `first` onward, the first entry of `item`; null when the end entry comes first.
const CItemTableEntry* FindItemEntry(const CItemTableEntry* first, CTI_CFG_ID item);

} // namespace _MsgTransHdlVirtualConfigurationItem
