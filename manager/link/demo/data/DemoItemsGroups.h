// Demonstration items: permission and prohibition lists, categories, pickup, call and
// hunting groups, ISDN, trunk group and the trunk part of the flexible number plan.
#pragma once
#include "DemoCell.h"

namespace DemoData {

// --- Permission lists (small, medium, large) ---

inline constexpr Cell kItem45[] = {
    Text(0, "990"), Text(1, "991"), Text(2, "992"), Text(3, ""), End()};
inline constexpr Cell kItem46[] = {
    Text(0, "993"), Text(1, "994"), Text(2, "995"), Text(3, "996"), End()};
inline constexpr Cell kItem47[] = {
    Text(0, "997"), Text(1, "998"), Text(2, "999"), Text(3, "9791"), Text(4, "9792"),
    Text(5, "9793"), Text(6, "9794"), End()};

// --- Prohibition lists (small, medium, large) ---

inline constexpr Cell kItem48[] = {
    Text(0, "880"), Text(1, "881"), Text(2, "882"), End()};
inline constexpr Cell kItem49[] = {
    Text(0, "883"), Text(1, "884"), Text(2, "885"), Text(3, "886"), End()};
// "888" stands in rows 1 and 2.
inline constexpr Cell kItem50[] = {
    Text(0, "887"), Text(1, "888"), Text(2, "888"), Text(3, "8781"), Text(4, "8782"),
    Text(5, "8783"), Text(6, "8784"), End()};

// --- Category day and night (rows: the four extensions) ---

inline constexpr Cell kItem43[] = {
    Number(0, 0), Number(1, 1), Number(2, 2), Number(3, 7), End()};
inline constexpr Cell kItem44[] = {
    Number(0, 0), Number(1, 1), Number(2, 4), Number(3, 5), End()};

// --- Pickup group ---

// Enable the attention ring.
inline constexpr Cell kItem172[] = {Number(0, 1), End()};
// Time before the attention ring (s).
inline constexpr Cell kItem55[] = {Number(0, 20), End()};
inline constexpr Cell kItem54[] = {
    Numbers(0, {0, 1}), Numbers(1, {2, 3}), Numbers(2, {}), Numbers(3, {}), End()};

// --- Call group ---

inline constexpr Cell kItem56[] = {
    Numbers(0, {0, 1}), Numbers(1, {2, 3}), Numbers(2, {}), Numbers(3, {}), Numbers(4, {}),
    Numbers(5, {}), Numbers(6, {}), Numbers(7, {}), Numbers(8, {}), Numbers(9, {}), End()};
inline constexpr Cell kItem57[] = {
    Text(0, "770"), Text(1, "771"), Text(2, "772"), Text(3, "773"), Text(4, "774"),
    Text(5, "775"), Text(6, "776"), Text(7, "777"), Text(8, "778"), Text(9, "779"), End()};

// --- Hunting group ---

inline constexpr Cell kItem58[] = {
    Numbers(0, {0, 1}), Numbers(1, {2, 3}), Numbers(2, {}), Numbers(3, {}), Numbers(4, {}),
    Numbers(5, {}), Numbers(6, {}), Numbers(7, {}), Numbers(8, {}), Numbers(9, {}), End()};
inline constexpr Cell kItem59[] = {
    Text(0, "780"), Text(1, "781"), Text(2, "782"), Text(3, "783"), Text(4, "784"),
    Text(5, "785"), Text(6, "786"), Text(7, "787"), Text(8, "788"), Text(9, "789"), End()};

// --- ISDN ---

// Point to multi-point.
inline constexpr Cell kItem177[] = {Number(0, 1), End()};
// S0 bus.
inline constexpr Cell kItem30[] = {Number(0, 2), End()};
// No SETUP ACK: off.
inline constexpr Cell kItem190[] = {Number(0, 0), End()};
// Notify send: on.
inline constexpr Cell kItem196[] = {Number(0, 1), End()};
// Symmetric.
inline constexpr Cell kItem197[] = {Number(0, 0), End()};

// --- Trunk group and flexible number ---

inline constexpr Cell kItem65[] = {
    Text(0, "0"), Text(1, "86"), Text(2, "87"), Text(3, "88"), End()};
inline constexpr Cell kItem173[] = {
    Text(0, "801"), Text(1, "802"), Text(2, "803"), Text(3, "804"), End()};
inline constexpr Cell kItem64[] = {
    Numbers(0, {0, 1}), Numbers(1, {2}), Numbers(2, {3}), Numbers(3, {}), End()};

} // namespace DemoData
