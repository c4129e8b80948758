// The holidays page of night service: each holiday's name (item 106) and day and month
// (item 107, stored "DDMM", shown "DD/MM"), edited in place.
#pragma once
#include "StdListView.h"

class CAdvancedNightServiceHolidayListView : public CStdListView {
    DECLARE_DYNCREATE(CAdvancedNightServiceHolidayListView)
public:
    using CStdListView::GetItemText;
    enum { ViewId = 76 };
    enum : CTI_CFG_ID { ItemName = 106, ItemDate = 107 };
    enum : UINT {
        IDC_NAME = 1011, IDC_DATE = 1012, TextHoliday = 62927, TextDate = 62928, TextDuplicateDate = 109,
    };

    CAdvancedNightServiceHolidayListView();

    bool CreateColumns() override;
    void BuildImportRows(CMsgUsrIPbxIImportRowArray& rows) override;
    // A missing date ("-") shows as an empty cell; an open editor does not blank its cell.
    bool GetItemText(CString& text, int item, int column) override;
    void OnControlCreated(CWnd* window, Control& record) override;
};
