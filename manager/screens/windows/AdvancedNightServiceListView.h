// The night-service week as a grid of quarter hours: one row per weekday, 24 hour
// columns of four quarter bars, black where night service is on (item 108). A drag over
// quarters of one weekday adds an interval; "Delete Time Interval" of the form below
// arms a pick, and the next click on a bar deletes the interval it belongs to.
#pragma once
#include "StdListView.h"
#include "TimeIntervalTable.h"
#include <vector>

class CNightServiceSchedule;
class IScreenCells;

class CAdvancedNightServiceListView : public CStdListView, public ITimeIntervalTable {
    DECLARE_DYNCREATE(CAdvancedNightServiceListView)
public:
    using CStdListView::OnItemsChanged;
    enum { ViewId = 74, CursorDeletePick = 545 };
    enum : UINT { TextWeekday = 62914, TextDeleteQuestion = 100 };
    static constexpr const char* kDayKey = "NightServiceDay";

    CAdvancedNightServiceListView();

    // The list framework.
    bool CreateColumns() override;
    void BuildImportRows(CMsgUsrIPbxIImportRowArray& rows) override;
    int GetValueCount(int item, int column) override;
    int GetBarMarker(int item, int column, int value) override;
    void OnItemsChanged(const CPbxCfgItemInfoArray& cells) override;
    void OnRangeSelected() override;
    // After every completed read the stored intervals are snapped and merged.
    void OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam) override;

    // The interval form.
    void StartDeletePick() override { m_deletePick = true; }
    void AddIntervalFromForm(int startHour, int startMinute, int endHour, int endMinute) override;
    bool IsDeletePickArmed() const { return m_deletePick; }

    // Whether night service is on in a quarter of a weekday row (as the grid shows it).
    bool IsQuarterOn(int weekday, int quarter) const;
    // The list cell and quarter of a quarter of the day.
    static int HourColumn(int quarter);
    static int QuarterOfHour(int quarter);

protected:
    // Asks a Yes/No question with the exclamation icon; true for Yes.
    virtual bool Confirm(UINT textId);

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnUpdateEditCopyPaste(CCmdUI* command);
    afx_msg void OnNoClipboard() {}
    DECLARE_MESSAGE_MAP()

private:
    void RebuildGrid();
    void DeleteAt(CPoint point);
    void Show(UINT textId);
    void ClearAndRepaint();
    int WeekdayCount();
    // The quarter of the day a drag end stands on: -1 on the weekday column.
    int QuarterOfHit(const int hit[3], bool towardsEnd);

    std::vector<std::vector<bool>> m_grid;
    bool m_deletePick;
    int m_scheduleInfo;
};
