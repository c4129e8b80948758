/*
 * Keeps an initial and a final time in step between two pickers, the members m_initial and m_final
 * and four profile keys, and hands the interval to a table in the form's bind group. BuildControls
 * loads the times from the profile and shows them; a later picker change goes through OnNotify to
 * OnTimeChanged, which stores that one time. The add button rounds both times, stores all four
 * values and calls the table, while the delete button only arms the table.
 */
#include "TimeIntervalFormView.h"
#include "BindArray.h"
#include "DBInterface.h"
#include "ScreenControlRecords.h"
#include "TimeInterval.h"
#include "TimeIntervalTable.h"
#include <commctrl.h>

// The constructor keeps the layout by reference, so the CLayout passed in has to outlive the view.
IMPLEMENT_DYNAMIC(CTimeIntervalFormView, CStdEntryFormView)

CTimeIntervalFormView::CTimeIntervalFormView(const CLayout& layout)
    : CStdEntryFormView(layout.dialog), m_layout(layout), m_initial(TimeOfDay(0, 0)), m_final(TimeOfDay(0, 0))
{
}

// Only hour and minute count; the date is the pickers' day zero.
COleDateTime CTimeIntervalFormView::TimeOfDay(int hour, int minute)
{
    // On day zero of the OLE date the value is just the fraction of a day: 6:00 gives 0.25.
    return COleDateTime(1899, 12, 30, hour, minute, 0);
}

void CTimeIntervalFormView::DoDataExchange(CDataExchange* exchange)
{
    CStdEntryFormView::DoDataExchange(exchange);
    DDX_Control(exchange, m_layout.weekdayCombo, m_weekday);
    DDX_Control(exchange, m_layout.addButton, m_add);
    DDX_Control(exchange, m_layout.deleteButton, m_delete);
    DDX_Control(exchange, m_layout.initialPicker, m_initialPicker);
    DDX_Control(exchange, m_layout.finalPicker, m_finalPicker);
    // The two time exchanges work in both directions: UpdateData(TRUE) reads the pickers into the
    // members, UpdateData(FALSE) shows the members in the pickers.
    DDX_DateTimeCtrl(exchange, m_layout.initialPicker, m_initial);
    DDX_DateTimeCtrl(exchange, m_layout.finalPicker, m_final);
}

bool CTimeIntervalFormView::BuildControls()
{
    AddControls();
    m_initialPicker.SetFormat("HH:mm");
    m_finalPicker.SetFormat("HH:mm");
    SetUpButton(m_add, IconAdd);
    SetUpButton(m_delete, IconDelete);
    // The profile times go into the members first and UpdateData(FALSE) then carries them to the
    // pickers; in the reverse order the pickers would not show the stored times.
    LoadProfileTimes();
    UpdateData(FALSE);
    return true;
}

void CTimeIntervalFormView::AddButtonControl(UINT id, bool enablesDependents)
{
    Control record;
    record.SetKind(Control::EKindButton);
    record.m_controlId = id;
    record.m_windowClass = RUNTIME_CLASS(CStdButton);
    record.AddFunction(Control::EFunctionDataState);
    if (enablesDependents)
        record.AddFunction(Control::EFunctionEnableDependents);
    AddControl(record);
}

// The pickers are not in the table: the form exchanges them itself.
void CTimeIntervalFormView::AddIntervalControls(std::initializer_list<UINT> buttons, std::initializer_list<UINT> labels,
                                                CTI_CFG_DATA_TYPE weekdayType, bool enablesDependents)
{
    for (UINT button : buttons)
        AddButtonControl(button, enablesDependents);
    for (UINT label : labels)
        AddLabelRecord(this, label, enablesDependents);
    Control combo;
    combo.SetKind(Control::EKindComboBox);
    combo.m_controlId = m_layout.weekdayCombo;
    combo.m_windowClass = RUNTIME_CLASS(CStdFlatComboBox);
    combo.SetDataType(weekdayType);
    // The profile key of the remembered choice. The table takes the weekday from the profile,
    // because AddIntervalFromForm passes only times.
    combo.m_text = m_layout.dayKey;
    combo.AddFunction(Control::EFunctionValue);
    combo.AddFunction(Control::EFunctionRememberSelection);
    if (enablesDependents)
        combo.AddFunction(Control::EFunctionEnableDependents);
    AddControl(combo);
}

void CTimeIntervalFormView::SetUpButton(CStdButton& button, UINT icon)
{
    // A button not yet attached to its control has no window to style, so it is left alone.
    if (!button.GetSafeHwnd())
        return;
    button.SetXButtonStyle(ButtonStyle, TRUE);
    button.SetIcon(CSize(16, 16), icon, 0, TRUE);
}

