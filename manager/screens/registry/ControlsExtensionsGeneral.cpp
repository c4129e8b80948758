// The form pane of the extensions' general split view (dialog 200): every bound control
// edits the rows selected in the list pane at once.
#include "ControlTables.h"

namespace _PbxViewInfo {

namespace {

// control, kind, item, functions, window class, type, style, mode, row, value;
// where needed: second item, dependents, notice text, function-47 version, lowest family,
// icon, search edit, search items, link
const CControlRow kControls[] = {
    {199, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},  // "Extension"
    {207, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},  // "Extension Configuration"
    {188, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},  // "Name:"
    {189, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},  // "Hotline:"
    {192, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},  // "Hotline / Warm Line Timer (s):"
    {1496, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},  // "Dial Mode"
    {194, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},  // "CLIP/COLP"
    {198, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},  // "Charge"
    {196, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},  // "Type"
    {193, ControlStatic, 0, {4}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},
    {1043, ControlComboBox, 0, {1}, "CStdFlatComboBoxEx", 144, kStyleValueIcons, ExchangeSelectedCells},
    {1359, ControlEdit, 6, {4}, "CStdEdit", 180, 0, ExchangeSelectedCells},
    {1042, ControlComboBox, 14, {2, 15}, "CStdFlatComboBoxEx", 210, kStyleValueIcons, ExchangeSelectedCells, 0, 0, 0, {1618}},
    // The hotline timer holds its seconds (type 58 counts 1 to 64): matched by entry text.
    {1618, ControlComboBox, 15, {2, 3}, "CStdFlatComboBoxEx", PBX_NO_TYPE, kStyleValueIcons, ExchangeSelectedCells},
    {1119, ControlRadioButton, 16, {2, 14, 43}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells, 0, 0},  // "Pulse"
    {1120, ControlRadioButton, 16, {2, 14, 43}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells, 0, 1},  // "Tone"
    {1124, ControlRadioButton, 16, {2, 14, 43}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells, 0, 2},  // "Automatic"
    {200, ControlRadioButton, 17, {2, 14, 43}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells, 0, 0},  // "None"
    {1495, ControlRadioButton, 17, {2, 14, 43}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells, 0, 2},  // "FSK"
    {204, ControlRadioButton, 17, {2, 14, 43}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells, 0, 1},  // "DTMF"
    {1498, ControlRadioButton, 19, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells, 0, 0},  // "Factor 1"
    {1497, ControlRadioButton, 19, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells, 0, 1},  // "Factor 2"
    {62894, ControlRadioButton, 19, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells, 0, 2},  // "None"
    {1121, ControlRadioButton, 18, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells, 0, 0},  // "Normal"
    {1122, ControlRadioButton, 18, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells, 0, 1},  // "Data Equipment (Fax/Modem)"
    {1123, ControlRadioButton, 18, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells, 0, 2},  // "Answering Machine"
    {205, ControlCheckBox, 21, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},  // "DISA Permission"
    {1499, ControlCheckBox, 23, {2, 14, 44}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},  // "Direct Answer Permission"
    {62900, ControlCheckBox, 20, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},  // "Override Permission"
    {62901, ControlCheckBox, 22, {2, 14, 43}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},  // "Internal 12/16 Khz Metering"
    {1650, ControlButton, 0, {30, 14}, "CStdButton", PBX_NO_TYPE, kStyleIcon, ExchangeSelectedCells, 0, 0,
        0, {}, 0, 0, 0, 1858},  // "Next"
};

} // namespace

const CControlTable g_controlsExtensionsGeneral = {EViewExtensionsGeneral, CountOf(kControls), kControls, false, false};

} // namespace _PbxViewInfo
