// The general system settings page (a tab page on dialog 175). Every control exchanges
// a fixed cell. The automatic keypad (item 184) exists from the middle family on; the
// controls of items 193 and 72's value 4 ("Internal - PCM", 1880) and the static 1878
// beside the phonebook check box are shown from the newest family on, like the items
// they stand with.
#include "ControlTables.h"

namespace _PbxViewInfo {

namespace {

// control, kind, item, functions, window class, type, style, mode, row, value;
// where needed: second item, dependents, notice text, function-47 version, lowest family
const CControlRow kControls[] = {
    {1541, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "DISA MSN:"
    {1564, ControlComboBox, 69, {2}, "CStdFlatComboBoxEx", 211, kStyleValueIcons, ExchangeFixedCell, 0, 0, 1},
    {1538, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Company Name:"
    {1552, ControlEdit, 79, {4}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1025, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Message Waiting Server:"
    {1553, ControlEdit, 81, {4, 8}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1540, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Administration Port:"
    {1554, ControlEdit, 80, {4, 32, 8}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1557, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Multiplier Ticket Factor:"
    {1563, ControlEdit, 174, {4, 7}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1549, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Charge"
    {1547, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Factor 1:"
    {1098, ControlComboBox, 70, {2}, "CStdFlatComboBox", 79, 0, ExchangeFixedCell},
    {1548, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Factor 2:"
    {1099, ControlComboBox, 70, {2}, "CStdFlatComboBox", 79, 0, ExchangeFixedCell, 1},
    {1543, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Music on Hold"
    {1558, ControlComboBox, 73, {2}, "CStdFlatComboBoxEx", 205, kStyleValueIcons, ExchangeFixedCell},
    {1034, ControlRadioButton, 72, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0},  // "None"
    {1018, ControlRadioButton, 72, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 1},  // "Internal"
    {1021, ControlRadioButton, 72, {2, 14, 15}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 2, 0, {1558}},  // "External - extension"
    {1020, ControlRadioButton, 72, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 3},  // "External - option board"
    {1880, ControlRadioButton, 72, {2, 14, 47}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 4, 0, {}, 0, 2},  // "Internal - PCM"
    {1542, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Display Name/Call Number"
    {1023, ControlRadioButton, 75, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0},  // "Calling ID only"
    {1022, ControlRadioButton, 75, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 1},  // "Name (if available)"
    {1019, ControlRadioButton, 75, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 2},  // "Name and calling ID"
    {1559, ControlCheckBox, 71, {2, 14, 48}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Automatic trunk seizure"
    {63150, ControlCheckBox, 184, {2, 14, 47, 48, 46}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0, 0, {}, 0, 1, 1},  // "Automatic Keypad"
    {1878, ControlStatic, 0, {14, 47}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0, 0, {}, 0, 2},
    {1864, ControlCheckBox, 193, {2, 14, 47}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0, 0, {}, 0, 2},  // "Phonebook without COS check"
    {1550, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Caller List"
    {1024, ControlRadioButton, 74, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0},  // "External"
    {1505, ControlRadioButton, 74, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 1},  // "External and Internal"
    {1239, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Escape Extensions"
    {1545, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "For Wrong Numbers:"
    {1848, ControlComboBox, 76, {2, 46}, "CStdFlatComboBoxEx", PBX_NO_TYPE, kStyleValueIcons, ExchangeFixedCell, 0, 0, 0, {}, 1847},
    {1544, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "For No Reply:"
    {1561, ControlComboBox, 77, {2, 46}, "CStdFlatComboBoxEx", PBX_NO_TYPE, kStyleValueIcons, ExchangeFixedCell, 0, 0, 0, {}, 1847},
    {1546, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "For Busy:"
    {1847, ControlComboBox, 78, {2, 46}, "CStdFlatComboBoxEx", PBX_NO_TYPE, kStyleValueIcons, ExchangeFixedCell, 0, 0, 0, {}, 1847},
    {1638, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Timer for No Reply:"
    {1639, ControlComboBox, 120, {2}, "CStdFlatComboBoxEx", 8, kStyleValueIcons, ExchangeFixedCell},
};

} // namespace

const CControlTable g_controlsSystemGeneral = {EViewSystemGeneral, CountOf(kControls), kControls, true, false};

} // namespace _PbxViewInfo
