// The form pane of the split ISDN view (dialog 272): "No SETUP ACK" in every family; the
// notification settings (items 196 and 197) are shown from the newest family on, the
// one that reads them.
#include "ControlTables.h"

namespace _PbxViewInfo {

namespace {

// control, kind, item, functions, window class, type, style, mode, row, value;
// where needed: second item, dependents, notice text, function-47 version, lowest family,
// icon, search edit, search items, link
const CControlRow kControls[] = {
    {1863, ControlCheckBox, 190, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "No SETUP ACK"
    {1875, ControlCheckBox, 196, {2, 14, 47}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0, 0, {}, 0, 2},  // "Notify Send"
    {1879, ControlComboBox, 197, {2, 47}, "CStdFlatComboBoxEx", PBX_NO_TYPE, kStyleValueIcons, ExchangeFixedCell, 0, 0, 0, {}, 0, 2},
};

} // namespace

const CControlTable g_controlsIsdn = {EViewIsdn, CountOf(kControls), kControls, false, false};

} // namespace _PbxViewInfo
