// The changes made in the cache that the telephone system does not hold yet, kept
// apart from the cache's undo log. The cache clears its log whenever the connection
// ends (time-out, lost connection, closed channel) while the edited values stay in
// its value map: without the ledger those edits would never be written and nobody
// would be told. The ledger puts them back into the log after such a reset, and it
// follows an update element by element, so that an update cut short can say which
// cells were written, which one was in flight and which were never sent.
//
// The one who edits (the document, or the windowless core) records each edit it
// makes with record on, each undo, and the start and answers of each update.
#pragma once
#include "Udbh.h"

#include <vector>

// One changed cell: its address and the value the system is to hold.
struct CUdbhChangedCell {
    CTI_CFG_ID item = 0;
    int row = 0;
    int column = 0;
    COleVariant value;

    bool SameCell(CTI_CFG_ID otherItem, int otherRow, int otherColumn) const
    {
        return item == otherItem && row == otherRow && column == otherColumn;
    }
};

// What became of the cells of an update.
struct CUdbhWriteOutcome {
    std::vector<CUdbhChangedCell> written;      // the system accepted them
    std::vector<CUdbhChangedCell> refused;      // the system refused them (the cache reads them back)
    std::vector<CUdbhChangedCell> unsent;       // the link could not send them: they stay pending
    std::vector<CUdbhChangedCell> unconfirmed;  // sent, but no answer came: the system may hold them
    std::vector<CUdbhChangedCell> unwritten;    // never sent (the connection ended first)
};

// How the link answered one element of an update.
enum class EUdbhElementAnswer { Accepted, Refused, Unsent };

class CUdbhChangeLedger {
public:
    // An edit of the cache: `original` is what the cell held before the first change.
    void Record(CTI_CFG_ID item, int row, int column, const VARIANT& original, const VARIANT& value);
    // An undo gave the cell `value` back.
    void Revert(CTI_CFG_ID item, int row, int column, const VARIANT& value);

    bool Empty() const { return m_cells.empty(); }
    std::vector<CUdbhChangedCell> Cells() const;
    // The item of the element whose answer is awaited; 0 when none is.
    CTI_CFG_ID CurrentItem() const;
    int Count() const { return static_cast<int>(m_cells.size()); }
    void Clear();

    // An update starts with the export the cache is about to send: its elements are
    // written in this order, one answer each.
    void BeginWrite(const CMsgUsrIPbxIExport& exported);
    void OnElementAnswered(EUdbhElementAnswer answer);
    bool IsWriting() const { return m_writing; }
    bool AllAnswered() const { return m_answered >= m_elements.size(); }
    // Every element was answered: the written and refused cells leave the ledger, the
    // unsent ones stay; answers what became of each cell.
    CUdbhWriteOutcome EndWrite();
    // The connection ended during the write: the answered cells leave the ledger,
    // the others stay; cells sent without an answer are marked unconfirmed.
    CUdbhWriteOutcome InterruptWrite();

    // Puts every kept change into the cache's log again (the cache cleared it);
    // answers the cells the cache would not take.
    std::vector<CUdbhChangedCell> Restore(CUdbh& cache) const;
    // After the system was read again: unconfirmed cells that it already holds were
    // written before the connection ended and leave the ledger (they are answered);
    // the log is rebuilt from the fresh values so that undo and the next update
    // start from what the system holds.
    std::vector<CUdbhChangedCell> Reconcile(CUdbh& cache, std::vector<CUdbhChangedCell>& notApplied);

private:
    struct Entry {
        CUdbhChangedCell cell;
        COleVariant original;
        bool unconfirmed = false;
    };

    // Two values are the same when they read the same (arrays element by element); a
    // missing value and an empty one are the same.
    static bool SameValue(const VARIANT& a, const VARIANT& b);
    Entry* Find(CTI_CFG_ID item, int row, int column);
    void Remove(CTI_CFG_ID item, int row, int column);
    // Sorts the answered elements' cells into `outcome`; the written and refused ones
    // leave the ledger.
    void SettleAnswered(CUdbhWriteOutcome& outcome);
    void ForgetWrite();

    std::vector<Entry> m_cells;
    std::vector<std::vector<CUdbhChangedCell>> m_elements;
    size_t m_answered = 0;
    std::vector<EUdbhElementAnswer> m_answers;
    bool m_writing = false;
};
