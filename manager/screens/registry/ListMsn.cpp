// The lists of MSNs (lines, row type 207): day and night incoming of the basic and the
// advanced tree, day and night outgoing and the S0 line association. The "Type" column
// of the incoming lists has one list column per value of its first bound item's type
// and shows, for each, which of the bound items holds the line.
#include "ListTables.h"

namespace _PbxViewInfo {

namespace {

// columns: item, type, caption, width, image list, editor; where needed: fixed flags,
// raw number, draw kind, value source, bound items, format, check box, row window
// editors: control, kind, item, functions, type, mode; where needed: parameter code and
// value, style, bound items
// The basic incoming lists' "Type" columns and editors name the items the lists read
// for them (2 and 4 by day, 3 and 5 by night): a column drawn over its bound items'
// type gets no list column without them.
const CColumnRow kBasicDayIncomingColumns[] = {
    {1, 170, 62469, 100, ImageListDay, kNoEditor, NotResettable},  // "Line"
    {0, PBX_NO_TYPE, 62471, 80, ImageListNoList, 0, 0, false, DrawColumnPerValue, ValuesOfBoundItem, {2, 4}},  // "Type"
};

const CEditorRow kBasicDayIncomingEditors[] = {
    {1077, EditorComboBox, 0, {2}, PBX_NO_TYPE, ExchangeSelectedCells, 0, 0, 0, {2, 4}},
};

const CColumnRow kBasicNightIncomingColumns[] = {
    {1, 170, 62469, 100, ImageListNight, kNoEditor, NotResettable},  // "Line"
    {0, PBX_NO_TYPE, 62471, 80, ImageListNoList, 0, 0, false, DrawColumnPerValue, ValuesOfBoundItem, {3, 5}},  // "Type"
};

const CEditorRow kBasicNightIncomingEditors[] = {
    {1079, EditorComboBox, 0, {2}, PBX_NO_TYPE, ExchangeSelectedCells, 0, 0, 0, {3, 5}},
};

const CColumnRow kDayIncomingColumns[] = {
    {1, 170, 62469, 100, ImageListDay, kNoEditor, NotCopyable | NotEditable},  // "Line"
    {60, PBX_NO_TYPE, 82, 100, ImageListNoList, 0},                             // "Busy By Busy Group"
    {0, PBX_NO_TYPE, 62471, 80, ImageListNoList, 1, NotCopyable, false, DrawColumnPerValue, ValuesOfBoundItem, {2, 4}},  // "Type"
};

const CEditorRow kDayIncomingEditors[] = {
    {1026, EditorEdit, 60, {4, 8}, PBX_NO_TYPE, ExchangeSelectedCells},
    {1077, EditorComboBox, 0, {2}, PBX_NO_TYPE, ExchangeSelectedCells, 0, 0, 0, {2, 4}},
};

const CColumnRow kNightIncomingColumns[] = {
    {1, 170, 62469, 100, ImageListNight, kNoEditor, NotEditable},  // "Line"
    {61, 7, 84, 100, ImageListNoList, 0, NotCopyable},             // "Busy By Busy Group"
    {0, PBX_NO_TYPE, 62471, 80, ImageListNoList, 1, 0, false, DrawColumnPerValue, ValuesOfBoundItem, {3, 5}},  // "Type"
};

const CEditorRow kNightIncomingEditors[] = {
    {1027, EditorEdit, 61, {4}, PBX_NO_TYPE, ExchangeSelectedCells},
    {1077, EditorComboBox, 0, {2}, PBX_NO_TYPE, ExchangeSelectedCells, 0, 0, 0, {3, 5}},
};

const CColumnRow kDayOutgoingColumns[] = {
    {1, 170, 62469, 100, ImageListDay, kNoEditor, NotResettable},                      // "Line"
    {62, PBX_NO_TYPE, 62469, 40, ImageListNoList, kNoEditor, 0, false, DrawCheckMatrix},  // "Line"
};

const CColumnRow kNightOutgoingColumns[] = {
    {1, 170, 62469, 100, ImageListNight, kNoEditor, NotResettable},                    // "Line"
    {63, PBX_NO_TYPE, 62469, 40, ImageListNoList, kNoEditor, 0, false, DrawCheckMatrix},  // "Line"
};

const CColumnRow kS0LineColumns[] = {
    {1, 170, 62469, 100, ImageListValues, kNoEditor},   // "Line"
    {183, PBX_NO_TYPE, 63143, 150, ImageListNoList, 0},  // "S0 Line"
};

const CEditorRow kS0LineEditors[] = {
    {1088, EditorComboBox, 183, {2}, PBX_NO_TYPE, ExchangeSelectedCells},
};

} // namespace

// view, families, demonstration, row mode, clear, clipboard, row type, header images,
// columns, editors, rows
const CListTable g_listBasicMsnDayIncoming = {
    EViewBasicMsnDayIncoming, -1, 2, DemonstrationAny, false, false, false, 207, ImageListValues,
    CountOf(kBasicDayIncomingColumns), kBasicDayIncomingColumns, CountOf(kBasicDayIncomingEditors), kBasicDayIncomingEditors, 0, nullptr,
};

const CListTable g_listBasicMsnNightIncoming = {
    EViewBasicMsnNightIncoming, -1, 2, DemonstrationAny, false, false, false, 207, ImageListValues,
    CountOf(kBasicNightIncomingColumns), kBasicNightIncomingColumns, CountOf(kBasicNightIncomingEditors), kBasicNightIncomingEditors, 0, nullptr,
};

const CListTable g_listMsnDayIncoming = {
    EViewMsnDayIncoming, -1, 2, DemonstrationAny, false, false, true, 207, ImageListValues,
    CountOf(kDayIncomingColumns), kDayIncomingColumns, CountOf(kDayIncomingEditors), kDayIncomingEditors, 0, nullptr,
};

const CListTable g_listMsnNightIncoming = {
    EViewMsnNightIncoming, -1, 2, DemonstrationAny, false, false, true, 207, ImageListValues,
    CountOf(kNightIncomingColumns), kNightIncomingColumns, CountOf(kNightIncomingEditors), kNightIncomingEditors, 0, nullptr,
};

const CListTable g_listMsnDayOutgoing = {
    EViewMsnDayOutgoing, -1, 2, DemonstrationAny, false, false, false, 207, ImageListValues,
    CountOf(kDayOutgoingColumns), kDayOutgoingColumns, 0, nullptr, 0, nullptr,
};

const CListTable g_listMsnNightOutgoing = {
    EViewMsnNightOutgoing, -1, 2, DemonstrationAny, false, false, false, 207, ImageListValues,
    CountOf(kNightOutgoingColumns), kNightOutgoingColumns, 0, nullptr, 0, nullptr,
};

const CListTable g_listS0LineAssociation = {
    EViewS0LineAssociation, -1, 2, DemonstrationAny, false, false, false, 207, ImageListValues,
    CountOf(kS0LineColumns), kS0LineColumns, CountOf(kS0LineEditors), kS0LineEditors, 0, nullptr,
};

} // namespace _PbxViewInfo
