// The general system settings page. "Internal - PCM" (1880) and the static 1878 beside the
// phonebook check box show from the newest family on, like the items they stand with.
#include "ControlTables.h"

namespace _PbxViewInfo {

namespace {

// control, kind, item, functions, window class, type, row, value, second item, notice,
// style, dependents, lowest version
const CControlRow kControls[] = {
    {1541, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "DISA MSN:"
    {1564, ControlComboBox, 69, {2, 0, 0, 0, 0, 0}, "CStdFlatComboBoxEx", 211, 0, 0, 1, -1, 1, {0, 0}, 0},
    {1538, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "Company Name:"
    {1552, ControlEdit, 79, {4, 0, 0, 0, 0, 0}, "CStdEdit", PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},
    {1025, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "Message Waiting Server:"
    {1553, ControlEdit, 81, {4, 8, 0, 0, 0, 0}, "CStdEdit", PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},
    {1540, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "Administration Port:"
    {1554, ControlEdit, 80, {4, 32, 8, 0, 0, 0}, "CStdEdit", PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},
    {1557, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "Multiplier Ticket Factor:"
    {1563, ControlEdit, 174, {4, 7, 0, 0, 0, 0}, "CStdEdit", PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},
    {1549, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "Charge"
    {1547, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "Factor 1:"
    {1098, ControlComboBox, 70, {2, 0, 0, 0, 0, 0}, "CStdFlatComboBox", 79, 0, 0, 0, -1, 0, {0, 0}, 0},
    {1548, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "Factor 2:"
    {1099, ControlComboBox, 70, {2, 0, 0, 0, 0, 0}, "CStdFlatComboBox", 79, 1, 0, 0, -1, 0, {0, 0}, 0},
    {1543, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "Music on Hold"
    {1558, ControlComboBox, 73, {2, 0, 0, 0, 0, 0}, "CStdFlatComboBoxEx", 205, 0, 0, 0, -1, 1, {0, 0}, 0},
    {1034, ControlRadioButton, 72, {2, 14, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "None"
    {1018, ControlRadioButton, 72, {2, 14, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 1, 0, -1, 0, {0, 0}, 0},  // "Internal"
    {1021, ControlRadioButton, 72, {2, 14, 15, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 2, 0, -1, 0, {1558, 0}, 0},  // "External - extension"
    {1020, ControlRadioButton, 72, {2, 14, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 3, 0, -1, 0, {0, 0}, 0},  // "External - option board"
    {1880, ControlRadioButton, 72, {2, 14, 47, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 4, 0, -1, 0, {0, 0}, 2},  // "Internal - PCM"
    {1542, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "Display Name/Call Number"
    {1023, ControlRadioButton, 75, {2, 14, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "Calling ID only"
    {1022, ControlRadioButton, 75, {2, 14, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 1, 0, -1, 0, {0, 0}, 0},  // "Name (if available)"
    {1019, ControlRadioButton, 75, {2, 14, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 2, 0, -1, 0, {0, 0}, 0},  // "Name and calling ID"
    {1559, ControlCheckBox, 71, {2, 14, 48, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "Automatic trunk seizure"
    {63150, ControlCheckBox, 184, {2, 14, 47, 48, 46, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, 0, 0, {0, 0}, 1},  // "Automatic Keypad"
    {1878, ControlStatic, 0, {14, 47, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 2},
    {1864, ControlCheckBox, 193, {2, 14, 47, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 2},  // "Phonebook without COS check"
    {1550, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "Caller List"
    {1024, ControlRadioButton, 74, {2, 14, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "External"
    {1505, ControlRadioButton, 74, {2, 14, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 1, 0, -1, 0, {0, 0}, 0},  // "External and Internal"
    {1239, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "Escape Extensions"
    {1545, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "For Wrong Numbers:"
    {1848, ControlComboBox, 76, {2, 46, 0, 0, 0, 0}, "CStdFlatComboBoxEx", PBX_NO_TYPE, 0, 0, 0, 1847, 1, {0, 0}, 0},
    {1544, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "For No Reply:"
    {1561, ControlComboBox, 77, {2, 46, 0, 0, 0, 0}, "CStdFlatComboBoxEx", PBX_NO_TYPE, 0, 0, 0, 1847, 1, {0, 0}, 0},
    {1546, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "For Busy:"
    {1847, ControlComboBox, 78, {2, 46, 0, 0, 0, 0}, "CStdFlatComboBoxEx", PBX_NO_TYPE, 0, 0, 0, 1847, 1, {0, 0}, 0},
    {1638, ControlStatic, 0, {14, 0, 0, 0, 0, 0}, nullptr, PBX_NO_TYPE, 0, 0, 0, -1, 0, {0, 0}, 0},  // "Timer for No Reply:"
    {1639, ControlComboBox, 120, {2, 0, 0, 0, 0, 0}, "CStdFlatComboBoxEx", 8, 0, 0, 0, -1, 1, {0, 0}, 0},
};

} // namespace

const CControlTable g_controlsSystemGeneral = {EViewSystemGeneral, CountOf(kControls), kControls, true};

} // namespace _PbxViewInfo