// A missing key reads 0.
void CTimeIntervalFormView::LoadProfileTimes()
{
    int initialHour = 0, initialMinute = 0, finalHour = 0, finalMinute = 0;
    CDBInterface::ReadGlobalInt(m_layout.initialHourKey, initialHour);
    CDBInterface::ReadGlobalInt(m_layout.initialMinuteKey, initialMinute);
    CDBInterface::ReadGlobalInt(m_layout.finalHourKey, finalHour);
    CDBInterface::ReadGlobalInt(m_layout.finalMinuteKey, finalMinute);
    m_initial = TimeOfDay(initialHour, initialMinute);
    m_final = TimeOfDay(finalHour, finalMinute);
}

BOOL CTimeIntervalFormView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->code == DTN_DATETIMECHANGE &&
        (header->idFrom == m_layout.initialPicker || header->idFrom == m_layout.finalPicker)) {
        OnTimeChanged(static_cast<UINT>(header->idFrom));
        *result = 0;
        return TRUE;
    }
    return CStdEntryFormView::OnNotify(wParam, lParam, result);
}

// The time is kept at once, so a change survives a restart without an add.
void CTimeIntervalFormView::OnTimeChanged(UINT picker)
{
    // Both members are refreshed, but only the changed picker's two keys are written: 22:30 in the
    // initial picker stores 22 and 30 and leaves the final keys as they were.
    UpdateData(TRUE);
    if (picker == m_layout.initialPicker) {
        CDBInterface::WriteGlobalInt(m_layout.initialHourKey, m_initial.GetHour());
        CDBInterface::WriteGlobalInt(m_layout.initialMinuteKey, m_initial.GetMinute());
    } else {
        CDBInterface::WriteGlobalInt(m_layout.finalHourKey, m_final.GetHour());
        CDBInterface::WriteGlobalInt(m_layout.finalMinuteKey, m_final.GetMinute());
    }
}

bool CTimeIntervalFormView::OnButtonCommand(Control& record, WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && record.m_controlId == m_layout.addButton) {
        OnAddInterval();
        return true;
    }
    if (HIWORD(wParam) == BN_CLICKED && record.m_controlId == m_layout.deleteButton) {
        OnDeleteInterval();
        return true;
    }
    return CStdEntryFormView::OnButtonCommand(record, wParam, lParam);
}

ITimeIntervalTable* CTimeIntervalFormView::FindTable()
{
    _PbxViewInfo::CBindArray* binds = GetBindArray();
    _PbxViewInfo::CBind* bind = binds != nullptr ? binds->FindBind(GetBindId()) : nullptr;
    // The first element that yields a member for the table's view id decides: if that member is no
    // ITimeIntervalTable, the cast gives null and the search ends there. Without a bind the loop
    // body never runs.
    for (int i = 0; bind != nullptr && i < bind->GetSize(); ++i)
        if (CStdBindableInterface* member = bind->ElementAt(i)->FindByView(m_layout.table))
            return dynamic_cast<ITimeIntervalTable*>(member);
    return nullptr;
}

void CTimeIntervalFormView::OnAddInterval()
{
    // Looked up first, so that without a table nothing is rounded, shown or stored.
    ITimeIntervalTable* table = FindTable();
    if (table == nullptr)
        return;
    UpdateData(TRUE);
    // The start hour is const, so rounding can move the start only within its hour, while the
    // end's hour may change too.
    const int startHour = m_initial.GetHour();
    int startMinute = m_initial.GetMinute(), endHour = m_final.GetHour(), endMinute = m_final.GetMinute();
    CTimeInterval::RoundToQuarters(startHour, startMinute, endHour, endMinute);
    m_initial = TimeOfDay(startHour, startMinute);
    m_final = TimeOfDay(endHour, endMinute);
    UpdateData(FALSE);
    // All four keys are written again, since rounding can change the times that OnTimeChanged
    // stored as typed.
    CDBInterface::WriteGlobalInt(m_layout.initialHourKey, startHour);
    CDBInterface::WriteGlobalInt(m_layout.initialMinuteKey, startMinute);
    CDBInterface::WriteGlobalInt(m_layout.finalHourKey, endHour);
    CDBInterface::WriteGlobalInt(m_layout.finalMinuteKey, endMinute);
    table->AddIntervalFromForm(startHour, startMinute, endHour, endMinute);
}

void CTimeIntervalFormView::OnDeleteInterval()
{
    if (ITimeIntervalTable* table = FindTable())
        table->StartDeletePick();
}
