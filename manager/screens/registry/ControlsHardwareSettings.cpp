// The hardware settings form (the form pane of its split view, dialog 30144): one check
// box, which exists only in the newest family; the older families' form has no control.
#include "ControlTables.h"

namespace _PbxViewInfo {

namespace {

// control, kind, item, functions, window class, type, style, mode, row, value;
// where needed: second item, dependents, notice text, function-47 version, lowest family
const CControlRow kControls[] = {
    {1886, ControlCheckBox, 198, {14, 2}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0, 0, {}, 0, 0, 2},  // "CLIP prior to ringing"
};

} // namespace

const CControlTable g_controlsHardwareSettings = {EViewHardwareSettings, CountOf(kControls), kControls, false, false};

} // namespace _PbxViewInfo
