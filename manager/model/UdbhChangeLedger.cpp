/*
 * Keeps the net change of each edited cell, as the original value and the latest one, and follows
 * a write of these changes to the telephone system. BeginWrite copies the exported elements,
 * OnElementAnswered assigns answers to them purely by order, and EndWrite or InterruptWrite sorts
 * their cells into an outcome and removes the settled ones from the changes. After an interrupted
 * write, Reconcile compares the remaining changes with what the cache has read and puts them back
 * into it.
 */
#include "UdbhChangeLedger.h"

#include <algorithm>

// Empty and null count as the same value, but neither equals an empty string, which has a type of
// its own.
bool CUdbhChangeLedger::SameValue(const VARIANT& a, const VARIANT& b)
{
    const bool aEmpty = V_VT(&a) == VT_EMPTY || V_VT(&a) == VT_NULL;
    const bool bEmpty = V_VT(&b) == VT_EMPTY || V_VT(&b) == VT_NULL;
    if (aEmpty || bEmpty)
        return aEmpty && bEmpty;
    return AfxVariantEqual(a, b) != FALSE;
}

// The pointer must not be kept across an insertion into the list or a removal from it.
CUdbhChangeLedger::Entry* CUdbhChangeLedger::Find(CTI_CFG_ID item, int row, int column)
{
    for (Entry& entry : m_cells)
        if (entry.cell.SameCell(item, row, column))
            return &entry;
    return nullptr;
}

void CUdbhChangeLedger::Remove(CTI_CFG_ID item, int row, int column)
{
    m_cells.erase(std::remove_if(m_cells.begin(), m_cells.end(),
                                 [&](const Entry& e) { return e.cell.SameCell(item, row, column); }),
                  m_cells.end());
}

void CUdbhChangeLedger::Record(CTI_CFG_ID item, int row, int column, const VARIANT& original, const VARIANT& value)
{
    Entry* entry = Find(item, row, column);
    if (!entry) {
        Entry added;
        added.cell.item = item;
        added.cell.row = row;
        added.cell.column = column;
        // The original is taken only at the first edit of a cell. A cell edited from 5 to 7 and
        // then 9 has original 5 and value 9; setting it to 5 again removes the entry. An
        // unconfirmed entry stays even then, because the system may already hold the value that
        // was sent.
        added.original = original;
        m_cells.push_back(added);
        entry = &m_cells.back();
    }
    entry->cell.value = value;
    // A cell changed back to what the system holds is no change.
    if (!entry->unconfirmed && SameValue(entry->original, value))
        Remove(item, row, column);
}

void CUdbhChangeLedger::Revert(CTI_CFG_ID item, int row, int column, const VARIANT& value)
{
    // Record finds the existing entry and so ignores the original passed here; a cell reverted to
    // its original drops out.
    if (Entry* entry = Find(item, row, column))
        Record(item, row, column, entry->original, value);
}

std::vector<CUdbhChangedCell> CUdbhChangeLedger::Cells() const
{
    std::vector<CUdbhChangedCell> cells;
    for (const Entry& entry : m_cells)
        cells.push_back(entry.cell);
    return cells;
}

// The item of the first element still without an answer, or 0 when no write runs, all are answered
// or that element is empty.
CTI_CFG_ID CUdbhChangeLedger::CurrentItem() const
{
    if (!m_writing || m_answered >= m_elements.size() || m_elements[m_answered].empty())
        return 0;
    return m_elements[m_answered].front().item;
}

// Drops the changes too, unlike ForgetWrite, which ends only the tracking of a write.
void CUdbhChangeLedger::Clear()
{
    m_cells.clear();
    m_elements.clear();
    m_answers.clear();
    m_answered = 0;
    m_writing = false;
}

// Replaces any write still being tracked. The changes themselves stay listed until their elements
// are settled, and an export without elements starts no write.
void CUdbhChangeLedger::BeginWrite(const CMsgUsrIPbxIExport& exported)
{
    m_elements.clear();
    m_answers.clear();
    for (int e = 0; e < exported.GetSize(); ++e) {
        const CMsgUsrIPbxIExportItemRowArray& element = exported.GetData()[e];
        std::vector<CUdbhChangedCell> cells;
        for (int c = 0; c < element.GetSize(); ++c) {
            const CMsgUsrIPbxIExportItemRow& row = element.GetData()[c];
            CUdbhChangedCell cell;
            cell.item = row.m_item;
            cell.row = static_cast<int>(row.m_row);
            cell.column = static_cast<int>(row.m_column);
            cell.value = row.m_value;
            cells.push_back(cell);
        }
        m_elements.push_back(cells);
    }
    m_answered = 0;
    m_writing = !m_elements.empty();
}

