// The hardware settings form: one check box, from the newest family on.
#include "ControlTables.h"

namespace _PbxViewInfo {

namespace {

// control, kind, item, functions, window class, type, row, value, second item, notice,
// style, dependents, lowest version
const CControlRow kControls[] = {
    {1886, ControlCheckBox, 198, {14, 2, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 2},  // "CLIP prior to ringing"
};

} // namespace

const CControlTable g_controlsHardwareSettings = {EViewHardwareSettings, CountOf(kControls), kControls, false};

} // namespace _PbxViewInfo
