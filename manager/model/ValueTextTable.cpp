// The manager's fixed vocabulary of enumerated values: one text id per data type,
// value and firmware family. Generated once from the product's value list; the
// comments give the text that the language texts hold for each id.
#include "ValueTextTable.h"

namespace {

const CValueTextRow kValueTextRows[] = {
    {0, 92, 0, 1884, 0}, // Symmetric
    {0, 92, 1, 273, 0}, // Unsymmetric
    {0, 228, 0, 62532, 0}, // No
    {0, 228, 1, 62533, 0}, // Yes
    {0, 43, 0, 62532, 0}, // No
    {0, 43, 1, 62533, 0}, // Yes
    {0, 18, 0, 62511, 0}, // None
    {0, 18, 1, 62879, 0}, // DTMF
    {0, 18, 2, 62877, 0}, // FSK
    {0, 60, 0, 62883, 0}, // Factor 1
    {0, 60, 1, 62885, 0}, // Factor 2
    {0, 60, 2, 62881, 0}, // None
    {0, 22, 0, 62516, 0}, // Automatic
    {0, 22, 1, 62517, 0}, // Pulse
    {0, 22, 2, 62518, 0}, // Tone
    {0, 45, 0, 62530, 0}, // Point to Point
    {0, 45, 1, 62527, 0}, // Point to Multi-Point
    {0, 71, 0, 62530, 0}, // Point to Point
    {0, 71, 1, 62527, 0}, // Point to Multi-Point
    {0, 71, 2, 62902, 0}, // S0 Bus
    {0, 48, 0, 62939, 0}, // Switch
    {0, 48, 1, 62940, 0}, // Monoflop
    {0, 48, 2, 62938, 0}, // Toggle
    {0, 48, 3, 62937, 0}, // Music on Hold
    {0, 48, 4, 1877, 0}, // External Ring Bell
    {0, 47, 0, 1536, 0}, // Relay 1
    {0, 47, 1, 1537, 0}, // Relay 2
    {0, 225, 0, 62569, 0}, // Normally Closed
    {0, 225, 1, 62570, 0}, // Normally Opened
    {0, 41, 0, 1035, 0}, // None
    {0, 41, 1, 1551, 0}, // Internal
    {0, 41, 2, 1553, 0}, // External - extension
    {0, 41, 3, 1552, 0}, // External - option board
    {0, 41, 4, 1881, 0}, // Internal - PCM
    {0, 23, 0, 26, 0}, // Name and calling ID
    {0, 23, 1, 27, 0}, // Name (if available)
    {0, 23, 2, 28, 0}, // Calling ID only
    {0, 62, 0, 1560, 0}, // External
    {0, 62, 1, 1561, 0}, // External and Internal
    {0, 19, 0, 1570, 0}, // Germany
    {0, 19, 1, 203, 0}, // Customized
    {0, 19, 0, 1570, 1}, // Germany
    {0, 19, 1, 1850, 1}, // Belgium
    {0, 19, 2, 1843, 1}, // France
    {0, 19, 3, 1582, 1}, // MEA
    {0, 19, 4, 63126, 1}, // Irland
    {0, 19, 5, 1851, 1}, // Italy
    {0, 19, 6, 1849, 1}, // Netherlands
    {0, 19, 7, 1846, 1}, // Portugal
    {0, 19, 8, 63154, 1}, // Austria
    {0, 19, 9, 63155, 1}, // Switzerland
    {0, 19, 0, 1570, 2}, // Germany
    {0, 19, 1, 1850, 2}, // Belgium
    {0, 19, 2, 1843, 2}, // France
    {0, 19, 3, 1582, 2}, // MEA
    {0, 19, 4, 63126, 2}, // Irland
    {0, 19, 5, 1851, 2}, // Italy
    {0, 19, 6, 1849, 2}, // Netherlands
    {0, 19, 7, 1846, 2}, // Portugal
    {0, 19, 8, 63154, 2}, // Austria
    {0, 19, 9, 63155, 2}, // Switzerland
    {0, 19, 10, 63121, 2}, // Australia
    {0, 19, 11, 63122, 2}, // Danmark
    {0, 19, 12, 63179, 2}, // Estonia
    {0, 19, 13, 63124, 2}, // Finnland
    {0, 19, 14, 63180, 2}, // Latvia
    {0, 19, 15, 63181, 2}, // Lithuania
    {0, 19, 16, 63135, 2}, // Tschechien   
    {0, 19, 17, 63125, 2}, // Griechenland
    {0, 19, 18, 63129, 2}, // Norwegen
    {0, 19, 19, 63176, 2}, // Poland
    {0, 19, 20, 63177, 2}, // Romania
    {0, 19, 21, 63178, 2}, // Slovenia
    {0, 19, 22, 63134, 2}, // Spanien
    {0, 19, 23, 63132, 2}, // Schweden
    {0, 19, 24, 276, 2}, // Croatia
    {0, 19, 25, 277, 2}, // United Kingdom
    {0, 34, 0, 29, 0}, // German
    {0, 34, 1, 1845, 0}, // English
    {0, 34, 0, 29, 1}, // German
    {0, 34, 1, 1845, 1}, // English
    {0, 34, 2, 62561, 1}, // Dutch
    {0, 34, 3, 62562, 1}, // French
    {0, 34, 4, 62563, 1}, // Italian
    {0, 34, 5, 62565, 1}, // Portuguese
    {0, 34, 0, 29, 2}, // German
    {0, 34, 1, 1845, 2}, // English
    {0, 34, 2, 62561, 2}, // Dutch
    {0, 34, 3, 62562, 2}, // French
    {0, 34, 4, 62563, 2}, // Italian
    {0, 34, 5, 62565, 2}, // Portuguese
    {0, 34, 6, 62566, 2}, // Customized
    {0, 89, 0, 62567, 1}, // (national/international) prefix + carrier code + destination code
    {0, 89, 1, 62568, 1}, // carrier code + (national/international) prefix + destination code
    {0, 89, 2, 62572, 1}, // (national/international) prefix + destination code + carrier code
    {0, 56, 0, 1577, 0}, // Current
    {0, 56, 1, 1579, 0}, // Ortavi K470
    {0, 224, 0, 1587, 0}, // Camp-on
    {0, 224, 1, 1588, 0}, // Callback
    {0, 28, 0, 62553, 0}, // Group 1
    {0, 28, 1, 62554, 0}, // Group 2
    {0, 28, 2, 62552, 0}, // Group 3
    {0, 28, 3, 62555, 0}, // Group 4
    {0, 30, 0, 8, 0}, // 280 ms
    {0, 30, 1, 62543, 0}, // 750 ms
    {0, 30, 2, 10, 0}, // 1200 ms
    {0, 8, 0, 62624, 0}, // 15 seconds
    {0, 8, 1, 62632, 0}, // 30 seconds
    {0, 8, 2, 62648, 0}, // 45 seconds
    {0, 21, 0, 62753, 0}, // No Permission
    {0, 21, 1, 62760, 0}, // Small Prohibition List
    {0, 21, 2, 62758, 0}, // Medium Prohibition List
    {0, 21, 3, 62755, 0}, // Large Prohibition List
    {0, 21, 4, 62759, 0}, // Small Permission List
    {0, 21, 5, 62757, 0}, // Medium Permission List
    {0, 21, 6, 62754, 0}, // Large Permission List
    {0, 21, 7, 62756, 0}, // Total Permission
    {0, 42, 0, 62794, 0}, // No Permission
    {0, 42, 1, 62801, 0}, // Small Prohibition List
    {0, 42, 2, 62799, 0}, // Medium Prohibition List
    {0, 42, 3, 62796, 0}, // Large Prohibition List
    {0, 42, 4, 62800, 0}, // Small Permission List
    {0, 42, 5, 62798, 0}, // Medium Permission List
    {0, 42, 6, 62795, 0}, // Large Permission List
    {0, 42, 7, 62797, 0}, // Total Permission
    {0, 27, 0, 202, 0}, // Normal
    {0, 27, 1, 1022, 0}, // Data Equipment (Fax/Modem)
    {0, 27, 2, 1023, 0}, // Answering Machine
    {0, 3, 0, 62903, 0}, // Workdays
    {0, 3, 1, 62904, 0}, // Saturday
    {0, 3, 2, 62905, 0}, // Sunday
    {0, 59, 0, 62915, 0}, // Mon
    {0, 59, 1, 62916, 0}, // Tue
    {0, 59, 2, 62917, 0}, // Wed
    {0, 59, 3, 62918, 0}, // Thu
    {0, 59, 4, 62919, 0}, // Fri
    {0, 59, 5, 62920, 0}, // Sat
    {0, 59, 6, 62921, 0}, // Sun
    {0, 59, 7, 62922, 0}, // Holidays
    {0, 88, 0, 63137, 1}, // Local
    {0, 88, 1, 63138, 1}, // National
    {0, 88, 2, 63139, 1}, // International
    {0, 87, 0, 63144, 1}, // Line 1
    {0, 87, 1, 63145, 1}, // Line 2
    {0, 87, 2, 63146, 1}, // Lines 1 and 2
    {0, 80, 0, 93, 0}, // * overflow group
    {0, 80, 1, 187, 0}, //  
    {0, 80, 2, 187, 0}, //  
    {0, 80, 3, 187, 0}, //  
    {0, 82, 0, 62895, 0}, // All groups
    {0, 81, 0, 62925, 0}, // Incomplete key
    {0, 84, 0, 258, 0}, // 1ms
    {0, 84, 1, 260, 0}, // 4ms
    {0, 84, 2, 261, 0}, // 10ms
    {0, 84, 3, 262, 0}, // 100ms
    {0, 84, 4, 263, 0}, // 1s
    {0, 84, 5, 264, 0}, // 10s
    {0, 84, 6, 265, 0}, // 2s
    {0, 84, 7, 266, 0}, // 5s
    {0, 84, 8, 267, 0}, // 60s
    {0, 84, 9, 268, 0}, // 10min
    {0, 86, 0, 62935, 0}, // All
    {0, 90, 0, 1876, 0}, // External Ring 1
    {0, 90, 1, 269, 0}, // External Ring 2
    {0, 90, 2, 270, 0}, // External Ring 3
    {0, 90, 3, 272, 0}, // External Ring 4
    {0, 55, 0, 63000, 0}, // Conference/3PTY
    {0, 55, 1, 63001, 0}, // Reseizure of a hold call
    {0, 55, 2, 63002, 0}, // Toggle (makeln)
    {0, 55, 3, 63003, 0}, // Urgent call (camp-on)/ incoming call answering and call waiting
    {0, 55, 4, 63004, 0}, // Callback busy/callback no answer
    {0, 55, 5, 63005, 0}, // Group call pick up
    {0, 55, 6, 63006, 0}, // Call pick up (individual)
    {0, 55, 7, 63007, 0}, // Override
    {0, 55, 8, 63008, 0}, // Reset all services
    {0, 55, 9, 63009, 0}, // Deactivate call forward
    {0, 55, 10, 63010, 0}, // Activation call forwarding
    {0, 55, 11, 63011, 0}, // Do not disturb deactivation
    {0, 55, 12, 63012, 0}, // Do not disturb activation
    {0, 55, 13, 63013, 0}, // Deactivation of data transmission protection  (campon protection)
    {0, 55, 14, 63014, 0}, // Activation of data transmission protection (campon protection)
    {0, 55, 15, 63015, 0}, // Group logout
    {0, 55, 16, 63016, 0}, // Group login
    {0, 55, 17, 63017, 0}, // DTMF transmission
    {0, 55, 18, 63018, 0}, // Babyphone
    {0, 55, 19, 63019, 0}, // Display/delete callback requests 
    {0, 55, 20, 63020, 0}, // Alarm clock activation
    {0, 55, 21, 63021, 0}, // Alarm clock deactivation
    {0, 55, 22, 63022, 0}, // Call forwarding trunk on (ISDN)
    {0, 55, 23, 63023, 0}, // Call forwarding trunk off (ISDN)
    {0, 55, 24, 63024, 0}, // Electronic lock deactivation
    {0, 55, 25, 63025, 0}, // Electronic lock activation
    {0, 55, 26, 63026, 0}, // Night service deactivation
    {0, 55, 27, 63027, 0}, // Night service activation
    {0, 55, 28, 63028, 0}, // Call forward no answer off (external destinations)
    {0, 55, 29, 63029, 0}, // Call forward no answer on (external destinations)
    {0, 55, 30, 63030, 0}, // Feature key programming
    {0, 55, 31, 63031, 0}, // Speed dial (individual) - save/change
    {0, 55, 32, 63032, 0}, // Caller list display
    {0, 55, 33, 63033, 0}, // System password reset
    {0, 55, 34, 63034, 0}, // Door opening and closing
    {0, 55, 35, 63035, 0}, // Parking call pick up
    {0, 55, 36, 63036, 0}, // Parking
    {0, 55, 37, 63037, 0}, // Conference/3PTY
    {0, 55, 38, 63038, 0}, // Speed dial individual  - invoke
    {0, 55, 39, 63039, 0}, // Service call  by user
    {0, 55, 40, 63040, 0}, // Busy by busy activation
    {0, 55, 41, 63041, 0}, // Busy by busy deactivation
    {0, 55, 42, 63042, 0}, // Change telephone lock access (PIN)
    {0, 55, 43, 63043, 0}, // General alarm deactivation
    {0, 55, 44, 63044, 0}, // Call charge display
    {0, 55, 45, 63045, 0}, // MCID on
    {0, 55, 46, 63046, 0}, // CLIR on (caller ID suppression on)
    {0, 55, 47, 63047, 0}, // CLIR off
    {0, 55, 48, 63048, 0}, // Account code
    {0, 55, 49, 63049, 0}, // Relay activation
    {0, 55, 50, 63050, 0}, // Relay deactivation
    {0, 55, 51, 63051, 0}, // Check relay status
    {0, 55, 52, 63052, 0}, // Speaker call
    {0, 55, 53, 63053, 0}, // Handsfree answerback on
    {0, 55, 54, 63054, 0}, // Handsfree answerback off
    {0, 55, 55, 63055, 0}, // MOH test/ MOH loudspeaker activation
    {0, 55, 56, 63056, 0}, // MOH loudspeaker deactivation
    {0, 55, 57, 63057, 0}, // Enable remote system administration
    {0, 55, 58, 63058, 0}, // Remote SW Update by User
    {0, 55, 59, 63059, 0}, // Country change with DB default
    {0, 55, 60, 63060, 0}, // For internal use only
    {0, 55, 61, 63172, 0}, // Keypad dial
    {0, 72, 0, 35, 0}, // #3
    {0, 72, 1, 36, 0}, // *0
    {0, 72, 2, 37, 0}, // *2
    {0, 72, 3, 38, 0}, // *55
    {0, 72, 4, 39, 0}, // *58
    {0, 72, 5, 40, 0}, // *57
    {0, 72, 6, 42, 0}, // *59
    {0, 72, 7, 43, 0}, // *62
    {0, 72, 8, 88, 0}, // #0
    {0, 72, 9, 89, 0}, // #11
    {0, 72, 10, 1658, 0}, // *11
    {0, 72, 11, 1659, 0}, // #97
    {0, 72, 12, 1660, 0}, // *97
    {0, 72, 13, 1661, 0}, // #490
    {0, 72, 14, 1662, 0}, // *490
    {0, 72, 15, 1663, 0}, // #85
    {0, 72, 16, 1664, 0}, // *85
    {0, 72, 17, 1665, 0}, // *53
    {0, 72, 18, 1666, 0}, // *88
    {0, 72, 19, 1667, 0}, // #58
    {0, 72, 20, 1668, 0}, // *46
    {0, 72, 21, 1669, 0}, // #46
    {0, 72, 22, 1670, 0}, // *64
    {0, 72, 23, 1671, 0}, // #64
    {0, 72, 24, 1672, 0}, // #66
    {0, 72, 25, 1673, 0}, // *66
    {0, 72, 26, 1674, 0}, // #44
    {0, 72, 27, 1675, 0}, // *44
    {0, 72, 28, 1676, 0}, // #14
    {0, 72, 29, 1677, 0}, // *14
    {0, 72, 30, 1678, 0}, // *91
    {0, 72, 31, 1679, 0}, // *92
    {0, 72, 32, 1680, 0}, // #82
    {0, 72, 33, 1681, 0}, // #95
    {0, 72, 34, 1682, 0}, // *61
    {0, 72, 35, 1683, 0}, // #56
    {0, 72, 36, 1684, 0}, // *56
    {0, 72, 37, 1685, 0}, // *3
    {0, 72, 38, 1686, 0}, // *7
    {0, 72, 39, 1687, 0}, // *994
    {0, 72, 40, 1688, 0}, // *9411
    {0, 72, 41, 1689, 0}, // #9411
    {0, 72, 42, 1690, 0}, // *93
    {0, 72, 43, 1691, 0}, // #9414
    {0, 72, 44, 1692, 0}, // *65
    {0, 72, 45, 1693, 0}, // *84
    {0, 72, 46, 1694, 0}, // *86
    {0, 72, 47, 1695, 0}, // #86
    {0, 72, 48, 1696, 0}, // *60
    {0, 72, 49, 1697, 0}, // *90
    {0, 72, 50, 1698, 0}, // #90
    {0, 72, 51, 1699, 0}, // *9414
    {0, 72, 52, 1700, 0}, // *80
    {0, 72, 53, 1701, 0}, // *96
    {0, 72, 54, 1702, 0}, // #96
    {0, 72, 55, 1703, 0}, // *9410
    {0, 72, 56, 1704, 0}, // #9410
    {0, 72, 57, 1705, 0}, // *992
    {0, 72, 58, 1706, 0}, // *9415
    {0, 72, 59, 1707, 0}, // *9412
    {0, 72, 60, 1708, 0}, // *95
    {0, 72, 61, 63173, 0}, // *503
    {0, 68, 0, 209, 0}, // None
    {0, 68, 1, 210, 0}, // Repdial key
    {0, 68, 2, 211, 0}, // Trace call
    {0, 68, 3, 212, 0}, // Speed dial
    {0, 68, 4, 213, 0}, // Release call
    {0, 68, 5, 214, 0}, // Caller list
    {0, 68, 6, 215, 0}, // Call forwarding
    {0, 68, 7, 216, 0}, // Call Fwd No Reply 
    {0, 68, 8, 217, 0}, // Changeover
    {0, 68, 9, 218, 0}, // Do not disturb
    {0, 68, 10, 219, 0}, // Night answer
    {0, 68, 11, 220, 0}, // Reserved
    {0, 68, 12, 221, 0}, // Forwarding - trunk - immediate
    {0, 68, 13, 222, 0}, // Forwarding - trunk - on no reply
    {0, 68, 14, 223, 0}, // Forwarding - trunk - on busy
    {0, 68, 15, 224, 0}, // Callback
    {0, 68, 16, 225, 0}, // Directory
    {0, 68, 17, 226, 0}, // HF answerback on/off
    {0, 68, 18, 227, 0}, // Join/leave group
    {0, 68, 19, 228, 0}, // Caller ID suppression
    {0, 68, 20, 229, 0}, // Call waiting
    {0, 68, 21, 230, 0}, // Call wait.term.
    {0, 68, 22, 231, 0}, // Toggle/Connect
    {0, 68, 23, 232, 0}, // Conference
    {0, 68, 24, 233, 0}, // Speaker call
    {0, 68, 25, 234, 0}, // Trunk group key
    {0, 68, 26, 235, 0}, // Override
    {0, 68, 27, 236, 0}, // Park a call
    {0, 68, 28, 237, 0}, // Pickup - directed
    {0, 68, 29, 238, 0}, // Pickup - group
    {0, 68, 30, 239, 0}, // Account code
    {0, 68, 31, 240, 0}, // View call charges
    {0, 68, 32, 241, 0}, // Timed reminder - Daily
    {0, 68, 33, 242, 0}, // Timed reminder - Daily exc. Weekends
    {0, 68, 34, 243, 0}, // Timed reminder - after Timeout
    {0, 68, 35, 244, 0}, // Timed reminder - Specific day
    {0, 68, 36, 245, 0}, // Consultation
    {0, 68, 37, 246, 0}, // Trunk key
    {0, 68, 38, 247, 0}, // Open door
    {0, 68, 39, 248, 0}, // Error Message
    {0, 68, 40, 249, 0}, // Busy by Busy
    {0, 68, 41, 250, 0}, // Mute on/off
    {0, 68, 42, 251, 0}, // Room monitor
    {0, 68, 43, 252, 0}, // Procedure key
    {0, 68, 44, 253, 0}, // Redial
    {0, 68, 45, 254, 0}, // Intern
    {0, 68, 46, 255, 0}, // Loudspeaker
    {0, 68, 47, 256, 0}, // Program/Service
    {0, 68, 48, 62802, 0}, // Mailbox
    {0, 255, -1, -1, -1}, // end row
};

} // namespace

const CValueTextRow* GetValueTextTable() { return kValueTextRows; }

int GetValueTextRowCount() { return static_cast<int>(sizeof(kValueTextRows) / sizeof(kValueTextRows[0])) - 1; }
