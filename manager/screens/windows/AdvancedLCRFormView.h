// The interval form of the least-cost-routing screen (below the tables' tabs): adds and
// picks intervals in the time table of the selected tab, and creates and deletes LCR
// tables.
#pragma once
#include "LcrScreenSupport.h"
#include "TimeIntervalFormView.h"

class CAdvancedLCRFormView : public CTimeIntervalFormView, public ILcrTableControls {
    DECLARE_DYNCREATE(CAdvancedLCRFormView)
public:
    enum { IDD = 105, ViewId = 48 };
    enum : UINT {
        IDC_INITIAL_TIME = 1070, IDC_FINAL_TIME = 1071, IDC_ADD = 1837, IDC_DELETE = 191, IDC_GROUP = 1836,
        IDC_INITIAL_CAPTION = 1072, IDC_FINAL_CAPTION = 1073, IDC_DAY_CAPTION = 1074, IDC_WEEKDAY = 1098,
        IDC_CREATE_TAB = 1630, IDC_DELETE_TAB = 190, IconCreateTab = 1832, IconDeleteTab = 1833,
    };
    enum : CTI_CFG_ID { ItemTableNames = 109 };
    static const CLayout kLayout;

    CAdvancedLCRFormView();

    void GetImportRows(CMsgUsrIPbxIImportRowArray& rows) override;
    // Every control but "Create new tab" follows whether a table exists.
    void EnableTableControls(bool enable) override;

protected:
    void AddControls() override;
    bool BuildControls() override;
    ITimeIntervalTable* FindTable() override;
    bool OnButtonCommand(Control& record, WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    CStdButton m_createTab;
    CStdButton m_deleteTab;
};
