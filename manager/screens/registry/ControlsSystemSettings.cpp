// The system settings forms beside the general page and the hardware settings: the
// oldest family's regional settings page (dialog 335), the service codes' form pane
// (312), date and time (30137), the emergency numbers' form pane (30136) and the
// automatic software update (30138). Every control exchanges a fixed cell.
#include "ControlTables.h"

namespace _PbxViewInfo {

namespace {

// control, kind, item, functions, window class, type, style, mode, row, value;
// where needed: second item, dependents, notice text, function-47 version, lowest family,
// icon, search edit, search items, link
const CControlRow kRegionalSettings[] = {
    {1562, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Prefix Code"
    {1563, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Local Area Code:"
    {1561, ControlEdit, 85, {4, 8}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1564, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Country Code:"
    {1565, ControlEdit, 86, {4, 8}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1567, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "National Prefix:"
    {1015, ControlEdit, 87, {4, 8}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1566, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "International Prefix:"
    {1014, ControlEdit, 88, {4, 8}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1568, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Country Definitions"
    {1569, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Country Definitions"
    {1572, ControlComboBox, 82, {2}, "CStdFlatComboBoxEx", 19, kStyleValueIcons, ExchangeFixedCell},
    {1574, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Language:"
    {1573, ControlComboBox, 83, {2}, "CStdFlatComboBox", 34, 0, ExchangeFixedCell},
    {1575, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Currency Symbol:"
    {1020, ControlEdit, 84, {4, 6}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
};

// The substitution codes are rows 0 (after "*") and 1 (after "#") of item 94.
const CControlRow kServiceCodes[] = {
    {1584, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Substitution"
    {1483, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "* __"
    {1486, ControlEdit, 94, {4, 32, 8}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1484, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "# __"
    {1487, ControlEdit, 94, {4, 32, 8}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell, 1},
    {1586, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Activation via Timeout"
    {1017, ControlRadioButton, 95, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0},  // "Camp-on"
    {1018, ControlRadioButton, 95, {2, 14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 1},  // "Callback"
};

// One cell (item 96) holds date and time: the picker shows its date, the other its time.
const CControlRow kDateAndTime[] = {
    {1589, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Date:"
    {1592, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Time:"
    {1535, ControlDateTimePicker, 96, {45, 2, 39}, "CStdDateTimePicker", 248, 0, ExchangeFixedCell},
    {1536, ControlDateTimePicker, 96, {37, 4}, nullptr, 249, 0, ExchangeFixedCell},
};

const CControlRow kEmergencyNumbers[] = {
    {1603, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1604, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},
};

// The update's settings are editable only while the update is switched on.
const CControlRow kSoftwareUpdate[] = {
    {1593, ControlCheckBox, 100, {14, 2, 15}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell, 0, 0,
        0, {1595, 1596, 1597, 1598, 1059, 1057, 1601, 1602, 1540}},  // "Execute Automatic Software Update"
    {1594, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "External Number:"
    {1599, ControlEdit, 101, {4, 8}, "CStdEdit", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1059, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Configurations"
    {1595, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Day:"
    {1057, ControlComboBox, 102, {2, 3}, "CStdFlatComboBoxEx", 0, kStyleValueIcons, ExchangeFixedCell},
    {1596, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Start Time:"
    {1601, ControlDateTimePicker, 103, {36, 4}, "CStdDateTimePicker", PBX_NO_TYPE, 0, ExchangeFixedCell},
    {1597, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Frequency (in months):"
    {1602, ControlComboBox, 104, {2, 3}, "CStdFlatComboBox", 57, 0, ExchangeFixedCell},
    {1598, ControlStatic, 0, {14}, nullptr, PBX_NO_TYPE, 0, ExchangeFixedCell},  // "Switch Over Time:"
    {1540, ControlDateTimePicker, 105, {36, 4}, "CStdDateTimePicker", PBX_NO_TYPE, 0, ExchangeFixedCell},
};

} // namespace

const CControlTable g_controlsRegionalSettings = {
    EViewRegionalSettingsForm, CountOf(kRegionalSettings), kRegionalSettings, false, false};
const CControlTable g_controlsServiceCodes = {EViewServiceCodes, CountOf(kServiceCodes), kServiceCodes, true, false};
const CControlTable g_controlsDateAndTime = {EViewDateAndTime, CountOf(kDateAndTime), kDateAndTime, false, false};
const CControlTable g_controlsEmergencyNumbers = {
    EViewEmergencyNumbers, CountOf(kEmergencyNumbers), kEmergencyNumbers, false, false};
const CControlTable g_controlsSoftwareUpdate = {EViewSoftwareUpdate, CountOf(kSoftwareUpdate), kSoftwareUpdate, false, false};

} // namespace _PbxViewInfo
