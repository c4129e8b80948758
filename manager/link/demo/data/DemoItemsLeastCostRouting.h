// Demonstration items: least-cost routing (zones, prefixes, carriers, time intervals
// and the 80-row route table) and the numbering structure of the prefix table.
//
// Route r is row r of items 116 to 119, 170 and 171; routes 0 to 39 are set.
#pragma once
#include "DemoCell.h"

namespace DemoData {

// --- Zones ---

inline constexpr Cell kItem109[] = {
    Text(0, "North"), Text(1, "South"), Text(2, "Mobile"), Text(3, ""), Text(4, ""),
    Text(5, ""), Text(6, ""), Text(7, ""), End()};
// Rows of the prefix table that belong to each zone.
inline constexpr Cell kItem110[] = {
    Numbers(0, {0, 1, 2, 3}), Numbers(1, {4, 5}), Numbers(2, {6, 7, 8, 9}), Numbers(3, {}),
    Numbers(4, {}), Numbers(5, {}), Numbers(6, {}), Numbers(7, {}), End()};

// --- Prefix table ---

// Prefix codes.
inline constexpr Cell kItem111[] = {
    Text(0, "040"), Text(1, "030"), Text(2, "0511"), Text(3, "0228"), Text(4, "089"),
    Text(5, "0711"), Text(6, "0160"), Text(7, "0170"), Text(8, "0162"), Text(9, "0172"),
    Text(10, ""), Text(11, ""), Text(12, ""), Text(13, ""), Text(14, ""), Text(15, ""),
    Text(16, ""), Text(17, ""), Text(18, ""), Text(19, ""), Text(20, ""), Text(21, ""),
    Text(22, ""), Text(23, ""), Text(24, ""), Text(25, ""), Text(26, ""), Text(27, ""),
    Text(28, ""), Text(29, ""),
    End()};

// Prefix names.
inline constexpr Cell kItem112[] = {
    Text(0, "Hamburg"), Text(1, "Berlin"), Text(2, "Hannover"), Text(3, "Bonn"), Text(4, "Munich"),
    Text(5, "Stuttgart"), Text(6, "Mobila"), Text(7, "Mobila"), Text(8, "Celvana"), Text(9, "Celvana"),
    Text(10, ""), Text(11, ""), Text(12, ""), Text(13, ""), Text(14, ""), Text(15, ""),
    Text(16, ""), Text(17, ""), Text(18, ""), Text(19, ""), Text(20, ""), Text(21, ""),
    Text(22, ""), Text(23, ""), Text(24, ""), Text(25, ""), Text(26, ""), Text(27, ""),
    Text(28, ""), Text(29, ""),
    End()};

// Destination kinds: 0 code without a prefix, 1 with the national prefix, 2 with the
// international one. Every code above is a national one ("040", "0160"), and the LCR
// screen corrects a code that does not match its kind, so each is of kind 1: the
// codes, and the dial strings and rule codes built from them, stay as they are.
inline constexpr Cell kItem188[] = {
    Number(0, 1), Number(1, 1), Number(2, 1), Number(3, 1), Number(4, 1),
    Number(5, 1), Number(6, 1), Number(7, 1), Number(8, 1), Number(9, 1), End()};

// --- Carriers ---

// Carrier codes.
inline constexpr Cell kItem113[] = {
    Text(0, "01031"), Text(1, "01042"), Text(2, "01053"), Text(3, "01064"), Text(4, "0190075"),
    Text(5, "0190086"), Text(6, "01097"), Text(7, ""), Text(8, ""), Text(9, ""), End()};
// Carrier names; row 3 carries its code as its name.
inline constexpr Cell kItem114[] = {
    Text(0, "Velmar"), Text(1, "Spar77"), Text(2, "Quentel"), Text(3, "01064"), Text(4, "Ostwahl"),
    Text(5, "Dirafon"), Text(6, "Uni Net"), Text(7, ""), Text(8, ""), Text(9, ""), End()};

// --- Time intervals: start hour and minute, end hour and minute ---

inline constexpr Cell kItem115[] = {
    Text(0, "01300645"), Text(1, "10001359"), Text(2, "19452359"), Text(3, "00000315"),
    Text(4, "06300930"), Text(5, "16001945"), Text(6, "09001430"), Text(7, "02000930"),
    Text(8, "00002359"), Text(9, "08001959"), Text(10, "00000559"), Text(11, "05000759"),
    Text(12, ""), Text(13, ""), Text(14, ""), Text(15, ""), Text(16, ""), Text(17, ""),
    Text(18, ""), Text(19, ""), Text(20, ""), End()};

// --- The route table ---

// Day kind of each route: 0 workdays, 1 Saturday, 2 Sunday; unused routes hold no value.
inline constexpr Cell kItem116[] = {
    Number(0, 0), Number(1, 2), Number(2, 0), Number(3, 1), Number(4, 0), Number(5, 1),
    Number(6, 0), Number(7, 2), Number(8, 0), Number(9, 1), Number(10, 0), Number(11, 1),
    Number(12, 0), Number(13, 2), Number(14, 0), Number(15, 1), Number(16, 0), Number(17, 1),
    Number(18, 0), Number(19, 2), Number(20, 0), Number(21, 1), Number(22, 0), Number(23, 1),
    Number(24, 0), Number(25, 1), Number(26, 0), Number(27, 1), Number(28, 0), Number(29, 0),
    Number(30, 2), Number(31, 0), Number(32, 0), Number(33, 2), Number(34, 0), Number(35, 0),
    Number(36, 2), Number(37, 0), Number(38, 0), Number(39, 2),
    Empty(40), Empty(41), Empty(42), Empty(43), Empty(44), Empty(45), Empty(46), Empty(47),
    Empty(48), Empty(49), Empty(50), Empty(51), Empty(52), Empty(53), Empty(54), Empty(55),
    Empty(56), Empty(57), Empty(58), Empty(59), Empty(60), Empty(61), Empty(62), Empty(63),
    Empty(64), Empty(65), Empty(66), Empty(67), Empty(68), Empty(69), Empty(70), Empty(71),
    Empty(72), Empty(73), Empty(74), Empty(75), Empty(76), Empty(77), Empty(78), Empty(79),
    End()};

// Time intervals of each route, as rows of item 115.
inline constexpr Cell kItem117[] = {
    Numbers(0, {0}), Numbers(1, {6}), Numbers(2, {2}), Numbers(3, {3, 5}),
    Numbers(4, {1}), Numbers(5, {1, 4}), Numbers(6, {0}), Numbers(7, {6}),
    Numbers(8, {2}), Numbers(9, {3, 5}), Numbers(10, {1}), Numbers(11, {1, 4}),
    Numbers(12, {0}), Numbers(13, {6}), Numbers(14, {2}), Numbers(15, {3, 5}),
    Numbers(16, {1}), Numbers(17, {1, 4}), Numbers(18, {0}), Numbers(19, {6}),
    Numbers(20, {2}), Numbers(21, {3, 5}), Numbers(22, {1}), Numbers(23, {1, 4}),
    Numbers(24, {7}), Numbers(25, {8}), Numbers(26, {7}), Numbers(27, {8}),
    Numbers(28, {9}), Numbers(29, {10}), Numbers(30, {11}), Numbers(31, {9}),
    Numbers(32, {10}), Numbers(33, {11}), Numbers(34, {9}), Numbers(35, {10}),
    Numbers(36, {11}), Numbers(37, {9}), Numbers(38, {10}), Numbers(39, {11}),
    Numbers(40, {}), Numbers(41, {}), Numbers(42, {}), Numbers(43, {}), Numbers(44, {}),
    Numbers(45, {}), Numbers(46, {}), Numbers(47, {}), Numbers(48, {}), Numbers(49, {}),
    Numbers(50, {}), Numbers(51, {}), Numbers(52, {}), Numbers(53, {}), Numbers(54, {}),
    Numbers(55, {}), Numbers(56, {}), Numbers(57, {}), Numbers(58, {}), Numbers(59, {}),
    Numbers(60, {}), Numbers(61, {}), Numbers(62, {}), Numbers(63, {}), Numbers(64, {}),
    Numbers(65, {}), Numbers(66, {}), Numbers(67, {}), Numbers(68, {}), Numbers(69, {}),
    Numbers(70, {}), Numbers(71, {}), Numbers(72, {}), Numbers(73, {}), Numbers(74, {}),
    Numbers(75, {}), Numbers(76, {}), Numbers(77, {}), Numbers(78, {}), Numbers(79, {}),
    End()};

// Prefix code of each route (the code of item 111 at the row of item 170).
inline constexpr Cell kItem118[] = {
    Text(0, "040"), Text(1, "040"), Text(2, "040"), Text(3, "040"),
    Text(4, "040"), Text(5, "040"), Text(6, "030"), Text(7, "030"),
    Text(8, "030"), Text(9, "030"), Text(10, "030"), Text(11, "030"),
    Text(12, "0511"), Text(13, "0511"), Text(14, "0511"), Text(15, "0511"),
    Text(16, "0511"), Text(17, "0511"), Text(18, "0228"), Text(19, "0228"),
    Text(20, "0228"), Text(21, "0228"), Text(22, "0228"), Text(23, "0228"),
    Text(24, "089"), Text(25, "089"), Text(26, "0711"), Text(27, "0711"),
    Text(28, "0160"), Text(29, "0160"), Text(30, "0160"), Text(31, "0170"),
    Text(32, "0170"), Text(33, "0170"), Text(34, "0162"), Text(35, "0162"),
    Text(36, "0162"), Text(37, "0172"), Text(38, "0172"), Text(39, "0172"),
    Text(40, ""), Text(41, ""), Text(42, ""), Text(43, ""), Text(44, ""), Text(45, ""),
    Text(46, ""), Text(47, ""), Text(48, ""), Text(49, ""), Text(50, ""), Text(51, ""),
    Text(52, ""), Text(53, ""), Text(54, ""), Text(55, ""), Text(56, ""), Text(57, ""),
    Text(58, ""), Text(59, ""), Text(60, ""), Text(61, ""), Text(62, ""), Text(63, ""),
    Text(64, ""), Text(65, ""), Text(66, ""), Text(67, ""), Text(68, ""), Text(69, ""),
    Text(70, ""), Text(71, ""), Text(72, ""), Text(73, ""), Text(74, ""), Text(75, ""),
    Text(76, ""), Text(77, ""), Text(78, ""), Text(79, ""),
    End()};

// Dial string of each route: carrier code, then prefix code.
inline constexpr Cell kItem119[] = {
    Text(0, "01031040"), Text(1, "01031040"), Text(2, "01053040"),
    Text(3, "01064040"), Text(4, "01042040"), Text(5, "01042040"),
    Text(6, "01031030"), Text(7, "01031030"), Text(8, "01053030"),
    Text(9, "01064030"), Text(10, "01042030"), Text(11, "01042030"),
    Text(12, "010310511"), Text(13, "010310511"), Text(14, "010530511"),
    Text(15, "010640511"), Text(16, "010420511"), Text(17, "010420511"),
    Text(18, "010310228"), Text(19, "010310228"), Text(20, "010530228"),
    Text(21, "010640228"), Text(22, "010420228"), Text(23, "010420228"),
    Text(24, "01053089"), Text(25, "01064089"), Text(26, "010530711"),
    Text(27, "010640711"), Text(28, "01900860160"), Text(29, "010970160"),
    Text(30, "01900750160"), Text(31, "01900860170"), Text(32, "010970170"),
    Text(33, "01900750170"), Text(34, "01900860162"), Text(35, "010970162"),
    Text(36, "01900750162"), Text(37, "01900860172"), Text(38, "010970172"),
    Text(39, "01900750172"),
    Text(40, ""), Text(41, ""), Text(42, ""), Text(43, ""), Text(44, ""), Text(45, ""),
    Text(46, ""), Text(47, ""), Text(48, ""), Text(49, ""), Text(50, ""), Text(51, ""),
    Text(52, ""), Text(53, ""), Text(54, ""), Text(55, ""), Text(56, ""), Text(57, ""),
    Text(58, ""), Text(59, ""), Text(60, ""), Text(61, ""), Text(62, ""), Text(63, ""),
    Text(64, ""), Text(65, ""), Text(66, ""), Text(67, ""), Text(68, ""), Text(69, ""),
    Text(70, ""), Text(71, ""), Text(72, ""), Text(73, ""), Text(74, ""), Text(75, ""),
    Text(76, ""), Text(77, ""), Text(78, ""), Text(79, ""),
    End()};

// Prefix of each route, as a row of the prefix table (items 111, 112).
inline constexpr Cell kItem170[] = {
    Number(0, 0), Number(1, 0), Number(2, 0), Number(3, 0), Number(4, 0), Number(5, 0),
    Number(6, 1), Number(7, 1), Number(8, 1), Number(9, 1), Number(10, 1), Number(11, 1),
    Number(12, 2), Number(13, 2), Number(14, 2), Number(15, 2), Number(16, 2), Number(17, 2),
    Number(18, 3), Number(19, 3), Number(20, 3), Number(21, 3), Number(22, 3), Number(23, 3),
    Number(24, 4), Number(25, 4), Number(26, 5), Number(27, 5), Number(28, 6), Number(29, 6),
    Number(30, 6), Number(31, 7), Number(32, 7), Number(33, 7), Number(34, 8), Number(35, 8),
    Number(36, 8), Number(37, 9), Number(38, 9), Number(39, 9),
    Empty(40), Empty(41), Empty(42), Empty(43), Empty(44), Empty(45), Empty(46), Empty(47),
    Empty(48), Empty(49), Empty(50), Empty(51), Empty(52), Empty(53), Empty(54), Empty(55),
    Empty(56), Empty(57), Empty(58), Empty(59), Empty(60), Empty(61), Empty(62), Empty(63),
    Empty(64), Empty(65), Empty(66), Empty(67), Empty(68), Empty(69), Empty(70), Empty(71),
    Empty(72), Empty(73), Empty(74), Empty(75), Empty(76), Empty(77), Empty(78), Empty(79),
    End()};

// Carrier of each route, as a row of the carrier table (items 113, 114).
inline constexpr Cell kItem171[] = {
    Number(0, 0), Number(1, 0), Number(2, 2), Number(3, 3), Number(4, 1), Number(5, 1),
    Number(6, 0), Number(7, 0), Number(8, 2), Number(9, 3), Number(10, 1), Number(11, 1),
    Number(12, 0), Number(13, 0), Number(14, 2), Number(15, 3), Number(16, 1), Number(17, 1),
    Number(18, 0), Number(19, 0), Number(20, 2), Number(21, 3), Number(22, 1), Number(23, 1),
    Number(24, 2), Number(25, 3), Number(26, 2), Number(27, 3), Number(28, 5), Number(29, 6),
    Number(30, 4), Number(31, 5), Number(32, 6), Number(33, 4), Number(34, 5), Number(35, 6),
    Number(36, 4), Number(37, 5), Number(38, 6), Number(39, 4),
    Empty(40), Empty(41), Empty(42), Empty(43), Empty(44), Empty(45), Empty(46), Empty(47),
    Empty(48), Empty(49), Empty(50), Empty(51), Empty(52), Empty(53), Empty(54), Empty(55),
    Empty(56), Empty(57), Empty(58), Empty(59), Empty(60), Empty(61), Empty(62), Empty(63),
    Empty(64), Empty(65), Empty(66), Empty(67), Empty(68), Empty(69), Empty(70), Empty(71),
    Empty(72), Empty(73), Empty(74), Empty(75), Empty(76), Empty(77), Empty(78), Empty(79),
    End()};

} // namespace DemoData
