// The MSN configuration list: the MSNs by index; from the newest family on also the
// delayed ring time and the ring mode of each.
#include "ListTables.h"

namespace _PbxViewInfo {

namespace {

// columns: item, type, caption, width, image list, editor; where needed: fixed flags,
// raw number, draw kind, value source, bound items, format, check box, row window
// editors: control, kind, item, functions, type, mode; where needed: parameter code and
// value, style, bound items
const CColumnRow kOlderColumns[] = {
    {0, 29, 1830, 50, ImageListValues, kNoEditor},   // "Index"
    {1, PBX_NO_TYPE, 44, 150, ImageListNoList, 0},   // "MSN"
};

// An MSN already given to another index is refused with text 54.
const CEditorRow kOlderEditors[] = {
    {1081, EditorEdit, 1, {4, 8, 12}, PBX_NO_TYPE, ExchangeSelectedCells, 12, 54},
};

const CColumnRow kColumns[] = {
    {0, 29, 1830, 50, ImageListValues, kNoEditor},      // "Index"
    {1, PBX_NO_TYPE, 44, 150, ImageListNoList, 0},      // "MSN"
    {191, PBX_NO_TYPE, 1558, 150, ImageListNoList, 1, 0, true},   // "Delayed time (5 s. per cycle)"
    {194, PBX_NO_TYPE, 1068, 130, ImageListNoList, 2},  // "Ring Mode"
};

const CEditorRow kEditors[] = {
    {1081, EditorEdit, 1, {4, 8, 12}, PBX_NO_TYPE, ExchangeSelectedCells, 12, 54},
    {1090, EditorComboBox, 191, {2, 3}, PBX_NO_TYPE, ExchangeSelectedCells},
    {1089, EditorComboBox, 194, {2}, PBX_NO_TYPE, ExchangeSelectedCells},
};

} // namespace

// view, families, demonstration, row mode, clear, clipboard, row type, header images,
// columns, editors, rows
// The oldest table also serves a system whose family is not known yet.
const CListTable g_listMsnConfigurationsOlder = {
    EViewBasicMsnConfigurations, -1, 1, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kOlderColumns), kOlderColumns, CountOf(kOlderEditors), kOlderEditors, 0, nullptr,
};

const CListTable g_listMsnConfigurations = {
    EViewBasicMsnConfigurations, 2, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kColumns), kColumns, CountOf(kEditors), kEditors, 0, nullptr,
};

} // namespace _PbxViewInfo
