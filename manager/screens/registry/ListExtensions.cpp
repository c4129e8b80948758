// The advanced extension lists: the general list pane (edited in its form pane, so
// without editors), the flexible numbers and the day and night categories.
#include "ListTables.h"

namespace _PbxViewInfo {

namespace {

// columns: item, type, caption, width, image list, editor; where needed: fixed flags,
// raw number, draw kind, value source, bound items, format, check box, row window
// editors: control, kind, item, functions, type, mode; where needed: parameter code and
// value, style, bound items
const CColumnRow kGeneralColumns[] = {
    {0, 144, 62862, 100, ImageListValues, kNoEditor},   // "Extension"
    {6, PBX_NO_TYPE, 62863, 100, ImageListValues, kNoEditor},   // "Name"
    {16, PBX_NO_TYPE, 62866, 100, ImageListValues, kNoEditor},  // "Dial Mode"
    {18, PBX_NO_TYPE, 62868, 170, ImageListValues, kNoEditor},  // "Type"
    {17, PBX_NO_TYPE, 62867, 100, ImageListValues, kNoEditor},  // "CLIP/COLP"
    {19, PBX_NO_TYPE, 62869, 100, ImageListValues, kNoEditor},  // "Charge"
    {20, PBX_NO_TYPE, 62872, 120, ImageListValues, kNoEditor},  // "Override Permission"
    {22, PBX_NO_TYPE, 62871, 150, ImageListValues, kNoEditor},  // "Internal 12/16 kHz Metering"
    {21, PBX_NO_TYPE, 62870, 100, ImageListValues, kNoEditor},  // "DISA Permission"
    {23, PBX_NO_TYPE, 17, 150, ImageListValues, kNoEditor},     // "Direct Answer Permission"
    {14, PBX_NO_TYPE, 62864, 100, ImageListValues, kNoEditor},  // "Hotline"
    {15, PBX_NO_TYPE, 62865, 150, ImageListValues, kNoEditor},  // "Hotline / Warm Line Timer"
};

const CColumnRow kFlexibleNumberColumns[] = {
    {0, 75, 62933, 100, ImageListValues, kNoEditor},    // "Port"
    {13, PBX_NO_TYPE, 62932, 100, ImageListNoList, 0},  // "Extension"
    {6, PBX_NO_TYPE, 62876, 200, ImageListNoList, 1},   // "Name"
};

const CEditorRow kFlexibleNumberEditors[] = {
    {1012, EditorEdit, 13, {4, 11, 32}, PBX_NO_TYPE, ExchangeSelectedCells},
    {1075, EditorEdit, 6, {4}, PBX_NO_TYPE, ExchangeSelectedCells},
};

const CColumnRow kCategoryDayColumns[] = {
    {0, 144, 62944, 100, ImageListValues, kNoEditor},   // "Extension"
    {43, PBX_NO_TYPE, 62945, 180, ImageListNoList, 0},  // "Category"
};

const CEditorRow kCategoryDayEditors[] = {
    {1014, EditorComboBox, 43, {2}, PBX_NO_TYPE, ExchangeSelectedCells},
};

const CColumnRow kCategoryNightColumns[] = {
    {0, 144, 62947, 100, ImageListValues, kNoEditor},   // "Extension"
    {44, PBX_NO_TYPE, 62948, 180, ImageListNoList, 0},  // "Category"
};

const CEditorRow kCategoryNightEditors[] = {
    {1014, EditorComboBox, 44, {2}, PBX_NO_TYPE, ExchangeSelectedCells},
};

} // namespace

// view, families, demonstration, row mode, clear, clipboard, row type, header images,
// columns, editors, rows
const CListTable g_listExtensionsGeneral = {
    EViewExtensionsGeneral, -1, 2, DemonstrationAny, false, true, true, 144, ImageListNoList,
    CountOf(kGeneralColumns), kGeneralColumns, 0, nullptr, 0, nullptr,
};

const CListTable g_listExtensionsFlexibleNumber = {
    EViewExtensionsFlexibleNumber, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kFlexibleNumberColumns), kFlexibleNumberColumns, CountOf(kFlexibleNumberEditors), kFlexibleNumberEditors, 0, nullptr,
};

const CListTable g_listCategoryDay = {
    EViewCategoryDay, -1, 2, DemonstrationAny, false, true, true, 144, ImageListNoList,
    CountOf(kCategoryDayColumns), kCategoryDayColumns, CountOf(kCategoryDayEditors), kCategoryDayEditors, 0, nullptr,
};

const CListTable g_listCategoryNight = {
    EViewCategoryNight, -1, 2, DemonstrationAny, false, true, true, 144, ImageListNoList,
    CountOf(kCategoryNightColumns), kCategoryNightColumns, CountOf(kCategoryNightEditors), kCategoryNightEditors, 0, nullptr,
};

} // namespace _PbxViewInfo
