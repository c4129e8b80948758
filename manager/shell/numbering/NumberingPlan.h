// CNumberingPlan: finds the call numbers that overlap (one number a prefix of
// another, or two equal), which dialling could not tell apart. The document owns
// one, runs the check before it writes changes and when it opens the check window,
// and the check list shows the groups through the row view below. The check
// compares texts only and changes nothing.
#pragma once
#include <afx.h>
#include <vector>
#include <tolbak/BaseArray.h>
#include "NumberingPlanSource.h"
#include "PbxTypes.h"

class CNumberingPlan {
public:
    // A rule: an item that holds one number per row, the data type of its numbers
    // and the data type of the labels shown beside them.
    struct CCheckConflict {
        CCheckConflict() : m_item(0), m_numberType(PBX_NO_TYPE), m_labelType(0) {}
        CCheckConflict(CTI_CFG_ID item, CTI_CFG_DATA_TYPE number, CTI_CFG_DATA_TYPE label)
            : m_item(item), m_numberType(number), m_labelType(label) {}
        CTI_CFG_ID m_item;
        CTI_CFG_DATA_TYPE m_numberType;
        CTI_CFG_DATA_TYPE m_labelType;
    };
    typedef CBaseArray<CCheckConflict, const CCheckConflict&> CCheckConflictArray;

    // One number that takes part in a conflict; the same as another when key and
    // label are equal.
    struct CConflictItem {
        CConflictItem() : m_key(PBX_NO_TYPE) {}
        CConflictItem(DWORD key, const CString& number, const CString& label)
            : m_key(key), m_number(number), m_label(label) {}
        bool IsSameAs(const CConflictItem& other) const { return m_key == other.m_key && m_label == other.m_label; }
        DWORD m_key;  // the number type of its rule
        CString m_number;
        CString m_label;
    };
    typedef CBaseArray<CConflictItem, const CConflictItem&> CConflictItemArray;

    // One group: the number that opened it and the numbers that overlap with it.
    struct CConflict {
        CString m_number;
        CConflictItemArray m_items;
    };
    typedef CBaseArray<CConflict, const CConflict&> CConflictArray;
    typedef CBaseArray<CTI_CFG_ID, CTI_CFG_ID> CItemArray;

    CNumberingPlan();
    virtual ~CNumberingPlan();

    // Runs the check: the collected items' numbers come from the cache, the other
    // rules' numbers from their data types.
    void Check(const CItemArray& collected, INumberingPlanSource& source);
    const CConflictArray& GetConflicts() const { return m_conflicts; }
    const CCheckConflictArray& GetRules() const { return m_rules; }

    bool HasEmptyNumber() const { return m_bEmptyNumber; }
    // Set before opening the check window: its check shows no message. Lasts one check.
    void SuppressMessage() { m_bMessageSuppressed = true; }
    bool IsMessageSuppressed() const { return m_bMessageSuppressed; }

    // The rows of the check list: per group one group row, then one row per item.
    int GetRowCount() const;
    int GetRowKind(int row) const;  // 0 group, 1 item, -1 beyond the last row
    bool GetRowText(CString& text, int row) const;
    int GetRowKey(int row) const;  // an item row's key; 255 otherwise

private:
    // One entry of a rule: its number and label; skipped entries take no part.
    struct CEntry {
        bool usable;
        CString number;
        CString label;
    };
    void BuildRules();
    void ReadEntries(const CCheckConflict& rule, std::vector<CEntry>& entries);
    bool IsCollected(CTI_CFG_ID item) const;
    void FindConflicts(size_t rule, size_t entry, CConflict& scratch);
    void AddGroup(const CConflict& scratch);
    // The group and the item (-1 for the group row) of a row; false beyond the last.
    bool LocateRow(int row, int& group, int& item) const;

    CConflictArray m_conflicts;
    INumberingPlanSource* m_pSource;
    CItemArray m_collected;
    CCheckConflictArray m_rules;
    bool m_bEmptyNumber;
    bool m_bMessageSuppressed;
    std::vector<std::vector<CEntry>> m_entries;  // per rule, the entries of this check
};
