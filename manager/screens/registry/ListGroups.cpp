// The group lists: pickup groups (check matrix of extensions), call groups and the
// hunting groups' list pane (its extensions as a value list).
#include "ListTables.h"

namespace _PbxViewInfo {

namespace {

// columns: item, type, caption, width, image list, editor; where needed: fixed flags,
// raw number, draw kind, value source, bound items, format, check box, row window
// editors: control, kind, item, functions, type, mode; where needed: parameter code and
// value, style, bound items
const CColumnRow kPickupColumns[] = {
    {0, 44, 71, 100, ImageListValues, kNoEditor},                                  // "Pickup Group"
    {54, PBX_NO_TYPE, 71, 40, ImageListNoList, kNoEditor, 0, false, DrawCheckMatrix},  // "Pickup Group"
};

const CColumnRow kCallColumns[] = {
    {0, 10, 72, 100, ImageListValues, kNoEditor},                                  // "Call Group"
    {57, PBX_NO_TYPE, 73, 100, ImageListNoList, 0},                                // "Access Code"
    {56, PBX_NO_TYPE, 73, 40, ImageListNoList, kNoEditor, 0, false, DrawCheckMatrix},  // "Access Code"
};

const CEditorRow kCallEditors[] = {
    {1021, EditorEdit, 57, {4, 11, 32}, PBX_NO_TYPE, ExchangeSelectedCells},
};

const CColumnRow kHuntingColumns[] = {
    {0, 32, 75, 100, ImageListValues, kNoEditor},    // "Hunting Group"
    {59, PBX_NO_TYPE, 74, 100, ImageListNoList, 0},  // "Access Code"
    {58, PBX_NO_TYPE, 138, 100, ImageListValues, kNoEditor, 0, false, DrawValueList, 0, {}, {}, false, true, -1, -1},  // "Extensions"
};

const CEditorRow kHuntingEditors[] = {
    {1022, EditorEdit, 59, {4, 11, 32}, PBX_NO_TYPE, ExchangeSelectedCells},
};

} // namespace

// view, families, demonstration, row mode, clear, clipboard, row type, header images,
// columns, editors, rows
const CListTable g_listPickupGroup = {
    EViewPickupGroup, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListValues,
    CountOf(kPickupColumns), kPickupColumns, 0, nullptr, 0, nullptr,
};

const CListTable g_listCallGroup = {
    EViewCallGroup, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListValues,
    CountOf(kCallColumns), kCallColumns, CountOf(kCallEditors), kCallEditors, 0, nullptr,
};

const CListTable g_listHuntingGroup = {
    EViewHuntingGroup, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListValues,
    CountOf(kHuntingColumns), kHuntingColumns, CountOf(kHuntingEditors), kHuntingEditors, 0, nullptr,
};

} // namespace _PbxViewInfo
