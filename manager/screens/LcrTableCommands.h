// "Create new tab" and "Delete tab" of the least-cost-routing screen. A table change
// goes to the telephone system at once, through the same write as the update command:
// the numbering-plan check and every screen's write veto apply, and a refusal leaves
// the change in the cache as an edit the next update writes. Against the
// demonstration system, which answers no write, the change stays a local edit.
#pragma once
#include "ScreenCells.h"

class CLcrRuleStore;

// The document's write to the system, as the table commands need it.
class ILcrSystemWrite {
public:
    virtual ~ILcrSystemWrite() {}
    virtual bool IsDemonstration() = 0;
    // The update command's write; false when the check or a screen refused it.
    virtual bool UpdateSystem() = 0;
};

namespace LcrTableCommands {

enum : UINT { TextDeleteQuestion = 102 };

enum class EWrite { NotAsked, Written, Refused, KeptLocal };

struct Result {
    UINT refusal = 0;         // the text already shown when nothing was changed
    int row = -1;             // the table row created or deleted
    EWrite write = EWrite::NotAsked;
};

// After the name dialog: the name goes into the first free row of item 109.
Result CreateTable(IScreenCells& cells, IScreenNotices* notices, const CString& name, ILcrSystemWrite& system);
// The rules of the table's destinations are cleared, its destinations deleted, its
// name emptied (the store's current table).
Result DeleteTable(IScreenCells& cells, CLcrRuleStore& store, ILcrSystemWrite& system);

}  // namespace LcrTableCommands
