/*
 * Keeps destination rows, the table's list and the rules in step, working directly on the cells
 * and the rule store. CheckBeforeWrite ties the parts together: it refuses incomplete rows, has
 * the codes corrected, deletes what is then incomplete and synchronises the rules. That order
 * matters, because the correction can empty duplicate codes and changes codes that the rules must
 * then take over.
 */
#include "LcrDestinationRules.h"
#include <algorithm>

typedef CLcrRuleStore S;

// Each column is counted up to its first empty text and the longer run wins: names in rows 0 to 4
// and codes in rows 0 to 3 give 5.
int CLcrDestinationRules::CountRows()
{
    int count = 0;
    for (CTI_CFG_ID item : {CTI_CFG_ID(S::ItemDestinationName), CTI_CFG_ID(S::ItemDestinationCode)}) {
        int leading = 0;
        for (int row = 0; row < m_cells.GetTypeCount(S::TypeDestinations); ++row) {
            CString text;
            if (!m_cells.GetText(item, row, 0, text))
                continue;  // not a text: passed over
            if (text.IsEmpty())
                break;
            // The row number is used instead of a tally, so unreadable rows passed over earlier
            // are included.
            leading = row + 1;
        }
        count = std::max(count, leading);
    }
    return count;
}

bool CLcrDestinationRules::AllInUse()
{
    const int destinations = m_cells.GetTypeCount(S::TypeDestinations);
    int inUse = 0;
    for (int row = 0; row < destinations; ++row) {
        CString name, code;
        if (m_cells.GetText(S::ItemDestinationName, row, 0, name) && !name.IsEmpty() &&
            m_cells.GetText(S::ItemDestinationCode, row, 0, code) && !code.IsEmpty())
            ++inUse;
    }
    // Without this test a type with no destinations would count as full, since 0 equals 0.
    return destinations > 0 && inUse == destinations;
}

void CLcrDestinationRules::RemoveFromTable(long destination)
{
    std::vector<long> listed;
    if (!m_store.GetTableDestinations(listed))
        return;
    auto found = std::find(listed.begin(), listed.end(), destination);
    // A destination the table does not list keeps its code and name.
    if (found == listed.end())
        return;
    listed.erase(found);
    m_cells.SetNumbers(S::ItemTableDestinations, m_store.GetCurrentTable(), 0, listed);
    m_cells.SetText(S::ItemDestinationCode, destination, 0, "");
    m_cells.SetText(S::ItemDestinationName, destination, 0, "");
}

void CLcrDestinationRules::DeleteDestinations(const std::vector<long>& destinations)
{
    std::vector<long> listed;
    if (!m_store.GetTableDestinations(listed))
        return;
    // The rules go even when the table does not list the destination; RemoveFromTable then changes
    // nothing.
    for (long destination : destinations) {
        for (int rule : m_store.GetDestinationRules(destination))
            m_store.ClearRule(rule);
        RemoveFromTable(destination);
    }
}

void CLcrDestinationRules::SynchroniseRules()
{
    std::vector<long> destinations;
    if (!m_store.GetTableDestinations(destinations))
        return;
    std::vector<int> pattern;
    std::vector<std::pair<long, int>> firstRules;
    std::vector<long> fresh;
    for (long destination : destinations) {
        // Rules without intervals are left out of this list, so a destination that has just those
        // counts as new.
        std::vector<int> rules = m_store.GetDestinationRules(destination);
        if (rules.empty()) {
            fresh.push_back(destination);
            continue;
        }
        firstRules.push_back({destination, rules.front()});
        if (pattern.empty())
            pattern = rules;
    }
    if (!pattern.empty()) {
        for (long destination : fresh) {
            // The whole pattern must fit: with 10 rules, 8 in use and a pattern of 3, 11 exceeds
            // 10 and the destination is removed. CountUsedRules also refreshes the counts from
            // which CreateRule picks a free rule, so it has to run before the copying.
            if (m_store.CountUsedRules() + static_cast<int>(pattern.size()) > m_store.GetRuleCount()) {
                if (m_notices)
                    m_notices->Notify(TextRulesFull);
                RemoveFromTable(destination);
                continue;
            }
            for (int model : pattern) {
                int rule = m_store.CreateRule(m_store.GetRuleDay(model), destination, m_store.GetRuleCarrier(model));
                std::vector<long> slots;
                // The copy lists the same pool slots as its model. Storing them also marks the
                // rule as used, so the next CreateRule moves on to another one.
                if (rule >= 0 && m_store.GetRuleIntervals(model, slots))
                    m_store.SetRuleIntervals(rule, slots);
            }
        }
    }
    // The first rule's stored code stands for all rules of the destination: if it equals the
    // current code, none of them is touched.
    for (const auto& first : firstRules) {
        CString code = m_store.GetDestinationCode(first.first), stored;
        m_cells.GetText(S::ItemRuleCode, first.second, 0, stored);
        if (code == stored)
            continue;
        for (int rule : m_store.GetDestinationRules(first.first)) {
            CString dial = m_store.ComposeDialString(first.first, m_store.GetRuleCarrier(rule));
            m_cells.GetText(S::ItemRuleCode, rule, 0, stored);
            // An empty dial string means that the code or the carrier's number is missing; the
            // rule then keeps its old texts.
            if (dial.IsEmpty() || stored.IsEmpty())
                continue;
            m_cells.SetText(S::ItemRuleCode, rule, 0, code);
            m_cells.SetText(S::ItemRuleDialString, rule, 0, dial);
        }
    }
}

bool CLcrDestinationRules::CheckBeforeWrite(int versionIndex)
{
    std::vector<long> rows;
    m_store.GetTableDestinations(rows);
    rows.push_back(CountRows());  // the append row: a name typed there without a code counts
    bool any = false;
    for (long row : rows) {
        CString name, code;
        m_cells.GetText(S::ItemDestinationName, row, 0, name);
        m_cells.GetText(S::ItemDestinationCode, row, 0, code);
        // A row with both fields empty passes here; if the table lists it, it is deleted further
        // down.
        if (name.IsEmpty() != code.IsEmpty()) {
            if (m_notices)
                m_notices->Notify(TextFieldsRequired);
            return false;
        }
        any |= !name.IsEmpty();
    }
    if (!any) {
        if (m_notices)
            m_notices->Notify(TextNoDestination);
        return false;
    }
    if (versionIndex > 0)
        m_store.CorrectDestinationCodes();
    std::vector<long> listed;
    m_store.GetTableDestinations(listed);
    std::vector<long> emptied;
    // The fields are read again because the correction above may have emptied codes that were
    // filled when first checked.
    for (long destination : listed) {
        CString name, code;
        m_cells.GetText(S::ItemDestinationName, destination, 0, name);
        m_cells.GetText(S::ItemDestinationCode, destination, 0, code);
        if (name.IsEmpty() || code.IsEmpty())
            emptied.push_back(destination);
    }
    DeleteDestinations(emptied);
    SynchroniseRules();
    return true;
}
