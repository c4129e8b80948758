/*
 * Compares the numbers of a fixed set of rules pairwise and groups those where one starts with the
 * other. Check first reads the entries of all rules into m_entries, then lets FindConflicts gather
 * the later overlaps of each entry into a scratch group, which AddGroup merges into m_conflicts.
 * The row methods present these groups as one flat list, with LocateRow translating a row to a
 * group and an item. Results stay until the next Check, while m_entries is emptied at the end of
 * each run.
 */
#include "NumberingPlan.h"
#include <algorithm>
#include <vector>
#include "TextIds.h"

namespace {
// The rules of every check, in this order: item, number type, label type.
const struct {
    CTI_CFG_ID item;
    CTI_CFG_DATA_TYPE number;
    CTI_CFG_DATA_TYPE label;
} kRules[] = {
    {173, 69, 66}, {13, 26, 75}, {57, 9, 10}, {59, 31, 32}, {65, 38, 39}, {80, 74, 74}, {92, 54, 40}, {94, 33, 33},
};

// Two numbers overlap when the shorter is the start of the longer (byte-wise).
bool Overlap(const CString& a, const CString& b) {
    // For "12" and "123" only two bytes are compared, and they match. An empty text compares zero
    // bytes and so overlaps with everything, which FindConflicts relies on to notice empty
    // numbers.
    const int m = std::min(a.GetLength(), b.GetLength());
    return memcmp((LPCSTR)a, (LPCSTR)b, m) == 0;
}
}  // namespace

CNumberingPlan::CNumberingPlan() : m_pSource(NULL), m_bEmptyNumber(false), m_bMessageSuppressed(false) {}

CNumberingPlan::~CNumberingPlan() {}

void CNumberingPlan::BuildRules() {
    m_rules.RemoveAll();
    for (const auto& rule : kRules)
        m_rules.Add(CCheckConflict(rule.item, rule.number, rule.label));
}

bool CNumberingPlan::IsCollected(CTI_CFG_ID item) const {
    for (int i = 0; i < m_collected.GetSize(); ++i)
        if (m_collected.GetAt(i) == item)
            return true;
    return false;
}

void CNumberingPlan::ReadEntries(const CCheckConflict& rule, std::vector<CEntry>& entries) {
    const bool cached = IsCollected(rule.m_item);
    // Either count may be -1 for an unknown item or type; the loop then does not run and the rule
    // has no entries.
    const int count = cached ? m_pSource->GetCellCount(rule.m_item) : m_pSource->GetTypeCount(rule.m_numberType);
    entries.clear();
    for (int k = 0; k < count; ++k) {
        CEntry entry = {false, CString(), CString()};
        if (cached) {
            VARIANT value;
            ::VariantInit(&value);
            // A cell that is cached but holds no text is skipped like one that is not cached, so
            // it does not pass for an empty number.
            if (m_pSource->GetValue(rule.m_item, k, 0, value) && V_VT(&value) == VT_BSTR) {
                // A null BSTR stands for an empty string, so this entry is usable and its number
                // is empty.
                entry.number = V_BSTR(&value) != NULL ? CString(V_BSTR(&value)) : CString();
                entry.usable = true;
            }
            ::VariantClear(&value);
        } else {
            entry.usable = m_pSource->FormatValue(rule.m_item, rule.m_numberType, entry.number, k);
        }
        // Labels come from the data type with item 0, also when the number came from the cache.
        // The result is not checked: a number takes part whether or not its label formats.
        if (entry.usable)
            m_pSource->FormatValue(0, rule.m_labelType, entry.label, k);
        entries.push_back(entry);
    }
}

void CNumberingPlan::Check(const CItemArray& collected, INumberingPlanSource& source) {
    m_conflicts.RemoveAll();
    m_bEmptyNumber = false;
    m_collected.Copy(collected);
    m_pSource = &source;
    BuildRules();
    m_entries.assign(m_rules.GetSize(), std::vector<CEntry>());
    // All rules must be read before the comparison starts, because FindConflicts looks ahead into
    // the entries of later rules.
    for (int r = 0; r < m_rules.GetSize(); ++r)
        ReadEntries(m_rules.GetAt(r), m_entries[r]);
    for (size_t r = 0; r < m_entries.size(); ++r) {
        for (size_t e = 0; e < m_entries[r].size(); ++e) {
            CConflict scratch;
            FindConflicts(r, e, scratch);
            AddGroup(scratch);
        }
    }
    // The message waits until all pairs are compared, so several empty numbers lead to one message
    // box.
    if (m_bEmptyNumber && !m_bMessageSuppressed)
        source.ShowMessage(IDS_NUMBERING_PLAN_EMPTY_NUMBER, MB_ICONINFORMATION);
    // Cleared even when there was no empty number, so a suppression does not carry over to a later
    // check.
    m_bMessageSuppressed = false;
    m_entries.clear();
}

