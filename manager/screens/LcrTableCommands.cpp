/*
 * Creates a routing table by naming a free row, and deletes one by clearing its rules, then its
 * destinations, then its name. Both commands edit the cells first and ask for the system write
 * last. The caller tells by the result's row whether anything changed, and by its write state how
 * the change ended.
 */
#include "LcrTableCommands.h"
#include "LcrRuleStore.h"
#include "LcrTables.h"

namespace LcrTableCommands {

namespace {

EWrite WriteNow(ILcrSystemWrite& system)
{
    if (system.IsDemonstration())
        return EWrite::KeptLocal;
    return system.UpdateSystem() ? EWrite::Written : EWrite::Refused;
}

}  // namespace

Result CreateTable(IScreenCells& cells, IScreenNotices* notices, const CString& name, ILcrSystemWrite& system)
{
    Result result;
    const int row = LcrTables::FindFreeRow(cells);
    // With no free row the result keeps its defaults: row -1, refusal 0, nothing asked of the
    // system.
    if (row < 0)
        return result;
    result.refusal = LcrTables::CheckName(cells, name);
    if (result.refusal != 0) {
        if (notices)
            notices->Notify(result.refusal);
        return result;
    }
    cells.SetText(LcrTables::ItemTableName, row, 0, name);
    result.row = row;
    result.write = WriteNow(system);
    return result;
}

Result DeleteTable(IScreenCells& cells, CLcrRuleStore& store, ILcrSystemWrite& system)
{
    Result result;
    const int table = store.GetCurrentTable();
    if (table < 0)
        return result;
    std::vector<long> destinations;
    store.GetTableDestinations(destinations);
    // Rules are found through the table's destinations, so they are cleared before those are
    // deleted.
    for (long destination : destinations)
        for (int rule : store.GetDestinationRules(destination))
            store.ClearRule(rule);
    store.DeleteTableDestinations();
    cells.SetText(LcrTables::ItemTableName, table, 0, "");
    result.row = table;
    result.write = WriteNow(system);
    return result;
}

}  // namespace LcrTableCommands
