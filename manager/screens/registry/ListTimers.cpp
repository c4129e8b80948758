// The timer lists beside the single timers: the flash recognition time per extension
// (the oldest family's general split view) and the restricted mode's timer tables, one
// row per position.
#include "ListTables.h"

namespace _PbxViewInfo {

namespace {

// columns: item, type, caption, width, image list, editor; where needed: fixed flags,
// raw number, draw kind, value source, bound items, format, check box, row window
// editors: control, kind, item, functions, type, mode; where needed: parameter code and
// value, style, bound items
const CColumnRow kGeneralColumns[] = {
    {0, 144, 94, 100, ImageListValues, kNoEditor},    // "Extension"
    {121, PBX_NO_TYPE, 95, 180, ImageListNoList, 0},  // "Flash Recognition Time"
};

const CEditorRow kGeneralEditors[] = {
    {1029, EditorComboBox, 121, {2}, PBX_NO_TYPE, ExchangeSelectedCells},
};

const CColumnRow kPulseDialingColumns[] = {
    {0, 12, 98, 50, ImageListNoList, kNoEditor},       // "Position"
    {161, PBX_NO_TYPE, 99, 100, ImageListNoList, 0},   // "Time"
    {178, PBX_NO_TYPE, 206, 100, ImageListNoList, 1},  // "Multiplier"
};

const CEditorRow kPulseDialingEditors[] = {
    {1069, EditorEdit, 161, {4}, PBX_NO_TYPE, ExchangeSelectedCells},
    {1082, EditorComboBox, 178, {2}, PBX_NO_TYPE, ExchangeSelectedCells},
};

const CColumnRow kMultifrequencyDialingColumns[] = {
    {0, 13, 98, 50, ImageListNoList, kNoEditor},       // "Position"
    {162, PBX_NO_TYPE, 99, 100, ImageListNoList, 0},   // "Time"
    {179, PBX_NO_TYPE, 206, 100, ImageListNoList, 1},  // "Multiplier"
};

const CEditorRow kMultifrequencyDialingEditors[] = {
    {1070, EditorEdit, 162, {4}, PBX_NO_TYPE, ExchangeSelectedCells},
    {1083, EditorComboBox, 179, {2}, PBX_NO_TYPE, ExchangeSelectedCells},
};

const CColumnRow kSlColumns[] = {
    {0, 14, 98, 50, ImageListNoList, kNoEditor},       // "Position"
    {163, PBX_NO_TYPE, 99, 100, ImageListNoList, 0},   // "Time"
    {180, PBX_NO_TYPE, 206, 100, ImageListNoList, 1},  // "Multiplier"
};

const CEditorRow kSlEditors[] = {
    {1071, EditorEdit, 163, {4}, PBX_NO_TYPE, ExchangeSelectedCells},
    {1084, EditorComboBox, 180, {2}, PBX_NO_TYPE, ExchangeSelectedCells},
};

const CColumnRow kSubscriberColumns[] = {
    {0, 15, 98, 50, ImageListNoList, kNoEditor},       // "Position"
    {164, PBX_NO_TYPE, 99, 100, ImageListNoList, 0},   // "Time"
    {181, PBX_NO_TYPE, 206, 100, ImageListNoList, 1},  // "Multiplier"
};

const CEditorRow kSubscriberEditors[] = {
    {1072, EditorEdit, 164, {4}, PBX_NO_TYPE, ExchangeSelectedCells},
    {1085, EditorComboBox, 181, {2}, PBX_NO_TYPE, ExchangeSelectedCells},
};

// One list column per column of item 165, each cell edited by the same edit.
const CColumnRow kRingToneAndCadenceColumns[] = {
    {0, 16, 98, 50, ImageListNoList, kNoEditor},  // "Position"
    {165, PBX_NO_TYPE, 98, 50, ImageListNoList, 0, 0, false, DrawColumnPerValue, ValuesOfColumnType},  // "Position"
};

const CEditorRow kRingToneAndCadenceEditors[] = {
    {1073, EditorEdit, 165, {4}, PBX_NO_TYPE, ExchangePerValue},
};

const CColumnRow kRingParametersColumns[] = {
    {0, 12, 98, 50, ImageListNoList, kNoEditor},       // "Position"
    {166, PBX_NO_TYPE, 99, 100, ImageListNoList, 0},   // "Time"
    {182, PBX_NO_TYPE, 257, 100, ImageListNoList, 1},  // "Interval"
};

const CEditorRow kRingParametersEditors[] = {
    {1074, EditorEdit, 166, {4}, PBX_NO_TYPE, ExchangeSelectedCells},
    {1086, EditorComboBox, 182, {2}, PBX_NO_TYPE, ExchangeSelectedCells},
};

} // namespace

// view, families, demonstration, row mode, clear, clipboard, row type, header images,
// columns, editors, rows
const CListTable g_listTimersGeneral = {
    EViewTimersGeneralSplit, -1, 2, DemonstrationAny, false, true, true, 144, ImageListNoList,
    CountOf(kGeneralColumns), kGeneralColumns, CountOf(kGeneralEditors), kGeneralEditors, 0, nullptr,
};

const CListTable g_listTimersPulseDialing = {
    EViewTimersPulseDialing, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kPulseDialingColumns), kPulseDialingColumns, CountOf(kPulseDialingEditors), kPulseDialingEditors, 0, nullptr,
};

const CListTable g_listTimersMultifrequencyDialing = {
    EViewTimersMultifrequencyDialing, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kMultifrequencyDialingColumns), kMultifrequencyDialingColumns,
    CountOf(kMultifrequencyDialingEditors), kMultifrequencyDialingEditors, 0, nullptr,
};

const CListTable g_listTimersSl = {
    EViewTimersSl, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kSlColumns), kSlColumns, CountOf(kSlEditors), kSlEditors, 0, nullptr,
};

const CListTable g_listTimersSubscriber = {
    EViewTimersSubscriber, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kSubscriberColumns), kSubscriberColumns, CountOf(kSubscriberEditors), kSubscriberEditors, 0, nullptr,
};

const CListTable g_listTimersRingToneAndCadence = {
    EViewTimersRingToneAndCadence, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kRingToneAndCadenceColumns), kRingToneAndCadenceColumns,
    CountOf(kRingToneAndCadenceEditors), kRingToneAndCadenceEditors, 0, nullptr,
};

const CListTable g_listTimersRingParameters = {
    EViewTimersRingParameters, -1, 2, DemonstrationAny, false, true, true, PBX_NO_TYPE, ImageListNoList,
    CountOf(kRingParametersColumns), kRingParametersColumns,
    CountOf(kRingParametersEditors), kRingParametersEditors, 0, nullptr,
};

} // namespace _PbxViewInfo