void CUdbhChangeLedger::OnElementAnswered(EUdbhElementAnswer answer)
{
    if (!m_writing || m_answered >= m_elements.size())
        return;
    // The list of answers and the counter grow together, so each index below the counter has its
    // answer. Surplus answers were turned away above.
    m_answers.push_back(answer);
    ++m_answered;
}

void CUdbhChangeLedger::SettleAnswered(CUdbhWriteOutcome& outcome)
{
    for (size_t e = 0; e < m_answered && e < m_elements.size(); ++e) {
        for (const CUdbhChangedCell& cell : m_elements[e]) {
            switch (m_answers[e]) {
            case EUdbhElementAnswer::Accepted:
                outcome.written.push_back(cell);
                break;
            case EUdbhElementAnswer::Refused:
                // The cache reads a refused cell back: it is no change any more.
                outcome.refused.push_back(cell);
                break;
            case EUdbhElementAnswer::Unsent:
                outcome.unsent.push_back(cell);
                // Continues the loop over the cells, not just the switch, and so skips the removal
                // below.
                continue;  // stays pending
            }
            Remove(cell.item, cell.row, cell.column);
        }
    }
}

void CUdbhChangeLedger::ForgetWrite()
{
    m_elements.clear();
    m_answers.clear();
    m_answered = 0;
    m_writing = false;
}

// Cells of elements that got no answer appear in no list of the outcome and remain changes.
CUdbhWriteOutcome CUdbhChangeLedger::EndWrite()
{
    CUdbhWriteOutcome outcome;
    SettleAnswered(outcome);
    ForgetWrite();
    return outcome;
}

// With four elements and two answers, element 2 may or may not have reached the system, so its
// cells become unconfirmed; element 3 counts as unwritten. Both remain changes.
CUdbhWriteOutcome CUdbhChangeLedger::InterruptWrite()
{
    CUdbhWriteOutcome outcome;
    SettleAnswered(outcome);
    for (size_t e = m_answered; e < m_elements.size(); ++e) {
        for (const CUdbhChangedCell& cell : m_elements[e]) {
            if (e == m_answered) {
                outcome.unconfirmed.push_back(cell);
                // The entry may be gone if the cell was changed back while the write ran.
                if (Entry* entry = Find(cell.item, cell.row, cell.column))
                    entry->unconfirmed = true;
            } else {
                outcome.unwritten.push_back(cell);
            }
        }
    }
    ForgetWrite();
    return outcome;
}

// The edits are forced and recorded but not notified. Cells the cache refuses are returned and
// stay in the ledger.
std::vector<CUdbhChangedCell> CUdbhChangeLedger::Restore(CUdbh& cache) const
{
    std::vector<CUdbhChangedCell> refused;
    for (const Entry& entry : m_cells) {
        const CUdbhChangedCell& c = entry.cell;
        if (!cache.SetValue(c.item, c.row, c.column, c.value, false, true, true, false))
            refused.push_back(c);
    }
    return refused;
}

// The cache must hold freshly read values when this is called. Take an unconfirmed change from 5
// to 7: if the cache now holds 7, the write had succeeded and the entry goes; if it holds 5, the
// change is pending again.
std::vector<CUdbhChangedCell> CUdbhChangeLedger::Reconcile(CUdbh& cache, std::vector<CUdbhChangedCell>& notApplied)
{
    std::vector<CUdbhChangedCell> alreadyWritten;
    for (size_t i = 0; i < m_cells.size();) {
        Entry& entry = m_cells[i];
        COleVariant held;
        const bool read = cache.GetValue(entry.cell.item, entry.cell.row, entry.cell.column, held);
        if (entry.unconfirmed && read && SameValue(held, entry.cell.value)) {
            alreadyWritten.push_back(entry.cell);
            m_cells.erase(m_cells.begin() + static_cast<long>(i));
            continue;
        }
        entry.unconfirmed = false;
        // Later edits are then compared with what the system holds now. A cell that can't be read
        // keeps its old original.
        if (read)
            entry.original = held;
        ++i;
    }
    // Comes before Restore, which records the changes anew; clearing afterwards would lose those
    // records.
    cache.ClearHistory();
    notApplied = Restore(cache);
    return alreadyWritten;
}
