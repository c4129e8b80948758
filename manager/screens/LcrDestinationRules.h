// What the destination list of an LCR tab keeps consistent with the rules: its rows
// and append row, deleting destinations with their rules, rules for a new destination
// copied from the table's pattern, and the checks before a write.
#pragma once
#include <vector>
#include "LcrRuleStore.h"

class CLcrDestinationRules {
public:
    enum : UINT {
        TextMaximumReached = 23, TextNewDestination = 62898, TextDeleteQuestion = 159, TextRulesFull = 63165,
        TextFieldsRequired = 1885, TextNoDestination = 274,
    };

    CLcrDestinationRules(IScreenCells& cells, CLcrRuleStore& store, IScreenNotices* notices)
        : m_cells(cells), m_store(store), m_notices(notices)
    {
    }

    // The destinations in use lead the rows: the first row whose name or code is an
    // empty text is where a new destination is typed.
    int CountRows();
    // Every destination row holds a name and a code.
    bool AllInUse();
    // The append item's caption.
    UINT AppendCaption() { return AllInUse() ? TextMaximumReached : TextNewDestination; }

    // Clears the destinations' rules and takes them out of the table; nothing when the
    // table's list cannot be read.
    void DeleteDestinations(const std::vector<long>& destinations);
    // New destinations get the rules of the table's first destination with rules (or
    // leave the table when the rules run out); rules of a changed code get the new
    // code and dial string.
    void SynchroniseRules();
    // Before a write: every destination of the table needs both fields and the table
    // at least one destination; then codes are corrected (newer families), half-empty
    // rows deleted and rules synchronised. False refuses the write (text shown).
    bool CheckBeforeWrite(int versionIndex);

private:
    void RemoveFromTable(long destination);
    IScreenCells& m_cells;
    CLcrRuleStore& m_store;
    IScreenNotices* m_notices;
};
