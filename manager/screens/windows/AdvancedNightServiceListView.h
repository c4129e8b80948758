// The night-service week: black bars where night service is on (item 108). Every edit
// keeps a weekday's intervals merged, so a run of bars is one stored interval.
#pragma once
#include "TimeTableListView.h"

class CAdvancedNightServiceListView : public CTimeTableListView {
    DECLARE_DYNCREATE(CAdvancedNightServiceListView)
public:
    enum { ViewId = 74 };
    enum : UINT { TextWeekday = 62914, TextDeleteQuestion = 100 };
    static const CVariant kVariant;

    CAdvancedNightServiceListView();

    void BuildImportRows(CMsgUsrIPbxIImportRowArray& rows) override;
    // After every completed read the stored intervals are snapped and merged.
    void OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam) override;

protected:
    void AddDataInfos() override;
    std::vector<int> ReadDay(int weekday) override;
    void AddDragged(int weekday, const CTimeInterval& interval) override;
    void AddTyped(int weekday, int startHour, int startMinute, int endHour, int endMinute) override;
    bool DeletePicked(int weekday, const CString& code) override;
    bool KeepsDeclinedRun() const override { return true; }

private:
    template <class Edit>
    void WithSchedule(Edit edit);
};
