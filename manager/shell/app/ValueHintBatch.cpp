/*
 * Merges hints that carry only changed values into one pending hint, which Take hands over before
 * the next round.
 */
#include "ValueHintBatch.h"

typedef CStdViewUpdateHint Hint;

bool CValueHintBatch::IsBatchable(const Hint& hint)
{
    // Other codes (undo and redo, selection, queries) keep their place among the
    // broadcasts: their receivers act on what went before.
    return hint.m_types.GetCount() == 1 && hint.HasType(Hint::hintValueChanged) && hint.m_bindId == -1;
}

void CValueHintBatch::Add(const Hint& hint)
{
    if (!m_pending) {
        m_pending.reset(new Hint);
        m_pending->AddType(Hint::hintValueChanged);
        m_everyValue = false;
        m_cells.clear();
    }
    if (m_everyValue)
        return;
    if (hint.m_items.GetSize() == 0) {
        m_everyValue = true;
        m_pending->m_items.RemoveAll();
        m_cells.clear();
        return;
    }
    for (int i = 0; i < hint.m_items.GetSize(); ++i) {
        const CPbxCfgItemInfo& cell = *hint.m_items.ElementAt(i);
        // The insert reports whether the cell is new: hints for (5,0,1), (5,0,1) and (5,2,1) leave
        // two items, in order of arrival.
        if (m_cells.insert(std::make_tuple(cell.m_item, cell.m_row, cell.m_column)).second)
            m_pending->AddItem(cell);
    }
}

std::unique_ptr<Hint> CValueHintBatch::Take()
{
    m_cells.clear();
    m_everyValue = false;
    // The move leaves the pointer null, so the next Add starts a fresh hint.
    return std::move(m_pending);
}
