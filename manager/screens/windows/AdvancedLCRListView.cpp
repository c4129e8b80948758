/*
 * Connects the weekly time table to the rule store of the LCR table whose tab it sits in.
 * Painting, dragging, typing and deleting all go through WithStore, which opens the store for the
 * length of one call, so this class holds no rules itself. Both ways of adding an interval first
 * ask the carrier list in the same bind group which carrier is selected. The import rows and data
 * infos tell the base class which items the view works with.
 */
#include "AdvancedLCRListView.h"
#include "AdvancedLCRView.h"
#include "BindArray.h"
#include "LcrCarrierRules.h"
#include "LcrScreenSupport.h"
#include "PbxViewInfo.h"
#include "TavrelDoc.h"
#include "ViewClassDirectory.h"

namespace {
// The LCR tab page asks for this class by the string of its name, without including this header,
// so a renamed class must be renamed there too.
CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedLCRListView));
typedef CLcrRuleStore S;
// The prefixes and the code structure exist from the second firmware family on.
const int kPrefixFamily = 1;
const CTI_CFG_DATA_TYPE kIntervalText = 148, kRuleIntervals = 149, kRuleDestination = 36, kRuleCarrier = 35,
                        kTableDestinations = 196, kDestinationCode = 176, kCarrierNumber = 174;
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedLCRListView, CTimeTableListView)

const CTimeTableListView::CVariant CAdvancedLCRListView::kVariant = {
    ViewId, S::TypeWeekdays, TextWeekday, TextDeleteQuestion, "LCRDay",
};

CAdvancedLCRListView::CAdvancedLCRListView() : CTimeTableListView(kVariant) {}

void CAdvancedLCRListView::BuildImportRows(CMsgUsrIPbxIImportRowArray& rows)
{
    for (CTI_CFG_ID item : {S::ItemIntervalSlot, S::ItemRuleIntervals, S::ItemRuleDay, S::ItemTableDestinations,
                            S::ItemRuleDestination, S::ItemRuleCarrier, S::ItemRuleDialString, S::ItemRuleCode,
                            S::ItemDestinationCode, S::ItemDestinationName, S::ItemCarrierNumber})
        rows.AddId(item);
    // Without view info the version is unknown, and the three extra items are left out just as for
    // version index 0.
    CPbxViewInfo* registry = GetListViewInfo();
    if (registry != nullptr && registry->GetVersionIndex() >= kPrefixFamily)
        for (CTI_CFG_ID item : {S::ItemNationalPrefix, S::ItemInternationalPrefix, S::ItemStructure})
            rows.AddId(item);
}

void CAdvancedLCRListView::AddDataInfos()
{
    const CDataInfo entries[] = {
        {S::ItemIntervalSlot, kIntervalText},        {S::ItemRuleIntervals, kRuleIntervals},
        {S::ItemRuleDay, S::TypeWeekdays},           {S::ItemRuleDestination, kRuleDestination},
        {S::ItemRuleCarrier, kRuleCarrier},          {S::ItemTableDestinations, kTableDestinations},
        {S::ItemDestinationCode, kDestinationCode},  {S::ItemCarrierNumber, kCarrierNumber},
    };
    for (const CDataInfo& entry : entries)
        AddDataInfo(entry);
}

int CAdvancedLCRListView::GetCurrentTable() { return FindLcrTable(this); }

int CAdvancedLCRListView::GetSelectedCarrier()
{
    _PbxViewInfo::CBindArray* binds = GetBindArray();
    _PbxViewInfo::CBind* bind = binds != nullptr ? binds->FindBind(GetBindId()) : nullptr;
    // The search stops at the first group member that yields a carrier list; a missing bind array,
    // a missing bind and a group without such a list all end in -1.
    for (int i = 0; bind != nullptr && i < bind->GetSize(); ++i)
        if (auto* carriers = dynamic_cast<CStdListCtrlInterface*>(bind->ElementAt(i)->FindByView(LcrViews::CarrierList)))
            return carriers->GetSelectedRow();
    return -1;
}

// Runs an edit of the rules of the tab's table; the store shows its own refusals.
template <class Edit>
void CAdvancedLCRListView::WithStore(Edit edit)
{
    // The table is looked up again for each call, so a time table never works on an index
    // remembered from earlier. If the context is not valid the edit does not run at all, so
    // callers must give their result a value beforehand: ReadDay starts with an empty vector,
    // DeletePicked with false.
    CLcrScreenContext context(GetTavrelDoc(), GetCurrentTable());
    if (context.IsValid())
        edit(context.Store());
}

// Each used quarter in its carrier's colour.
std::vector<int> CAdvancedLCRListView::ReadDay(int weekday)
{
    std::vector<int> marks;
    WithStore([&](CLcrRuleStore& store) {
        // A negative carrier means that no rule covers the quarter: carriers -1 and 2 become
        // FreeQuarter and the colour of carrier 2.
        for (int carrier : store.GetDayCarriers(weekday))
            marks.push_back(carrier < 0 ? FreeQuarter : static_cast<int>(LcrCarrierRules::CarrierColour(carrier)));
    });
    return marks;
}

void CAdvancedLCRListView::AddDragged(int weekday, const CTimeInterval& interval)
{
    // With no carrier selected this is -1 and is passed on as it is; the store has to deal with
    // it.
    const int carrier = GetSelectedCarrier();
    WithStore([&](CLcrRuleStore& store) { store.AddInterval(weekday, interval, carrier); });
}

void CAdvancedLCRListView::AddTyped(int weekday, int startHour, int startMinute, int endHour, int endMinute)
{
    const int carrier = GetSelectedCarrier();
    WithStore([&](CLcrRuleStore& store) {
        store.AddIntervalFromForm(weekday, startHour, startMinute, endHour, endMinute, carrier);
    });
}

bool CAdvancedLCRListView::DeletePicked(int weekday, const CString& code)
{
    bool removed = false;
    WithStore([&](CLcrRuleStore& store) { removed = store.DeletePickedInterval(weekday, code); });
    return removed;
}
