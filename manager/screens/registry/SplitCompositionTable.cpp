// The split views and how their panes are bound.
#include "SplitCompositions.h"

namespace _PbxViewInfo {

namespace {

// One-pane rows carry dialog 0 and EViewNone as form id, and ComposeSplitView then makes no form.
// The row of EViewPickupGroup gives a list above a form from dialog 202, each with a bind group of
// its own.
const CSplitComposition kSplitCompositions[] = {
    {EViewBasicPhonebook, 2, 345, EViewPhonebookList, EViewPhonebookForm, BindGroupsShared, true},
    {EViewBasicCallChargeAccounts, 2, 30133, EViewCallChargeAccountsList, EViewCallChargeAccountsForm, BindGroupsShared, false},
    {EViewExtensionsGeneral, 2, 200, EViewExtensionsGeneralList, EViewExtensionsGeneralForm, BindGroupsShared, false},
    {EViewPickupGroup, 2, 202, EViewPickupGroupList, EViewPickupGroupForm, BindGroupsSeparate, false},
    {EViewHuntingGroup, 2, 30140, EViewHuntingGroupList, EViewHuntingGroupForm, BindGroupsShared, false},
    {EViewIsdn, 2, 272, EViewIsdnSplitList, EViewIsdnForm, BindGroupsSeparate, false},
    {EViewServiceCodes, 2, 312, EViewServiceCodesList, EViewServiceCodesForm, BindGroupsSeparate, false},
    {EViewHardwareSettings, 2, 30144, EViewHardwareSettingsList, EViewHardwareSettingsForm, BindGroupsSeparate, false},
    {EViewEmergencyNumbers, 2, 30136, EViewEmergencyNumbersList, EViewEmergencyNumbersForm, BindGroupsSeparate, false},
    {EViewTimersGeneralSplit, 1, 0, EViewTimersGeneralSplitList, EViewNone, BindGroupsNone, false},
    {EViewTimersSingle, 1, 0, EViewTimersSingleList, EViewNone, BindGroupsNone, false},
};

} // namespace

// The result points into the constant table, so it stays valid and must not be freed. Null makes
// ComposeSplitView return false before it changes the split view.
const CSplitComposition* FindSplitComposition(EView view)
{
    // The first match wins, so a second row for the same view would have no effect.
    for (const CSplitComposition& composition : kSplitCompositions)
        if (composition.m_view == view)
            return &composition;
    return nullptr;
}

} // namespace _PbxViewInfo
