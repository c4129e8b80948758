// Demonstration items: configurations, day and night incoming, phonebook, extensions,
// call charge accounts, extension settings, telephone key programming and the
// flexible number plan.
#pragma once
#include "DemoCell.h"

namespace DemoData {

// --- Configurations, Day Incoming, Night Incoming (rows: the four MSNs) ---

// MSN numbers.
inline constexpr Cell kItem1[] = {
    Text(0, "3810472"), Text(1, "6027194"), Text(2, "3810471"), Text(3, "3815236"),
    Text(63, "-"), End()};
inline constexpr Cell kItem2[] = {
    Numbers(0, {1, 2}), Numbers(1, {3, 4, 5}), Numbers(2, {1, 2}), Numbers(3, {3, 4, 5}), End()};
inline constexpr Cell kItem3[] = {
    Numbers(0, {1, 2}), Numbers(1, {3, 4, 5}), Numbers(2, {1, 2}), Numbers(3, {3, 4, 5}), End()};
inline constexpr Cell kItem4[] = {
    Numbers(0, {3, 5}), Numbers(1, {7, 8}), Numbers(2, {3, 5}), Numbers(3, {1, 2}), End()};
inline constexpr Cell kItem5[] = {
    Numbers(0, {3, 5}), Numbers(1, {7, 8}), Numbers(2, {3, 5}), Numbers(3, {1, 2}), End()};
// External ring 1 to 4; row 63 is a text among numbers.
inline constexpr Cell kItem194[] = {
    Number(0, 0), Number(1, 1), Number(2, 2), Number(3, 3), Text(63, "-"), End()};
// Stands twice in the item table, both entries made from this list.
inline constexpr Cell kItem191[] = {
    Number(0, 3), Number(1, 2), Number(2, 1), Number(3, 5), End()};

// --- Phonebook: a name and its number share the row ---

inline constexpr Cell kItem7[] = {
    Text(0, "Tomas"), Text(1, "Bruno"), Text(2, "Dario"), Text(3, "Lucia"), Text(4, "Nadia"),
    Text(498, "Police"), Text(499, "Fireman"), End()};
inline constexpr Cell kItem8[] = {
    Text(0, "3810472"), Text(1, "6027194"), Text(2, "12"), Text(3, "13"), Text(4, "15"),
    Text(498, "110"), Text(499, "112"), End()};

// --- Extensions, Call Charge Accounts, General (rows: the four extensions) ---

// Extension names.
inline constexpr Cell kItem6[] = {
    Text(0, "Ivo"), Text(1, "Nadia"), Text(2, "Felix"), Text(3, "Gustav"), End()};
inline constexpr Cell kItem9[] = {
    Text(0, "60.00"), Text(1, "10.00"), Text(2, "20.00"), Text(3, "40.00"), End()};
inline constexpr Cell kItem10[] = {
    Text(0, "49.12"), Text(1, "3.20"), Text(2, "15.30"), Text(3, "33.40"), End()};
inline constexpr Cell kItem12[] = {
    Number(0, 1), Number(1, 0), Number(2, 0), Number(3, 1), End()};
// Dialling: 0 automatic, 1 pulse, 2 tone.
inline constexpr Cell kItem16[] = {
    Number(0, 0), Number(1, 1), Number(2, 2), Number(3, 0), End()};
// Caller id: 0 none, 1 DTMF, 2 FSK.
inline constexpr Cell kItem17[] = {
    Number(0, 0), Number(1, 1), Number(2, 2), Number(3, 0), End()};
// Terminal: 0 normal, 1 data equipment, 2 answering machine.
inline constexpr Cell kItem18[] = {
    Number(0, 0), Number(1, 1), Number(2, 2), Number(3, 0), End()};
// Charge factor: 0 factor 1, 1 factor 2, 2 none.
inline constexpr Cell kItem19[] = {
    Number(0, 0), Number(1, 1), Number(2, 2), Number(3, 0), End()};
// Direct answer permission.
inline constexpr Cell kItem23[] = {
    Number(0, 1), Number(1, 0), Number(2, 0), Number(3, 1), End()};
// DISA permission.
inline constexpr Cell kItem21[] = {
    Number(0, 1), Number(1, 1), Number(2, 1), Number(3, 0), End()};
// Override permission.
inline constexpr Cell kItem20[] = {
    Number(0, 0), Number(1, 1), Number(2, 0), Number(3, 1), End()};
// Internal 12/16 kHz metering.
inline constexpr Cell kItem22[] = {
    Number(0, 0), Number(1, 1), Number(2, 1), Number(3, 0), End()};
// Hotline.
inline constexpr Cell kItem14[] = {
    Number(0, 20), Number(1, 25), Number(2, 30), Number(3, 35), End()};
// Hotline / warm line timer (s).
inline constexpr Cell kItem15[] = {
    Number(0, 5), Number(1, 10), Number(2, 15), Number(3, 20), End()};

// --- Call Charge Accounts, single values ---

// Day for reset.
inline constexpr Cell kItem11[] = {Number(0, 22), End()};
// Day for reset (monthly): 15, although its type names only 0 and 1.
inline constexpr Cell kItem167[] = {Number(0, 15), End()};

// --- Telephone key programming and General ---

inline constexpr Cell kItem26[] = {
    Number(0, 0, 255), Number(0, 1, 255), Number(1, 0, 255), Number(1, 1, 255), End()};
inline constexpr Cell kItem24[] = {
    Number(0, 0), Number(1, 2), Number(2, 2), Number(3, 0), End()};
inline constexpr Cell kItem25[] = {
    Number(0, 0), Number(1, 1), Number(2, 2), Number(3, 0), End()};
// Service codes of the keys, by row and column; some pairs have no cell.
inline constexpr Cell kItem27[] = {
    Number(0, 0, 0), Number(0, 1, 13), Number(0, 2, 14), Number(0, 3, 15), Number(0, 4, 16),
    Number(1, 0, 17), Number(1, 1, 18), Number(1, 2, 19), Number(1, 3, 20), Number(1, 4, 21),
    Number(1, 5, 17), Number(1, 6, 18), Number(1, 7, 17),
    Number(1, 19, 21), Number(1, 20, 17), Number(1, 21, 18),
    Number(2, 0, 22), Number(2, 1, 23), Number(2, 2, 24), Number(2, 3, 25), Number(2, 4, 26),
    Number(3, 0, 17), Number(3, 1, 18), Number(3, 2, 19), Number(3, 3, 20), Number(3, 4, 21),
    Number(3, 5, 17), Number(3, 6, 18), Number(3, 7, 17),
    Number(3, 8, 22), Number(3, 9, 22), Number(3, 10, 22), Number(3, 11, 22), Number(3, 12, 22),
    Number(3, 13, 22), Number(3, 14, 22), Number(3, 15, 22), Number(3, 16, 22), Number(3, 17, 22),
    Number(3, 18, 22),
    End()};
// First parameter.
inline constexpr Cell kItem28[] = {Number(0, 2), Number(1, 17), Number(2, 22), End()};
// Second parameter.
inline constexpr Cell kItem29[] = {Text(0, ""), Text(1, ""), Text(2, ""), End()};

// --- Flexible Number: row r holds the digits of r + 10 ---

inline constexpr Cell kItem13[] = {
    Text(0, "10"), Text(1, "11"), Text(2, "12"), Text(3, "13"), Text(4, "14"),
    Text(5, "15"), Text(6, "16"), Text(7, "17"), Text(8, "18"), Text(9, "19"),
    Text(10, "20"), Text(11, "21"), Text(12, "22"), Text(13, "23"), Text(14, "24"),
    Text(15, "25"), Text(16, "26"), Text(17, "27"), Text(18, "28"), Text(19, "29"),
    Text(20, "30"), Text(21, "31"), Text(22, "32"), Text(23, "33"), Text(24, "34"),
    Text(25, "35"), Text(26, "36"), Text(27, "37"), Text(28, "38"), Text(29, "39"),
    Text(30, "40"), Text(31, "41"), Text(32, "42"), Text(33, "43"), Text(34, "44"),
    Text(35, "45"), Text(36, "46"), Text(37, "47"), Text(38, "48"), Text(39, "49"),
    Text(40, "50"), Text(41, "51"), Text(42, "52"), Text(43, "53"), Text(44, "54"),
    Text(45, "55"), Text(46, "56"), Text(47, "57"), Text(48, "58"), Text(49, "59"),
    Text(50, "60"), Text(51, "61"), Text(52, "62"), Text(53, "63"), Text(54, "64"),
    Text(55, "65"), Text(56, "66"), Text(57, "67"), Text(58, "68"), Text(59, "69"),
    Text(60, "70"), Text(61, "71"), Text(62, "72"), Text(63, "73"),
    End()};

} // namespace DemoData
