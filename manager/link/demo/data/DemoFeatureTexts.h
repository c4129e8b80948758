// English texts of the language text ids that the demonstration type 68 lists (the
// telephone keys' service functions). The manager takes these texts from its language
// database; they are kept here so that the exported data set can be served by a
// program that has no language database. The texts of ids 63062 to 63065 are not
// fixed and are left out.
#pragma once
#include <cstdint>

namespace DemoData {

struct FeatureText {
    uint32_t id;
    const char* text;
};

inline constexpr FeatureText kFeatureTexts[] = {
    {63000, "Conference/3PTY"},
    {63001, "Reseizure of a hold call"},
    {63002, "Toggle (makeln)"},
    {63003, "Urgent call (camp-on)/ incoming call answering and call waiting"},
    {63004, "Callback busy/callback no answer"},
    {63005, "Group call pick up"},
    {63006, "Call pick up (individual)"},
    {63007, "Override"},
    {63008, "Reset all services"},
    {63009, "Deactivate call forward"},
    {63010, "Activation call forwarding"},
    {63011, "Do not disturb deactivation"},
    {63012, "Do not disturb activation"},
    {63013, "Deactivation of data transmission protection  (campon protection)"},
    {63014, "Activation of data transmission protection (campon protection)"},
    {63015, "Group logout"},
    {63016, "Group login"},
    {63017, "DTMF transmission"},
    {63018, "Babyphone"},
    {63019, "Display/delete callback requests "},
    {63020, "Alarm clock activation"},
    {63021, "Alarm clock deactivation"},
    {63022, "Call forwarding trunk on (ISDN)"},
    {63023, "Call forwarding trunk off (ISDN)"},
    {63024, "Electronic lock deactivation"},
    {63025, "Electronic lock activation"},
    {63026, "Night service deactivation"},
    {63027, "Night service activation"},
    {63028, "Call forward no answer off (external destinations)"},
    {63029, "Call forward no answer on (external destinations)"},
    {63030, "Feature key programming"},
    {63031, "Speed dial (individual) - save/change"},
    {63032, "Caller list display"},
    {63033, "System password reset"},
    {63034, "Door opening and closing"},
    {63035, "Parking call pick up"},
    {63036, "Parking"},
    {63037, "Conference/3PTY"},
    {63038, "Speed dial individual  - invoke"},
    {63039, "Service call  by user"},
    {63040, "Busy by busy activation"},
    {63041, "Busy by busy deactivation"},
    {63042, "Change telephone lock access (PIN)"},
    {63043, "General alarm deactivation"},
    {63044, "Call charge display"},
    {63045, "MCID on"},
    {63046, "CLIR on (caller ID suppression on)"},
    {63047, "CLIR off"},
    {63048, "Account code"},
    {63049, "Relay activation"},
    {63050, "Relay deactivation"},
    {63051, "Check relay status"},
    {63052, "Speaker call"},
    {63053, "Handsfree answerback on"},
    {63054, "Handsfree answerback off"},
    {63055, "MOH test/ MOH loudspeaker activation"},
    {63056, "MOH loudspeaker deactivation"},
    {63057, "Enable remote system administration"},
    {63058, "Remote SW Update by User"},
    {63059, "Country change with DB default"},
    {63060, "For internal use only"},
    {63172, "Keypad dial"},
};

} // namespace DemoData
