// The entry form beside a weekly time table: a weekday, an initial and a final time, and
// the buttons that add the typed interval or arm the deletion of one in the table. The
// last times entered and the weekday chosen stay in the profile section "Global", so the
// form shows them again next time. The night-service and the least-cost-routing forms
// are this form with their own dialog, control table and profile keys.
#pragma once
#include "StdButton.h"
#include "StdDateTimePicker.h"
#include "StdEntryFormView.h"
#include "StdFlatComboBox.h"
#include <initializer_list>

class ITimeIntervalTable;

class CTimeIntervalFormView : public CStdEntryFormView {
    DECLARE_DYNAMIC(CTimeIntervalFormView)
public:
    // The controls and keys of one variant.
    struct CLayout {
        UINT dialog;
        _PbxViewInfo::EView table;  // the time table, found in the form's bind group
        UINT weekdayCombo;
        UINT initialPicker;
        UINT finalPicker;
        UINT addButton;
        UINT deleteButton;
        const char* dayKey;
        const char* initialHourKey;
        const char* initialMinuteKey;
        const char* finalHourKey;
        const char* finalMinuteKey;
    };
    enum : UINT { IconAdd = 1830, IconDelete = 1831, ButtonStyle = 0x50 };

    explicit CTimeIntervalFormView(const CLayout& layout);

    // The control table (AddControls), then the pickers, buttons and profile times.
    bool BuildControls() override;
    // "Add Time Interval": snaps the typed times to quarters, shows and stores them, and
    // hands them to the table.
    void OnAddInterval();
    // "Delete Time Interval": the table's next click deletes.
    void OnDeleteInterval();

    const COleDateTime& GetInitialTime() const { return m_initial; }
    const COleDateTime& GetFinalTime() const { return m_final; }

protected:
    // Appends the variant's control records.
    virtual void AddControls() = 0;
    // The table of the form's bind group; null when none.
    virtual ITimeIntervalTable* FindTable();
    // Appends the records of the form's buttons (flat CStdButtons), labels and weekday
    // combo (of weekdayType, its choice remembered), all following the data state; with
    // enablesDependents each also enables or disables the controls that depend on it.
    void AddIntervalControls(std::initializer_list<UINT> buttons, std::initializer_list<UINT> labels,
                             CTI_CFG_DATA_TYPE weekdayType, bool enablesDependents);
    // Appends one button's record, as AddIntervalControls does.
    void AddButtonControl(UINT id, bool enablesDependents);
    // Gives a button the toolkit's flat look and a 16 x 16 icon.
    void SetUpButton(CStdButton& button, UINT icon);

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    bool OnButtonCommand(Control& record, WPARAM wParam, LPARAM lParam) override;

    const CLayout& m_layout;
    CStdFlatComboBox m_weekday;
    CStdButton m_add;
    CStdButton m_delete;
    CStdDateTimePicker m_initialPicker;
    CStdDateTimePicker m_finalPicker;
    COleDateTime m_initial;
    COleDateTime m_final;

private:
    static COleDateTime TimeOfDay(int hour, int minute);
    void LoadProfileTimes();
    void OnTimeChanged(UINT picker);
};
