// The entrance telephone lists, one row per door (shown from 1): the interface position
// of each door, and which extensions ring for it and may open it.
#include "ListTables.h"

namespace _PbxViewInfo {

namespace {

// columns: item, type, caption, width, image list, editor; where needed: fixed flags,
// raw number, draw kind, value source, bound items, format, check box, row window
// editors: control, kind, item, functions, type, mode; where needed: parameter code and
// value, style, bound items
const CColumnRow kInterfacePositionColumns[] = {
    {0, 24, 1619, 50, ImageListValues, kNoEditor, 0, false, DrawText, 0, {}, {1, "%.1d", 1}},  // "Door"
    {67, PBX_NO_TYPE, 1621, 100, ImageListNoList, 0},  // "Interface Position"
};

const CEditorRow kInterfacePositionEditors[] = {
    {1020, EditorComboBox, 67, {2}, 145, ExchangeSelectedCells, 0, 0, kStyleValueIcons},
};

const CColumnRow kRingAssignmentColumns[] = {
    {0, 24, 1619, 50, ImageListValues, kNoEditor, 0, false, DrawText, 0, {}, {1, "%.1d", 1}},  // "Door"
    {66, PBX_NO_TYPE, 1619, 40, ImageListNoList, kNoEditor, 0, false, DrawCheckMatrix},      // "Door"
};

const CColumnRow kOpenPermissionColumns[] = {
    {0, 24, 1619, 50, ImageListValues, kNoEditor, 0, false, DrawText, 0, {}, {1, "%.1d", 1}},  // "Door"
    {68, PBX_NO_TYPE, 1619, 40, ImageListNoList, kNoEditor, 0, false, DrawCheckMatrix},      // "Door"
};

} // namespace

// view, families, demonstration, row mode, clear, clipboard, row type, header images,
// columns, editors, rows
const CListTable g_listEntranceInterfacePosition = {
    EViewEntranceInterfacePosition, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kInterfacePositionColumns), kInterfacePositionColumns,
    CountOf(kInterfacePositionEditors), kInterfacePositionEditors, 0, nullptr,
};

const CListTable g_listEntranceRingAssignment = {
    EViewEntranceRingAssignment, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListValues,
    CountOf(kRingAssignmentColumns), kRingAssignmentColumns, 0, nullptr, 0, nullptr,
};

const CListTable g_listEntranceOpenPermission = {
    EViewEntranceOpenPermission, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListValues,
    CountOf(kOpenPermissionColumns), kOpenPermissionColumns, 0, nullptr, 0, nullptr,
};

} // namespace _PbxViewInfo
