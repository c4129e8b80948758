// The basic tree's lists: the phonebook's list pane (codes 000 on), the extensions'
// names and the call charge accounts' list pane (extension rows, type 144).
#include "ListTables.h"

namespace _PbxViewInfo {

namespace {

// columns: item, type, caption, width, image list, editor; where needed: fixed flags,
// raw number, draw kind, value source, bound items, format, check box, row window
// editors: control, kind, item, functions, type, mode; where needed: parameter code and
// value, style, bound items
const CColumnRow kPhonebookColumns[] = {
    {0, 11, 62889, 100, ImageListValues, kNoEditor, 0, false, DrawText, 0, {}, {1, "%.3d", 0}},  // "Code"
    {7, PBX_NO_TYPE, 62887, 200, ImageListNoList, 0},  // "Name"
    {8, PBX_NO_TYPE, 62891, 200, ImageListNoList, 1},  // "Number"
};

const CEditorRow kPhonebookEditors[] = {
    {1001, EditorEdit, 7, {4}, 180, ExchangeSelectedCells},
    {1002, EditorEdit, 8, {4, 9}, PBX_NO_TYPE, ExchangeSelectedCells},
};

const CColumnRow kExtensionsColumns[] = {
    {0, 144, 62875, 100, ImageListValues, kNoEditor},  // "Extension"
    {6, PBX_NO_TYPE, 62876, 200, ImageListNoList, 0},  // "Name"
};

const CEditorRow kExtensionsEditors[] = {
    {1075, EditorEdit, 6, {4}, PBX_NO_TYPE, ExchangeSelectedCells},
};

// The expended amount is the system's own count; "With Limits" is a check box edited in
// place, not through an editor.
const CColumnRow kCallChargeAccountsColumns[] = {
    {0, 144, 62907, 100, ImageListValues, kNoEditor},                         // "Extension"
    {9, PBX_NO_TYPE, 62908, 100, ImageListNoList, 0},                         // "Value"
    {10, 167, 62909, 150, ImageListNoList, kNoEditor, NotClearable | NotEditable},  // "Expended"
    {12, PBX_NO_TYPE, 62910, 100, ImageListNoList, kNoEditor, NotEditable, false, DrawText, 0, {}, {}, true},  // "With Limits"
};

const CEditorRow kCallChargeAccountsEditors[] = {
    {1009, EditorEdit, 9, {4, 7}, PBX_NO_TYPE, ExchangeSelectedCells},
};

} // namespace

// view, families, demonstration, row mode, clear, clipboard, row type, header images,
// columns, editors, rows
const CListTable g_listPhonebook = {
    EViewBasicPhonebook, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kPhonebookColumns), kPhonebookColumns, CountOf(kPhonebookEditors), kPhonebookEditors, 0, nullptr,
};

const CListTable g_listBasicExtensions = {
    EViewBasicExtensions, -1, 2, DemonstrationAny, false, true, true, 144, ImageListNoList,
    CountOf(kExtensionsColumns), kExtensionsColumns, CountOf(kExtensionsEditors), kExtensionsEditors, 0, nullptr,
};

const CListTable g_listCallChargeAccounts = {
    EViewBasicCallChargeAccounts, -1, 2, DemonstrationAny, false, true, true, 144, ImageListNoList,
    CountOf(kCallChargeAccountsColumns), kCallChargeAccountsColumns,
    CountOf(kCallChargeAccountsEditors), kCallChargeAccountsEditors, 0, nullptr,
};

} // namespace _PbxViewInfo
