/*
 * Fits the shared interval form to the night-service schedule. The constructor hands the base
 * class a fixed layout of control ids and names, and AddControls lists the buttons and captions.
 */
#include "AdvancedNightServiceFormView.h"
#include "NightServiceSchedule.h"
#include "ViewClassDirectory.h"

namespace {
CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedNightServiceFormView));
// The same number as CAdvancedNightServiceListView::ViewId, repeated here without including that
// header; the two must change together.
const long kTimeTableView = 74;
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedNightServiceFormView, CTimeIntervalFormView)

const CTimeIntervalFormView::CLayout CAdvancedNightServiceFormView::kLayout = {
    IDD, static_cast<_PbxViewInfo::EView>(kTimeTableView), IDC_WEEKDAY, IDC_INITIAL_TIME, IDC_FINAL_TIME, IDC_ADD,
    IDC_DELETE, "NightServiceDay", "NightServiceInitialHour", "NightServiceInitialMinute", "NightServiceFinalHour",
    "NightServiceFinalMinute",
};

CAdvancedNightServiceFormView::CAdvancedNightServiceFormView() : CTimeIntervalFormView(kLayout)
{
    SetViewId(static_cast<_PbxViewInfo::EView>(ViewId));
}

void CAdvancedNightServiceFormView::AddControls()
{
    AddIntervalControls({IDC_DELETE, IDC_ADD}, {IDC_GROUP, IDC_INITIAL_CAPTION, IDC_FINAL_CAPTION, IDC_DAY_CAPTION},
                        CNightServiceSchedule::kTypeWeekdays, false);
}
