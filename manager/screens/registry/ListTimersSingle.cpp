// The single system timers: one row per timer item, each edited by an editor of its own.
#include "ListTables.h"

namespace _PbxViewInfo {

namespace {

const CColumnRow kColumns[] = {
    {0, 226, 96, 300, ImageListValues, kNoEditor},            // "Name"
    {0, PBX_NO_TYPE, 97, 50, ImageListNoList, kEditorPerRow},  // "Time"
};

const CEditorRow kEditors[] = {
    {1030, EditorEdit, 122, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1031, EditorEdit, 123, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1032, EditorEdit, 124, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1035, EditorEdit, 127, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1037, EditorEdit, 129, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1038, EditorEdit, 130, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1039, EditorEdit, 131, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1040, EditorEdit, 132, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1041, EditorEdit, 133, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1042, EditorEdit, 134, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1043, EditorEdit, 135, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1045, EditorEdit, 137, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1049, EditorEdit, 141, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1050, EditorEdit, 142, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1056, EditorEdit, 148, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1058, EditorEdit, 150, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1059, EditorEdit, 151, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1060, EditorEdit, 152, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1061, EditorEdit, 153, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1062, EditorEdit, 154, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1063, EditorEdit, 155, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1064, EditorEdit, 156, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1065, EditorEdit, 157, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1066, EditorEdit, 158, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1067, EditorEdit, 159, {4}, PBX_NO_TYPE, ExchangeRowItem},
    {1068, EditorEdit, 160, {4}, PBX_NO_TYPE, ExchangeRowItem},
};

const CListRow kRows[] = {
    {122, 62818},  // "Timeout for incomplete dialing or dial tone wait"
    {123, 62819},  // "Timeout for Dial End"
    {124, 62820},  // "Timeout for connection between trunk and extension"
    {127, 62823},  // "Timeout for Hunt group announcement"
    {129, 62825},  // "Busy timeout for extension"
    {130, 62826},  // "Timeout to start signalling the call back"
    {131, 62827},  // "Warning timer for exit service extension"
    {132, 62828},  // "Timeout for the associated call"
    {133, 62829},  // "Timeout for feature alarm clock"
    {134, 62830},  // "Number of loops on external alarm call"
    {135, 62831},  // "Timeout for door ring"
    {137, 62833},  // "Timeout for recall"
    {141, 62837},  // "Timeout for pharmacy feature"
    {142, 62838},  // "Call forwarding timeout"
    {148, 62844},  // "Timeout to start sending MF digits in alarm call after end of dialing"
    {150, 62846},  // "Timeout to start sending MF digits to the trunk"
    {151, 62847},  // "Timeout to allow sending of digits after trunk flash"
    {152, 62848},  // "Timer to recall an extension that parks a call that isn´t removed from the park position"
    {153, 62849},  // "Timer to release trunk that was forwarded and returned because of no answer and isn´t answered by the user that forwarded the call (Arg)"
    {154, 62850},  // "Timer to release trunk that was forwarded and returned because of no answer and isn´t answered by the user that forwarded the call"
    {155, 62851},  // "Timer to cancel a callback call"
    {156, 62852},  // "Timer to stop calling an extension that is being signalled of a trunk reservation"
    {157, 62853},  // "Guard time after flash pulse (minimal time of closed loop after a flash pulse)"
    {158, 62854},  // "Timeout for ISDN supplementary services acknowledge"
    {159, 62855},  // "Time of CFNR"
    {160, 62856},  // "Anklopfen timeout konstante"
};

} // namespace

// view, families, demonstration, row mode, clear, clipboard, row type, header images,
// columns, editors, rows
const CListTable g_listTimersSingle = {
    EViewTimersSingle, -1, 2, DemonstrationAny, true, true, false, PBX_NO_TYPE, ImageListNoList,
    CountOf(kColumns), kColumns, CountOf(kEditors), kEditors, CountOf(kRows), kRows,
};

} // namespace _PbxViewInfo
