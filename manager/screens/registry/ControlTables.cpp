#include "ControlTables.h"

namespace _PbxViewInfo {

namespace {

const CControlTable* const kControlTables[] = {
    &g_controlsSystemGeneral,
    &g_controlsHardwareSettings,
};

} // namespace

bool CControlRow::HasFunction(int code) const
{
    for (int i = 0; i < 6 && m_functions[i]; ++i)
        if (m_functions[i] == code)
            return true;
    return false;
}

const CControlTable* FindControlTable(EView view)
{
    for (const CControlTable* table : kControlTables)
        if (table->m_view == view)
            return table;
    return nullptr;
}

bool BuildControls(EView view, int versionIndex, IFormTableSink& form)
{
    const CControlTable* table = FindControlTable(view);
    if (!table)
        return true;
    for (int i = 0; i < table->m_controlCount; ++i) {
        const CControlRow& control = table->m_controls[i];
        if (control.m_minVersion > 0 && versionIndex < control.m_minVersion)
            continue;
        form.AddControl(control);
    }
    if (table->m_checkPending)
        form.SetCheckPending();
    return true;
}

} // namespace _PbxViewInfo
