// The firmware table: one record per firmware family, the oldest first.
#include "VersionItem.h"

namespace _PbxViewInfo {

const CVersionItem g_versionTable[] = {
    {g_wizardViews, g_viewTreeOldest, "QS73T5.00", 0, 999, 0, 0, g_viewTreeOldestRestricted, 0, -1,
     "OrtaviK470", "R1.0", 1, 2, 0},
    {g_wizardViews, g_viewTreeNewer, "QS73T5.01", 0, 999, 1, 1, g_viewTreeNewerRestricted, 1, 0,
     "", "", 0, 0, 0},
    {g_wizardViews, g_viewTreeNewer, "QS73T5.02", 0, 999, 2, 2, g_viewTreeNewerRestricted, 2, 1,
     "", "", 0, 0, 0},
    {nullptr, nullptr, "", -1, -1, -1, -1, nullptr, -1, -1, "", "", -1, -1, -1},
};

} // namespace _PbxViewInfo
