// The first-time wizard's pages, in the order the wizard shows them.
#include "VersionItem.h"

namespace _PbxViewInfo {

const EView g_wizardViews[] = {
    EViewBasicMsnConfigurations, EViewBasicMsnDayIncoming, EViewBasicMsnNightIncoming,
    EViewBasicPhonebook, EViewBasicExtensions, EViewBasicCallChargeAccounts,
    EViewRegionalSettings, EViewNone,
};

} // namespace _PbxViewInfo
