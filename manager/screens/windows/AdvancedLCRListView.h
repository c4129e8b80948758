// The least-cost-routing week of one LCR table: each quarter hour in the colour of the
// carrier whose rule covers it. Intervals live in the LCR rule store: a drag or the form
// adds one for the carrier selected in the carrier list, a delete pick removes it from
// every rule of the table for that weekday.
#pragma once
#include "TimeTableListView.h"

class CLcrRuleStore;

class CAdvancedLCRListView : public CTimeTableListView {
    DECLARE_DYNCREATE(CAdvancedLCRListView)
public:
    enum { ViewId = 51 };
    enum : UINT { TextWeekday = 62886, TextDeleteQuestion = 103 };
    static const CVariant kVariant;

    CAdvancedLCRListView();

    void BuildImportRows(CMsgUsrIPbxIImportRowArray& rows) override;
    // The LCR table of the tab the time table sits in; -1 outside the screen.
    int GetCurrentTable();

protected:
    void AddDataInfos() override;
    std::vector<int> ReadDay(int weekday) override;
    void AddDragged(int weekday, const CTimeInterval& interval) override;
    void AddTyped(int weekday, int startHour, int startMinute, int endHour, int endMinute) override;
    bool DeletePicked(int weekday, const CString& code) override;
    bool KeepsDeclinedRun() const override { return false; }

private:
    // The carrier selected in the carrier list of the tab; -1 when none.
    int GetSelectedCarrier();
    template <class Edit>
    void WithStore(Edit edit);
};
