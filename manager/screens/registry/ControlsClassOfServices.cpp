// The permission and prohibition list pages (dialogs 301 and 302): three edit list boxes
// each, small, medium and large. Their forms offer no undo.
#include "ControlTables.h"

namespace _PbxViewInfo {

namespace {

// control, kind, item, functions, window class, type, style, mode, row, value;
// where needed: second item, dependents, notice text, function-47 version, lowest family,
// icon, search edit, search items, link
const CControlRow kPermissionLists[] = {
    {1402, ControlEditListBox, 45, {4, 8}, "CStdEditListBox", 161, 0, ExchangeSelectedCells, 0, -1, 0, {}, 0, 0, 0, 0, 0, {}, -1},
    {1403, ControlEditListBox, 46, {4, 8}, "CStdEditListBox", 161, 0, ExchangeSelectedCells, 0, -1, 0, {}, 0, 0, 0, 0, 0, {}, -1},
    {1404, ControlEditListBox, 47, {4, 8}, "CStdEditListBox", 161, 0, ExchangeSelectedCells, 0, -1, 0, {}, 0, 0, 0, 0, 0, {}, -1},
};

const CControlRow kProhibitionLists[] = {
    {1838, ControlEditListBox, 48, {4, 8}, "CStdEditListBox", 162, 0, ExchangeSelectedCells, 0, -1, 0, {}, 0, 0, 0, 0, 0, {}, -1},
    {1839, ControlEditListBox, 49, {4, 8}, "CStdEditListBox", 162, 0, ExchangeSelectedCells, 0, -1, 0, {}, 0, 0, 0, 0, 0, {}, -1},
    {1840, ControlEditListBox, 50, {4, 8}, "CStdEditListBox", 162, 0, ExchangeSelectedCells, 0, -1, 0, {}, 0, 0, 0, 0, 0, {}, -1},
};

} // namespace

const CControlTable g_controlsPermissionLists = {EViewPermissionLists, CountOf(kPermissionLists), kPermissionLists, false, true};
const CControlTable g_controlsProhibitionLists = {
    EViewProhibitionLists, CountOf(kProhibitionLists), kProhibitionLists, false, true};

} // namespace _PbxViewInfo
