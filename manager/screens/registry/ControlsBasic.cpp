// The form panes of the basic phonebook and call charge accounts split views. The
// phonebook's search edit is a fixed cell of its own; its button searches the names and
// numbers of the rows selected in the list pane.
#include "ControlTables.h"

namespace _PbxViewInfo {

namespace {

// control, kind, item, functions, window class, type, style, mode, row, value;
// where needed: second item, dependents, notice text, function-47 version, lowest family,
// icon, search edit, search items, link
const CControlRow kPhonebook[] = {
    {62894, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Search for:"
    {1004, ControlEdit, 0, {}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {62896, ControlButton, 0, {31, 14}, "CStdButton", PBX_NO_TYPE, kStyleIcon, ExchangeSelectedCells, 0, 0,
        0, {}, 0, 0, 0, 1852, 1004, {7, 8}},  // "Search Now"
};

const CControlRow kCallChargeAccounts[] = {
    {62912, ControlCheckBox, 167, {14, 2, 15}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0, 0, {1042}},  // "Day for Reset (monthly, 00:00)"
    {62911, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Day for Reset:"
    {1042, ControlComboBox, 11, {2, 3}, "CStdFlatComboBoxEx", PBX_NO_TYPE, kStyleValueIcons, ExchangeFixedCell},
};

} // namespace

const CControlTable g_controlsPhonebook = {EViewBasicPhonebook, CountOf(kPhonebook), kPhonebook, false, false};
const CControlTable g_controlsCallChargeAccounts = {
    EViewBasicCallChargeAccounts, CountOf(kCallChargeAccounts), kCallChargeAccounts, false, false};

} // namespace _PbxViewInfo
