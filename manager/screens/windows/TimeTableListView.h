// A week as a grid of quarter hours: one row per weekday, 24 hour columns of four
// quarter bars, each quarter free (-1) or marked with a bar colour. A drag over quarters
// of one weekday adds an interval; the interval form's "Delete Time Interval" arms a
// pick, and the next click on a bar deletes the run of equal quarters it belongs to,
// after a question. The night-service and the least-cost-routing time tables are this
// table over their own store of intervals.
#pragma once
#include "StdListView.h"
#include "TimeInterval.h"
#include "TimeIntervalTable.h"
#include <vector>

class CTimeTableListView : public CStdListView, public ITimeIntervalTable {
    DECLARE_DYNAMIC(CTimeTableListView)
public:
    using CStdListView::OnItemsChanged;
    enum { CursorDeletePick = 545, FreeQuarter = -1 };

    // What one table is.
    struct CVariant {
        long view;
        CTI_CFG_DATA_TYPE weekdays;
        UINT weekdayCaption;
        UINT deleteQuestion;
        const char* dayKey;   // the form's weekday in the profile section "Global"
    };
    explicit CTimeTableListView(const CVariant& variant);

    // The list framework.
    bool CreateColumns() override;
    int GetValueCount(int item, int column) override;
    int GetBarMarker(int item, int column, int value) override;
    void OnItemsChanged(const CPbxCfgItemInfoArray& cells) override;
    void OnRangeSelected() override;

    // The interval form.
    void StartDeletePick() override { m_deletePick = true; }
    void AddIntervalFromForm(int startHour, int startMinute, int endHour, int endMinute) override;
    bool IsDeletePickArmed() const { return m_deletePick; }

    // The mark of a quarter of a weekday row as the grid shows it (FreeQuarter when free).
    int GetQuarterMark(int weekday, int quarter) const;
    bool IsQuarterOn(int weekday, int quarter) const { return GetQuarterMark(weekday, quarter) != FreeQuarter; }
    // The list column and value of a quarter of the day.
    static int HourColumn(int quarter);
    static int QuarterOfHour(int quarter);

protected:
    // The variant's own reads and writes. Each shows its refusals itself.
    virtual void AddDataInfos() {}
    virtual std::vector<int> ReadDay(int weekday) = 0;
    virtual void AddDragged(int weekday, const CTimeInterval& interval) = 0;
    virtual void AddTyped(int weekday, int startHour, int startMinute, int endHour, int endMinute) = 0;
    // Removes the picked interval; false when no stored interval matched.
    virtual bool DeletePicked(int weekday, const CString& code) = 0;
    // Whether a run the user declined to delete stays shown selected.
    virtual bool KeepsDeclinedRun() const = 0;
    // Asks a Yes/No question with the exclamation icon; true for Yes.
    virtual bool Confirm(UINT textId);
    int WeekdayCount();
    void ClearAndRepaint();

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnUpdateEditCopyPaste(CCmdUI* command);
    afx_msg void OnNoClipboard() {}
    DECLARE_MESSAGE_MAP()

private:
    void RebuildGrid();
    void DeleteAt(CPoint point);
    // The quarter of the day a drag end stands on: -1 on the weekday column.
    int QuarterOfHit(const int hit[3], bool towardsEnd);

    const CVariant& m_variant;
    std::vector<std::vector<int>> m_grid;
    bool m_deletePick;
};
