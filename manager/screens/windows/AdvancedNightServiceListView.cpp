/*
 * Shows and edits the night-service schedule on the shared weekly time table. Each access goes
 * through WithSchedule, which wraps the document's cache in a temporary schedule object and hands
 * the edit a notice sink that reports on this list. The two adding methods pass the text id
 * returned by the schedule straight to that sink. A completed read of items starts a normalising
 * pass along the same path.
 */
#include "AdvancedNightServiceListView.h"
#include "LinkMessages.h"
#include "NightServiceSchedule.h"
#include "UdbhScreenCells.h"
#include "ViewClassDirectory.h"

namespace {
CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedNightServiceListView));
const int kNightServiceOn = 0;  // black

// The list's notices as information boxes, shown by the list.
class CListNotices : public IScreenNotices {
public:
    explicit CListNotices(CStdListCtrlInterface& list) : m_list(list) {}
    void Notify(UINT textId) override
    {
        // Text id 0 stands for no notice, so an edit's result can be passed on unchecked.
        if (textId != 0)
            m_list.ShowListMessage(textId, MB_ICONINFORMATION);
    }

private:
    // Only a reference: the sink lives on the stack of WithSchedule and must not outlive that
    // call.
    CStdListCtrlInterface& m_list;
};
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedNightServiceListView, CTimeTableListView)

const CTimeTableListView::CVariant CAdvancedNightServiceListView::kVariant = {
    ViewId, CNightServiceSchedule::kTypeWeekdays, TextWeekday, TextDeleteQuestion, "NightServiceDay",
};

CAdvancedNightServiceListView::CAdvancedNightServiceListView() : CTimeTableListView(kVariant) {}

void CAdvancedNightServiceListView::BuildImportRows(CMsgUsrIPbxIImportRowArray& rows)
{
    rows.AddId(CNightServiceSchedule::kItemSchedule);
}

void CAdvancedNightServiceListView::AddDataInfos()
{
    AddDataInfo(CDataInfo(CNightServiceSchedule::kItemSchedule, CNightServiceSchedule::kTypeIntervalList));
}

// Runs an edit of the schedule over the document's cache, its notices shown by the list.
template <class Edit>
void CAdvancedNightServiceListView::WithSchedule(Edit edit)
{
    CUdbh* cache = GetListUdbh();
    CPbxFormat* format = GetListFormat();
    // The edit is skipped without a cache or a format, so ReadDay then returns an empty vector and
    // DeletePicked returns false.
    if (cache == nullptr || format == nullptr)
        return;
    CUdbhScreenCells cells(*cache, *format);
    CNightServiceSchedule schedule(cells);
    CListNotices notices(*this);
    edit(schedule, notices);
}

std::vector<int> CAdvancedNightServiceListView::ReadDay(int weekday)
{
    std::vector<int> marks;
    WithSchedule([&](CNightServiceSchedule& schedule, IScreenNotices&) {
        // Each quarter gives one mark in the same order: on, off, on becomes 0, FreeQuarter, 0.
        for (bool on : schedule.GetDayQuarters(weekday))
            marks.push_back(on ? kNightServiceOn : FreeQuarter);
    });
    return marks;
}

void CAdvancedNightServiceListView::AddDragged(int weekday, const CTimeInterval& interval)
{
    WithSchedule([&](CNightServiceSchedule& schedule, IScreenNotices& notices) {
        // The schedule takes the encoded form of the interval, not the object.
        notices.Notify(schedule.AddInterval(weekday, interval.Encode()));
    });
}

void CAdvancedNightServiceListView::AddTyped(int weekday, int startHour, int startMinute, int endHour, int endMinute)
{
    WithSchedule([&](CNightServiceSchedule& schedule, IScreenNotices& notices) {
        notices.Notify(schedule.AddIntervalFromForm(weekday, startHour, startMinute, endHour, endMinute));
    });
}

bool CAdvancedNightServiceListView::DeletePicked(int weekday, const CString& code)
{
    bool removed = false;
    WithSchedule([&](CNightServiceSchedule& schedule, IScreenNotices&) { removed = schedule.RemoveInterval(weekday, code); });
    return removed;
}

void CAdvancedNightServiceListView::OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam)
{
    CTimeTableListView::OnPbxNotification(kind, notice, wParam, lParam);
    // Other notifications end with the base class. Here the schedule receives the sink itself, as
    // it may have notices of its own to give while normalising.
    if (kind == 0 && static_cast<UINT>(notice) == WM_LINK_READ_ITEMS_DONE)
        WithSchedule([](CNightServiceSchedule& schedule, IScreenNotices& notices) { schedule.NormaliseSchedule(&notices); });
}
