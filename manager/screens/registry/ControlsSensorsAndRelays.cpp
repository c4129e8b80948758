// The sensors and relays form (the main frame shows it on dialog 30134). The two relays
// and the two sensors have like controls that bind row 0 and row 1 of the same items.
// The external ring bell (value 4 of item 33) and its extension (item 195) are shown
// from the newest family on, the one that reads item 195.
#include "ControlTables.h"

namespace _PbxViewInfo {

namespace {

// control, kind, item, functions, window class, type, style, mode, row, value;
// where needed: second item, dependents, notice text, function-47 version, lowest family,
// icon, search edit, search items, link
const CControlRow kControls[] = {
    {1503, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Relay 1"
    {1504, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Name:"
    {1514, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Relay Time (s):"
    {1512, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Relay 2"
    {1515, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Name:"
    {1516, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Relay Time (s):"
    {1517, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Sensor 1 Logic (Idle State)"
    {1281, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Sensor 2 Logic (Idle State)"
    {1017, ControlRadioButton, 33, {2, 14, 15}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0},  // "Switch"
    {1018, ControlRadioButton, 33, {2, 14, 15}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 1, 0, {1045}},  // "Monoflop"
    {1019, ControlRadioButton, 33, {2, 14, 15}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 2},  // "Toggle"
    {1020, ControlRadioButton, 33, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 3},  // "Music on Hold"
    {1869, ControlRadioButton, 33, {2, 14, 15, 47}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 4, 0, {1870}, 0, 2},  // "External Ring Bell"
    {1021, ControlRadioButton, 33, {2, 14, 15}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 1, 0},  // "Switch"
    {1022, ControlRadioButton, 33, {2, 14, 15}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 1, 1, 0, {1046}},  // "Monoflop"
    {1023, ControlRadioButton, 33, {2, 14, 15}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 1, 2},  // "Toggle"
    {1024, ControlRadioButton, 33, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 1, 3},  // "Music on Hold"
    {1871, ControlRadioButton, 33, {2, 14, 15, 47}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 1, 4, 0, {1872}, 0, 2},  // "External Ring Bell"
    {1125, ControlRadioButton, 41, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0},  // "Normally Closed"
    {1126, ControlRadioButton, 41, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 1},  // "Normally Opened"
    {1127, ControlRadioButton, 41, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 1, 0},  // "Normally Closed"
    {1128, ControlRadioButton, 41, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 1, 1},  // "Normally Opened"
    {1518, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Sensor 1"
    {1287, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Name:"
    {1519, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Relay"
    {1522, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Number to be called:"
    {1523, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "MSN:"
    {1524, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "DTMF:"
    {1525, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Number of tries:"
    {1527, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Sensor 2"
    {1288, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Name:"
    {1528, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Relay"
    {1529, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Number to be called:"
    {1530, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "MSN:"
    {1531, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "DTMF:"
    {1532, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Number of tries:"
    {1511, ControlEdit, 31, {4}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1168, ControlEdit, 31, {4}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell, 1},
    // A relay time holds its seconds (type 78 counts 1 to 120): matched by entry text.
    {1045, ControlComboBox, 32, {2, 3}, "CStdFlatComboBoxEx", PBX_NO_TYPE, kStyleValueIcons, ExchangeFixedCell},
    {1870, ControlComboBox, 195, {2, 47}, "CStdFlatComboBoxEx", PBX_NO_TYPE, kStyleValueIcons, ExchangeFixedCell, 0, 0, 0, {}, 0, 2},
    {1046, ControlComboBox, 32, {2, 3}, "CStdFlatComboBoxEx", PBX_NO_TYPE, kStyleValueIcons, ExchangeFixedCell, 1},
    {1872, ControlComboBox, 195, {2, 47}, "CStdFlatComboBoxEx", PBX_NO_TYPE, kStyleValueIcons, ExchangeFixedCell, 1, 0, 0, {}, 0, 2},
    {1170, ControlEdit, 34, {4}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1176, ControlEdit, 34, {4}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell, 1},
    {1521, ControlCheckBox, 168, {2, 14, 15}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0, 0, {1505, 1506}},  // "Activate Relay"
    {1534, ControlCheckBox, 168, {2, 14, 15}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 1, 0, 0, {1507, 1508}},  // "Activate Relay"
    {1505, ControlRadioButton, 35, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0},  // "Relay 1"
    {1506, ControlRadioButton, 35, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 1},  // "Relay 2"
    {1507, ControlRadioButton, 35, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 1, 0},  // "Relay 1"
    {1508, ControlRadioButton, 35, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 1, 1},  // "Relay 2"
    {1041, ControlCheckBox, 169, {2, 14, 15}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0,
        0, {1171, 1509, 1641, 1522, 1523, 1524, 1525, 1520, 1173}},  // "Call Programmed Number"
    {1044, ControlCheckBox, 169, {2, 14, 15}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 1, 0,
        0, {1535, 1177, 1510, 1538, 1529, 1530, 1531, 1532, 1179}},  // "Call Programmed Number"
    {1520, ControlCheckBox, 37, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Acknowledge Code"
    {1535, ControlCheckBox, 37, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 1},  // "Acknowledge Code"
    {1171, ControlEdit, 36, {4, 9}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1177, ControlEdit, 36, {4, 9}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell, 1},
    {1509, ControlComboBox, 42, {2}, "CStdFlatComboBoxEx", 208, kStyleValueIcons, ExchangeFixedCell, 0, 0, 1},
    {1510, ControlComboBox, 42, {2}, "CStdFlatComboBoxEx", 208, kStyleValueIcons, ExchangeFixedCell, 1, 0, 1},
    {1173, ControlEdit, 38, {4, 8, 13}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1179, ControlEdit, 38, {4, 8, 13}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell, 1},
    {1641, ControlComboBox, 39, {2, 3}, "CStdFlatComboBoxEx", 53, kStyleValueIcons, ExchangeFixedCell},
    {1538, ControlComboBox, 39, {2, 3}, "CStdFlatComboBoxEx", 53, kStyleValueIcons, ExchangeFixedCell, 1},
    {1040, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Sensor's time for retry (minutes):"
    {1039, ControlComboBox, 40, {2}, "CStdFlatComboBoxEx", PBX_NO_TYPE, kStyleValueIcons, ExchangeFixedCell},
};

} // namespace

const CControlTable g_controlsSensorsAndRelays = {EViewSensorsAndRelays, CountOf(kControls), kControls, false, false};

} // namespace _PbxViewInfo
