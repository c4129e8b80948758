// The system settings' list panes: service codes, hardware coefficients and emergency
// numbers. The service codes show each code's standard value beside the current one:
// from the system's item 176, which the demonstration system lacks; in demonstration
// mode the column shows the row's value of type 72 instead.
#include "ListTables.h"

namespace _PbxViewInfo {

namespace {

// columns: item, type, caption, width, image list, editor; where needed: fixed flags,
// raw number, draw kind, value source, bound items, format, check box, row window
// editors: control, kind, item, functions, type, mode; where needed: parameter code and
// value, style, bound items
const CColumnRow kServiceCodesColumns[] = {
    {0, 55, 31, 350, ImageListValues, kNoEditor, NotEditable},  // "Key Code Name"
    {176, 40, 91, 100, ImageListNoList, kNoEditor, NotClearable | NotResettable | NotCopyable | NotEditable},  // "Ortavi K470 Standard"
    {92, PBX_NO_TYPE, 201, 100, ImageListNoList, 0},  // "Current"
};

const CColumnRow kServiceCodesDemonstrationColumns[] = {
    {0, 55, 31, 350, ImageListValues, kNoEditor, NotEditable},  // "Key Code Name"
    {0, 72, 91, 100, ImageListNoList, kNoEditor, NotClearable | NotResettable | NotCopyable | NotEditable},  // "Ortavi K470 Standard"
    {92, PBX_NO_TYPE, 201, 100, ImageListNoList, 0},  // "Current"
};

const CEditorRow kServiceCodesEditors[] = {
    {1016, EditorEdit, 92, {4, 11, 32}, PBX_NO_TYPE, ExchangeSelectedCells},
};

const CColumnRow kHardwareSettingsColumns[] = {
    {0, 144, 60, 90, ImageListValues, kNoEditor},    // "Extension"
    {97, PBX_NO_TYPE, 61, 100, ImageListNoList, 0},  // "Coefficient"
};

const CEditorRow kHardwareSettingsEditors[] = {
    {1017, EditorComboBox, 97, {2}, PBX_NO_TYPE, ExchangeSelectedCells},
};

const CColumnRow kEmergencyNumbersColumns[] = {
    {0, 25, 63, 50, ImageListValues, kNoEditor},     // "Index"
    {98, PBX_NO_TYPE, 64, 200, ImageListNoList, 0},  // "Name"
    {99, PBX_NO_TYPE, 65, 100, ImageListNoList, 1},  // "Number"
};

const CEditorRow kEmergencyNumbersEditors[] = {
    {1018, EditorEdit, 98, {4}, PBX_NO_TYPE, ExchangeSelectedCells},
    {1019, EditorEdit, 99, {4, 8}, PBX_NO_TYPE, ExchangeSelectedCells},
};

} // namespace

// view, families, demonstration, row mode, clear, clipboard, row type, header images,
// columns, editors, rows
const CListTable g_listServiceCodes = {
    EViewServiceCodes, -1, 2, DemonstrationNever, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kServiceCodesColumns), kServiceCodesColumns, CountOf(kServiceCodesEditors), kServiceCodesEditors, 0, nullptr,
};

const CListTable g_listServiceCodesDemonstration = {
    EViewServiceCodes, -1, 2, DemonstrationOnly, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kServiceCodesDemonstrationColumns), kServiceCodesDemonstrationColumns,
    CountOf(kServiceCodesEditors), kServiceCodesEditors, 0, nullptr,
};

const CListTable g_listHardwareSettings = {
    EViewHardwareSettings, -1, 2, DemonstrationAny, false, true, true, 144, ImageListNoList,
    CountOf(kHardwareSettingsColumns), kHardwareSettingsColumns,
    CountOf(kHardwareSettingsEditors), kHardwareSettingsEditors, 0, nullptr,
};

const CListTable g_listEmergencyNumbers = {
    EViewEmergencyNumbers, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kEmergencyNumbersColumns), kEmergencyNumbersColumns,
    CountOf(kEmergencyNumbersEditors), kEmergencyNumbersEditors, 0, nullptr,
};

} // namespace _PbxViewInfo
