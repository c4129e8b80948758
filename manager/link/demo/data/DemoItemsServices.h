// Demonstration items: service codes, date and time, hardware settings, emergency
// numbers, software update, remote administration, passwords and night service.
//
// The passwords are demonstration data: they open nothing and are never defaults of
// anything else.
#pragma once
#include "DemoCell.h"

namespace DemoData {

// --- Service codes: the current code of each service, rows 0 to 60 ---

inline constexpr Cell kItem92[] = {
    Text(0, "#3"), Text(1, "*0"), Text(2, "*2"), Text(3, "*55"), Text(4, "*58"),
    Text(5, "*57"), Text(6, "*59"), Text(7, "*62"), Text(8, "#0"), Text(9, "#11"),
    Text(10, "*11"), Text(11, "#97"), Text(12, "*97"), Text(13, "#490"), Text(14, "*490"),
    Text(15, "#85"), Text(16, "*85"), Text(17, "*53"), Text(18, "*88"), Text(19, "#58"),
    Text(20, "*46"), Text(21, "#46"), Text(22, "*64"), Text(23, "#64"), Text(24, "#66"),
    Text(25, "*66"), Text(26, "#44"), Text(27, "*44"), Text(28, "#14"), Text(29, "*14"),
    Text(30, "*91"), Text(31, "*92"), Text(32, "#82"), Text(33, "#95"), Text(34, "*61"),
    Text(35, "#56"), Text(36, "*56"), Text(37, "*3"), Text(38, "*7"), Text(39, "*994"),
    Text(40, "*9411"), Text(41, "#9411"), Text(42, "*93"), Text(43, "#9414"), Text(44, "*65"),
    Text(45, "*84"), Text(46, "*86"), Text(47, "#86"), Text(48, "*60"), Text(49, "*90"),
    Text(50, "#90"), Text(51, "*9414"), Text(52, "*80"), Text(53, "*96"), Text(54, "#96"),
    Text(55, "*9410"), Text(56, "#9410"), Text(57, "*992"), Text(58, "*94150"), Text(59, "*9412"),
    Text(60, "*95"),
    End()};
inline constexpr Cell kItem93[] = {Number(0, 1), End()};
// Digits that stand in for "*" (row 0) and "#" (row 1).
inline constexpr Cell kItem94[] = {Text(0, "75"), Text(1, "77"), End()};
// Activation via time-out: 0 camp-on, 1 callback.
inline constexpr Cell kItem95[] = {Number(0, 1), End()};
// System date and time: three date fields, hour, minute.
inline constexpr Cell kItem96[] = {Text(0, "0303031742"), End()};

// --- Hardware settings and emergency numbers ---

// Coefficient of each extension.
inline constexpr Cell kItem97[] = {
    Number(0, 0), Number(1, 1), Number(2, 1), Number(3, 3), End()};
// Emergency names and numbers.
inline constexpr Cell kItem98[] = {
    Text(0, "Police"), Text(1, "Fireman"), Text(2, ""), Text(3, ""), Text(4, ""), End()};
inline constexpr Cell kItem99[] = {
    Text(0, "110"), Text(1, "112"), Text(2, ""), Text(3, ""), Text(4, ""), End()};

// --- Software update ---

// Execute the automatic software update.
inline constexpr Cell kItem100[] = {Number(0, 1), End()};
// External number to call.
inline constexpr Cell kItem101[] = {Text(0, "5940382"), End()};
// Day.
inline constexpr Cell kItem102[] = {Number(0, 1), End()};
// Start time.
inline constexpr Cell kItem103[] = {Text(0, "1900"), End()};
// Frequency in months.
inline constexpr Cell kItem104[] = {Number(0, 1), End()};
// Switch-over time.
inline constexpr Cell kItem105[] = {Text(0, "2200"), End()};

// --- Remote administration ---

// Remote administration enabled.
inline constexpr Cell kItem89[] = {Number(0, 1), End()};
// External numbers 1 to 4, digits only (their digit-string type holds no space).
inline constexpr Cell kItem90[] = {
    Text(0, "5940317"), Text(1, "5940318"), Text(2, "5940382"), Text(3, "5982276"), End()};
// Password of each external number.
inline constexpr Cell kItem91[] = {
    Text(0, "60418"), Text(1, "60418"), Text(2, "60418"), Text(3, "60593"), End()};
// Remote MSN, as a row of item 1.
inline constexpr Cell kItem175[] = {Number(0, 2), End()};
// All MSN enabled for remote administration.
inline constexpr Cell kItem192[] = {Number(0, 0), End()};

// --- Passwords ---

// Night-activation password.
inline constexpr Cell kItem51[] = {Text(0, "58207"), End()};
// Programming password.
inline constexpr Cell kItem52[] = {Text(0, "58207"), End()};
// Extension passwords: rows 1 to 4, no row 0.
inline constexpr Cell kItem53[] = {
    Text(1, "58261"), Text(2, "58262"), Text(3, "58263"), Text(4, "58264"), End()};

// --- Night service ---

// Schedule: the intervals of each row (start hour, start minute, end hour, end minute).
inline constexpr Cell kItem108[] = {
    Texts(0, {"01150530", "10301459", "21002330"}),
    Texts(1, {}),
    Texts(2, {"00000059", "04000515"}),
    Texts(3, {}),
    Texts(4, {"12002259"}),
    Texts(5, {"10451759", "19302045", "22002359"}),
    Texts(6, {}),
    Texts(7, {"12152259"}),
    End()};
// Holiday names.
inline constexpr Cell kItem106[] = {
    Text(0, "New Year"), Text(1, "Easter"), Text(2, "Work Day"), Text(3, "Christmas"),
    Text(4, ""), Text(5, ""), Text(6, ""), Text(7, ""), Text(8, ""), Text(9, ""),
    Text(10, ""), Text(11, ""), Text(12, ""), Text(13, ""), Text(14, ""), Text(15, ""),
    Text(16, ""), Text(17, ""), Text(18, ""), Text(19, ""), End()};
// Holiday dates: day, then month.
inline constexpr Cell kItem107[] = {
    Text(0, "0101"), Text(1, "2004"), Text(2, "0105"), Text(3, "2512"),
    Text(4, ""), Text(5, ""), Text(6, ""), Text(7, ""), Text(8, ""), Text(9, ""),
    Text(10, ""), Text(11, ""), Text(12, ""), Text(13, ""), Text(14, ""), Text(15, ""),
    Text(16, ""), Text(17, ""), Text(18, ""), Text(19, ""), End()};

} // namespace DemoData
