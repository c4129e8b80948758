// The ISDN list (one row per S0 line item, each with an editor of its own type) shared
// by the oldest family's list view and the newer families' split view, and the trunk
// group and trunk flexible number lists.
#include "ListTables.h"

namespace _PbxViewInfo {

namespace {

// columns: item, type, caption, width, image list, editor; where needed: fixed flags,
// raw number, draw kind, value source, bound items, format, check box, row window
// editors: control, kind, item, functions, type, mode; where needed: parameter code and
// value, style, bound items
// The S0 line's heading ("S0 Line", "S0-Leitung") needs 75 pixels; at 50 it stood cut.
const CColumnRow kIsdnColumns[] = {
    {0, 45, 62857, 75, ImageListValues, kNoEditor},              // "S0 Line"
    {0, PBX_NO_TYPE, 62858, 150, ImageListNoList, kEditorPerRow},  // "Operation Mode"
};

const CEditorRow kIsdnEditors[] = {
    {1080, EditorComboBox, 177, {2}, 45, ExchangeRowItem},
    {1000, EditorComboBox, 30, {2}, 71, ExchangeRowItem},
};

const CListRow kIsdnRows[] = {
    {177, 151},  // "1"
    {30, 152},   // "2"
};

const CColumnRow kTrunkGroupColumns[] = {
    {0, 39, 24, 100, ImageListValues, kNoEditor},    // "Trunk Group"
    {65, PBX_NO_TYPE, 25, 100, ImageListNoList, 0},  // "Access Code"
    {64, PBX_NO_TYPE, 25, 50, ImageListNoList, kNoEditor, NotCopyable | NotEditable, false, DrawCheckMatrix},  // "Access Code"
    {0, 80, 187, 200, ImageListNoList, kNoEditor, NotResettable | NotCopyable | NotEditable},  // " "
};

const CEditorRow kTrunkGroupEditors[] = {
    {1013, EditorEdit, 65, {4, 11, 32}, PBX_NO_TYPE, ExchangeSelectedCells},
};

const CColumnRow kTrunkFlexibleNumberColumns[] = {
    {0, 66, 62954, 100, ImageListValues, kNoEditor},     // "Trunk"
    {173, PBX_NO_TYPE, 62955, 100, ImageListNoList, 0},  // "Access Code"
};

const CEditorRow kTrunkFlexibleNumberEditors[] = {
    {1028, EditorEdit, 173, {4, 11, 32}, PBX_NO_TYPE, ExchangeSelectedCells},
};

} // namespace

// view, families, demonstration, row mode, clear, clipboard, row type, header images,
// columns, editors, rows
const CListTable g_listIsdnList = {
    EViewIsdnList, -1, 2, DemonstrationAny, true, false, false, PBX_NO_TYPE, ImageListNoList,
    CountOf(kIsdnColumns), kIsdnColumns, CountOf(kIsdnEditors), kIsdnEditors, CountOf(kIsdnRows), kIsdnRows,
};

const CListTable g_listIsdn = {
    EViewIsdn, -1, 2, DemonstrationAny, true, false, false, PBX_NO_TYPE, ImageListNoList,
    CountOf(kIsdnColumns), kIsdnColumns, CountOf(kIsdnEditors), kIsdnEditors, CountOf(kIsdnRows), kIsdnRows,
};

const CListTable g_listTrunkGroup = {
    EViewTrunkGroup, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListValues,
    CountOf(kTrunkGroupColumns), kTrunkGroupColumns, CountOf(kTrunkGroupEditors), kTrunkGroupEditors, 0, nullptr,
};

const CListTable g_listTrunkFlexibleNumber = {
    EViewTrunkFlexibleNumber, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kTrunkFlexibleNumberColumns), kTrunkFlexibleNumberColumns,
    CountOf(kTrunkFlexibleNumberEditors), kTrunkFlexibleNumberEditors, 0, nullptr,
};

} // namespace _PbxViewInfo