void CNumberingPlan::FindConflicts(size_t rule, size_t entry, CConflict& scratch) {
    const CEntry& a = m_entries[rule][entry];
    if (!a.usable)
        return;
    const DWORD key = m_rules.GetAt((int)rule).m_numberType;
    for (size_t r = rule; r < m_entries.size(); ++r) {
        const DWORD laterKey = m_rules.GetAt((int)r).m_numberType;
        // Only entries after this one are compared, so a pair is met once. With 1, 10, 100 the
        // first entry gathers all three, the second gathers 10 and 100, and the last finds
        // nothing.
        for (size_t e = r == rule ? entry + 1 : 0; e < m_entries[r].size(); ++e) {
            const CEntry& b = m_entries[r][e];
            if (!b.usable || !Overlap(a.number, b.number))
                continue;
            // This test must follow Overlap, which lets empty numbers through; here they are
            // flagged and kept out of the groups.
            if (a.number.IsEmpty() || b.number.IsEmpty()) {
                m_bEmptyNumber = true;
                continue;
            }
            // The opening entry joins its own group only at the first overlap, so an empty scratch
            // means no conflict.
            if (scratch.m_items.GetSize() == 0)
                scratch.m_items.Add(CConflictItem(key, a.number, a.label));
            scratch.m_items.Add(CConflictItem(laterKey, b.number, b.label));
        }
    }
    if (scratch.m_items.GetSize() > 0)
        scratch.m_number = a.number;
}

void CNumberingPlan::AddGroup(const CConflict& scratch) {
    if (scratch.m_items.GetSize() == 0)
        return;
    for (int g = 0; g < m_conflicts.GetSize(); ++g) {
        CConflict& group = *m_conflicts.ElementAt(g);
        // Groups are merged when their opening numbers are equal. With 5, 5, 51 the second 5
        // gathers itself and 51, both already held by the group of the first 5, so nothing is
        // added.
        if (group.m_number != scratch.m_number)
            continue;
        for (int i = 0; i < scratch.m_items.GetSize(); ++i) {
            const CConflictItem& item = scratch.m_items.GetAt(i);
            bool held = false;
            // The number is not part of this comparison: two entries with the same number type and
            // label count as one, even if their numbers differ.
            for (int j = 0; j < group.m_items.GetSize() && !held; ++j)
                held = group.m_items.GetAt(j).IsSameAs(item);
            if (!held)
                group.m_items.Add(item);
        }
        return;
    }
    m_conflicts.Add(scratch);
}

int CNumberingPlan::GetRowCount() const {
    int rows = 0;
    for (int g = 0; g < m_conflicts.GetSize(); ++g)
        rows += m_conflicts.GetAt(g).m_items.GetSize() + 1;
    return rows;
}

bool CNumberingPlan::LocateRow(int row, int& group, int& item) const {
    if (row < 0)
        return false;
    for (group = 0; group < m_conflicts.GetSize(); ++group) {
        const int rows = m_conflicts.GetAt(group).m_items.GetSize() + 1;
        // Groups of three and two items take rows 0 to 3 and 4 to 6. Row 5 skips the first group,
        // becomes 5 - 4 = 1 in the second and gives item 0; row 4 becomes 0 and gives -1, the
        // group row.
        if (row < rows) {
            item = row - 1;
            return true;
        }
        row -= rows;
    }
    return false;
}

int CNumberingPlan::GetRowKind(int row) const {
    int group = 0, item = 0;
    if (!LocateRow(row, group, item))
        return -1;
    return item < 0 ? 0 : 1;
}

bool CNumberingPlan::GetRowText(CString& text, int row) const {
    int group = 0, item = 0;
    if (!LocateRow(row, group, item))
        return false;
    const CConflict& conflict = m_conflicts.GetAt(group);
    // The test for the group row must come first, since -1 is no valid index into m_items.
    text = item < 0 ? conflict.m_number : conflict.m_items.GetAt(item).m_label;
    return true;
}

int CNumberingPlan::GetRowKey(int row) const {
    int group = 0, item = 0;
    // A group row and a row outside the list give the same answer here; GetRowKind tells them
    // apart.
    if (!LocateRow(row, group, item) || item < 0)
        return PBX_NO_TYPE;
    return (int)m_conflicts.GetAt(group).m_items.GetAt(item).m_key;
}
