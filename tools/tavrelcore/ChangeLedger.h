// The changes the core has made and the telephone system does not hold yet, kept
// apart from the cache's undo log: the cache drops its log whenever the connection
// ends (time-out, lost connection, closed channel), and the core puts the changes
// back so that no edit is lost. It also follows an update element by element, so
// that an update cut short can say which cells were written and which not.
#pragma once
#include <Udbh.h>

#include <string>
#include <vector>

// One changed cell: its address and the value the system is to hold.
struct ChangedCell {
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
struct WriteOutcome {
    std::vector<ChangedCell> written;      // the system accepted them
    std::vector<ChangedCell> refused;      // the system refused them (the cache reads them back)
    std::vector<ChangedCell> unsent;       // the link could not send them: they stay pending
    std::vector<ChangedCell> unconfirmed;  // sent, but no answer came: the system may hold them
    std::vector<ChangedCell> unwritten;    // never sent (the connection ended first)
};

// How the link answered one element of an update.
enum class ElementAnswer { Accepted, Refused, Unsent };

class ChangeLedger {
public:
    // An edit of the cache: `original` is what the cell held before the first change.
    void Record(CTI_CFG_ID item, int row, int column, const VARIANT& original, const VARIANT& value);
    // An undo gave the cell `value` back.
    void Revert(CTI_CFG_ID item, int row, int column, const VARIANT& value);

    bool Empty() const { return m_cells.empty(); }
    std::vector<ChangedCell> Cells() const;
    // The item of the element whose answer is awaited; 0 when none is.
    CTI_CFG_ID CurrentItem() const;
    int Count() const { return static_cast<int>(m_cells.size()); }
    void Clear();

    // An update starts with the export the cache is about to send: its elements are
    // written in this order, one answer each.
    void BeginWrite(const CMsgUsrIPbxIExport& exported);
    void OnElementAnswered(ElementAnswer answer);
    bool IsWriting() const { return m_writing; }
    bool AllAnswered() const { return m_answered >= m_elements.size(); }
    // Every element was answered: the written and refused cells leave the ledger, the
    // unsent ones stay; answers what became of each cell.
    WriteOutcome EndWrite();
    // The connection ended during the write: the answered cells leave the ledger,
    // the others stay; cells sent without an answer are marked unconfirmed.
    WriteOutcome InterruptWrite();

    // Puts every kept change into the cache's log again (the cache cleared it);
    // answers the cells the cache would not take.
    std::vector<ChangedCell> Restore(CUdbh& cache) const;
    // After the system was read again: unconfirmed cells that it already holds were
    // written before the connection ended and leave the ledger (they are answered);
    // the log is rebuilt from the fresh values so that undo and the next update
    // start from what the system holds.
    std::vector<ChangedCell> Reconcile(CUdbh& cache, std::vector<ChangedCell>& notApplied);

private:
    struct Entry {
        ChangedCell cell;
        COleVariant original;
        bool unconfirmed = false;
    };

    Entry* Find(CTI_CFG_ID item, int row, int column);
    void Remove(CTI_CFG_ID item, int row, int column);
    // Sorts the answered elements' cells into `outcome`; the written and refused ones
    // leave the ledger.
    void SettleAnswered(WriteOutcome& outcome);
    void ForgetWrite();

    std::vector<Entry> m_cells;
    std::vector<std::vector<ChangedCell>> m_elements;
    size_t m_answered = 0;
    std::vector<ElementAnswer> m_answers;
    bool m_writing = false;
};

// Two values are the same when they read the same (arrays element by element).
bool SameValue(const VARIANT& a, const VARIANT& b);
