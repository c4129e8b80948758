// The entry forms shown as tab pages and their dialog templates.
#include "SplitCompositions.h"

namespace _PbxViewInfo {

namespace {

const CTabEntryForm kTabEntryForms[] = {
    {EViewPermissionLists, 301},
    {EViewProhibitionLists, 302},
    {EViewSystemGeneral, 175},
    {EViewRegionalSettingsForm, 335},
    {EViewDateAndTime, 30137},
    {EViewSoftwareUpdate, 30138},
};

} // namespace

UINT FindTabEntryFormDialog(EView view)
{
    for (const CTabEntryForm& form : kTabEntryForms)
        if (form.m_view == view)
            return form.m_dialog;
    return 0;
}

} // namespace _PbxViewInfo
