/*
 * Looks up a view's constant control table and feeds its rows to a form in table order, followed
 * by the table's flags. Rows are filtered by version in BuildControls, while the row methods
 * answer questions about a single control.
 */
#include "ControlTables.h"

namespace _PbxViewInfo {

// FindControlTable stops at the closing null, so a new table must be entered before it.
const CControlTable* const g_controlTables[] = {
    &g_controlsPhonebook,
    &g_controlsCallChargeAccounts,
    &g_controlsExtensionsGeneral,
    &g_controlsPermissionLists,
    &g_controlsProhibitionLists,
    &g_controlsPickupGroup,
    &g_controlsHuntingGroup,
    &g_controlsIsdn,
    &g_controlsSystemGeneral,
    &g_controlsRegionalSettings,
    &g_controlsServiceCodes,
    &g_controlsDateAndTime,
    &g_controlsHardwareSettings,
    &g_controlsEmergencyNumbers,
    &g_controlsSoftwareUpdate,
    &g_controlsSensorsAndRelays,
    nullptr,
};

bool CControlRow::HasFunction(int code) const
{
    // A list that fills all its places has no closing 0, so the size limit has to be tested before
    // the element is read.
    for (int i = 0; i < kMaxFunctions && m_functions[i]; ++i)
        if (m_functions[i] == code)
            return true;
    return false;
}

bool CControlRow::IsDependent(UINT controlId) const
{
    for (int i = 0; i < kMaxDependents && m_dependents[i]; ++i)
        if (m_dependents[i] == controlId)
            return true;
    return false;
}

bool CControlRow::IsShownAt(int versionIndex) const
{
    // The minimum version counts only for rows that list function 47; for others the field is
    // ignored.
    return !HasFunction(kFunctionMinVersion) || versionIndex >= m_minVersion;
}

const CControlTable* FindControlTable(EView view)
{
    for (const CControlTable* const* table = g_controlTables; *table; ++table)
        if ((*table)->m_view == view)
            return *table;
    return nullptr;
}

bool BuildControls(EView view, int versionIndex, IFormTableSink& form)
{
    const CControlTable* table = FindControlTable(view);
    if (!table)
        return true;
    for (int i = 0; i < table->m_controlCount; ++i) {
        const CControlRow& control = table->m_controls[i];
        // A row left out here never reaches the form, unlike one that IsShownAt merely hides. With
        // a lowest family of 2, version index 1 skips the row and 2 adds it.
        if (control.m_lowestFamily > 0 && versionIndex < control.m_lowestFamily)
            continue;
        form.AddControl(control);
    }
    if (table->m_checkPending)
        form.SetCheckPending();
    if (table->m_noUndo)
        form.DisableUndo();
    return true;
}

} // namespace _PbxViewInfo
