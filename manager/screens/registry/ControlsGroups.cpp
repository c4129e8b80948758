// The form panes of the pickup group and hunting group split views. The pickup group's
// attention ring is a fixed cell; the hunting group's two extension lists and their
// buttons work on the groups selected in the list pane.
#include "ControlTables.h"

namespace _PbxViewInfo {

namespace {

// control, kind, item, functions, window class, type, style, mode, row, value;
// where needed: second item, dependents, notice text, function-47 version, lowest family,
// icon, search edit, search items, link
const CControlRow kPickupGroup[] = {
    {1628, ControlCheckBox, 172, {14, 2, 15}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0, 0, {1629, 1043}},  // "Enable the Attention Ring"
    {1629, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Time before attention ring (s):"
    {1043, ControlComboBox, 55, {2, 3}, "CStdFlatComboBoxEx", 58, kStyleValueIcons, ExchangeFixedCell},
};

// The list controls and the buttons after them keep the list controls' value and link.
const CControlRow kHuntingGroup[] = {
    {1038, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeSelectedCells},  // "Select the extensions to create a hunting group"
    {1031, ControlList, 58, {2, 17}, "CStdListCtrl", 171, 0, ExchangeSelectedCells, 0, -1, 0, {}, 0, 0, 0, 0, 0, {}, -1},
    {1032, ControlList, 58, {2, 19}, "CStdListCtrl", 171, 0, ExchangeSelectedCells, 0, -1, 0, {}, 0, 0, 0, 0, 0, {}, -1},
    {1630, ControlButton, 0, {22}, "CStdButton", PBX_NO_TYPE, kStyleIcon, ExchangeSelectedCells, 0, -1, 0, {}, 0, 0, 0, 1855, 0, {}, -1},
    {1021, ControlButton, 0, {24}, "CStdButton", PBX_NO_TYPE, kStyleIcon, ExchangeSelectedCells, 0, -1, 0, {}, 0, 0, 0, 1856, 0, {}, -1},
    {1022, ControlButton, 0, {26}, "CStdButton", PBX_NO_TYPE, kStyleIcon, ExchangeSelectedCells, 0, -1, 0, {}, 0, 0, 0, 1857, 0, {}, -1},
};

} // namespace

const CControlTable g_controlsPickupGroup = {EViewPickupGroup, CountOf(kPickupGroup), kPickupGroup, false, false};
const CControlTable g_controlsHuntingGroup = {EViewHuntingGroup, CountOf(kHuntingGroup), kHuntingGroup, false, false};

} // namespace _PbxViewInfo
