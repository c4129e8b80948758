// Demonstration items: the system settings of the General screen and the regional
// settings.
#pragma once
#include "DemoCell.h"

namespace DemoData {

// --- System settings, General ---

// DISA MSN, as a row of item 1.
inline constexpr Cell kItem69[] = {Number(0, 2), End()};
// Company name.
inline constexpr Cell kItem79[] = {Text(0, "Norvane"), End()};
// Message waiting server: a number is digits only, as its digit-string type holds it.
inline constexpr Cell kItem81[] = {Text(0, "5620913"), End()};
// Administration port.
inline constexpr Cell kItem80[] = {Text(0, "800"), End()};
// Call charge factor 1 and factor 2.
inline constexpr Cell kItem70[] = {Text(0, "6"), Text(1, "6"), End()};
// Multiplier ticket factor.
inline constexpr Cell kItem174[] = {Text(0, "0.01"), End()};
// Music-on-hold source: 0 none, 1 internal, 2 external extension, 3 external option
// board, 4 internal PCM.
inline constexpr Cell kItem72[] = {Number(0, 1), End()};
// Extension that plays music on hold: an empty text, not a number.
inline constexpr Cell kItem73[] = {Text(0, ""), End()};
// Display on incoming calls: 0 calling id only, 1 name if available, 2 name and id.
inline constexpr Cell kItem75[] = {Number(0, 2), End()};
// Automatic trunk seizure.
inline constexpr Cell kItem71[] = {Number(0, 1), End()};
// Automatic keypad.
inline constexpr Cell kItem184[] = {Number(0, 0), End()};
// Caller list: 0 external calls, 1 external and internal calls.
inline constexpr Cell kItem74[] = {Number(0, 0), End()};
// Escape extensions (extension rows) for wrong numbers, no reply and busy.
inline constexpr Cell kItem76[] = {Number(0, 0), End()};
inline constexpr Cell kItem77[] = {Number(0, 1), End()};
inline constexpr Cell kItem78[] = {Number(0, 2), End()};
// Timer for no reply.
inline constexpr Cell kItem120[] = {Number(0, 0), End()};
// Phonebook without class-of-service check.
inline constexpr Cell kItem193[] = {Number(0, 0), End()};

// --- Regional settings ---

// Local area code, country code, national prefix, international prefix.
inline constexpr Cell kItem85[] = {Text(0, "89"), End()};
inline constexpr Cell kItem86[] = {Text(0, "49"), End()};
inline constexpr Cell kItem87[] = {Text(0, "0"), End()};
inline constexpr Cell kItem88[] = {Text(0, "00"), End()};
// Country.
inline constexpr Cell kItem82[] = {Number(0, 0), End()};
// Language.
inline constexpr Cell kItem83[] = {Number(0, 0), End()};
// Language of each country.
inline constexpr Cell kItem185[] = {
    Number(0, 0), Number(1, 2), Number(2, 3), Number(3, 3), Number(4, 1), Number(5, 4),
    Number(6, 2), Number(7, 5), Number(8, 0), End()};
// Currency symbol.
inline constexpr Cell kItem84[] = {Text(0, "EUR"), End()};
// Name of the customized language.
inline constexpr Cell kItem186[] = {Text(0, "Customized"), End()};
// Numbering structure of least-cost routing: 1 carrier code, prefix, destination code.
inline constexpr Cell kItem189[] = {Number(0, 1), End()};

} // namespace DemoData
