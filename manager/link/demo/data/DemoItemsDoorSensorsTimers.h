// Demonstration items: entrance telephone, sensors and relays, MSN assignment, timers
// and one hardware setting.
#pragma once
#include "DemoCell.h"

namespace DemoData {

// --- Entrance telephone: one row per door ---

// Interface position.
inline constexpr Cell kItem67[] = {
    Number(0, 0), Number(1, 1), Number(2, 2), Number(3, 3), End()};
// Ring assignment.
inline constexpr Cell kItem66[] = {
    Numbers(0, {0}), Numbers(1, {1}), Numbers(2, {2}), Numbers(3, {3}), End()};
// Open permission.
inline constexpr Cell kItem68[] = {
    Numbers(0, {0}), Numbers(1, {1}), Numbers(2, {2}), Numbers(3, {3}), End()};

// --- Sensors and relays: row 0 relay 1 / sensor 1, row 1 relay 2 / sensor 2 ---

// External-ring-bell setting of the relay.
inline constexpr Cell kItem195[] = {Text(0, ""), Text(1, ""), End()};
// Relay mode: 0 switch, 1 monoflop, 2 toggle, 3 music on hold, 4 external ring bell.
inline constexpr Cell kItem33[] = {Number(0, 2), Number(1, 3), End()};
// Relay that the sensor switches.
inline constexpr Cell kItem35[] = {Number(0, 0), Number(1, 0), End()};
// Relay name.
inline constexpr Cell kItem31[] = {Text(0, "Saturno"), Text(1, "Netuno"), End()};
// Relay time in seconds.
inline constexpr Cell kItem32[] = {Number(0, 19), Number(1, 99), End()};
// Sensor logic in the idle state: 0 normally closed, 1 normally opened.
inline constexpr Cell kItem41[] = {Number(0, 0), Number(1, 1), End()};
// Sensor name.
inline constexpr Cell kItem34[] = {Text(0, "Garage"), Text(1, "Back door"), End()};
// The sensor activates a relay.
inline constexpr Cell kItem168[] = {Number(0, 0), Number(1, 1), End()};
// The sensor expects an acknowledge code.
inline constexpr Cell kItem37[] = {Number(0, 0), Number(1, 1), End()};
// The sensor calls the programmed number.
inline constexpr Cell kItem169[] = {Number(0, 0), Number(1, 1), End()};
// Number to be called.
inline constexpr Cell kItem36[] = {Text(0, "3810472"), Text(1, "6027194"), End()};
// MSN used for the call, as a row of item 1.
inline constexpr Cell kItem42[] = {Number(0, 1), Number(1, 2), End()};
// DTMF digits sent on the call.
inline constexpr Cell kItem38[] = {Text(0, "740361852"), Text(1, "258163047"), End()};
// Number of tries.
inline constexpr Cell kItem39[] = {Number(0, 5), Number(1, 3), End()};
// Time before a retry, in minutes.
inline constexpr Cell kItem40[] = {Number(0, 3), End()};

// --- MSN assignment: one row per line ---

// Day incoming, night incoming.
inline constexpr Cell kItem60[] = {
    Number(0, 1), Number(1, 2), Number(2, 3), Number(3, 0), End()};
inline constexpr Cell kItem61[] = {
    Number(0, 4), Number(1, 5), Number(2, 6), Number(3, 0), End()};
// Day outgoing, night outgoing.
inline constexpr Cell kItem62[] = {
    Numbers(0, {1, 2}), Numbers(1, {3, 4, 5}), Numbers(2, {1, 2}), Numbers(3, {3, 4, 5}), End()};
inline constexpr Cell kItem63[] = {
    Numbers(0, {1, 2}), Numbers(1, {3, 4, 5}), Numbers(2, {1, 2}), Numbers(3, {3, 4, 5}), End()};
// S0 line.
inline constexpr Cell kItem183[] = {
    Number(0, 0), Number(1, 1), Number(2, 2), Number(3, 0), End()};

// --- Timers ---

// Flash recognition time of each extension.
inline constexpr Cell kItem121[] = {
    Number(0, 0), Number(1, 1), Number(2, 2), Number(3, 0), End()};

// Single timers: item n holds (n - 121) x 10; there is no item 147.
inline constexpr Cell kItem122[] = {Number(0, 10), End()};
inline constexpr Cell kItem123[] = {Number(0, 20), End()};
inline constexpr Cell kItem124[] = {Number(0, 30), End()};
inline constexpr Cell kItem125[] = {Number(0, 40), End()};
inline constexpr Cell kItem126[] = {Number(0, 50), End()};
inline constexpr Cell kItem127[] = {Number(0, 60), End()};
inline constexpr Cell kItem128[] = {Number(0, 70), End()};
inline constexpr Cell kItem129[] = {Number(0, 80), End()};
inline constexpr Cell kItem130[] = {Number(0, 90), End()};
inline constexpr Cell kItem131[] = {Number(0, 100), End()};
inline constexpr Cell kItem132[] = {Number(0, 110), End()};
inline constexpr Cell kItem133[] = {Number(0, 120), End()};
inline constexpr Cell kItem134[] = {Number(0, 130), End()};
inline constexpr Cell kItem135[] = {Number(0, 140), End()};
inline constexpr Cell kItem136[] = {Number(0, 150), End()};
inline constexpr Cell kItem137[] = {Number(0, 160), End()};
inline constexpr Cell kItem138[] = {Number(0, 170), End()};
inline constexpr Cell kItem139[] = {Number(0, 180), End()};
inline constexpr Cell kItem140[] = {Number(0, 190), End()};
inline constexpr Cell kItem141[] = {Number(0, 200), End()};
inline constexpr Cell kItem142[] = {Number(0, 210), End()};
inline constexpr Cell kItem143[] = {Number(0, 220), End()};
inline constexpr Cell kItem144[] = {Number(0, 230), End()};
inline constexpr Cell kItem145[] = {Number(0, 240), End()};
inline constexpr Cell kItem146[] = {Number(0, 250), End()};
inline constexpr Cell kItem148[] = {Number(0, 270), End()};
inline constexpr Cell kItem149[] = {Number(0, 280), End()};
inline constexpr Cell kItem150[] = {Number(0, 290), End()};
inline constexpr Cell kItem151[] = {Number(0, 300), End()};
inline constexpr Cell kItem152[] = {Number(0, 310), End()};
inline constexpr Cell kItem153[] = {Number(0, 320), End()};
inline constexpr Cell kItem154[] = {Number(0, 330), End()};
inline constexpr Cell kItem155[] = {Number(0, 340), End()};
inline constexpr Cell kItem156[] = {Number(0, 350), End()};
inline constexpr Cell kItem157[] = {Number(0, 360), End()};
inline constexpr Cell kItem158[] = {Number(0, 370), End()};
inline constexpr Cell kItem159[] = {Number(0, 380), End()};
inline constexpr Cell kItem160[] = {Number(0, 390), End()};

// Timer tables: the rows are positions, the values their times.
// Pulse dialling.
inline constexpr Cell kItem161[] = {Number(0, 100), Number(1, 110), Number(2, 120), End()};
// Multifrequency dialling.
inline constexpr Cell kItem162[] = {Number(0, 200), Number(1, 210), End()};
// The third table; row 9 holds 399, row 10 holds 390.
inline constexpr Cell kItem163[] = {
    Number(0, 300), Number(1, 310), Number(2, 320), Number(3, 330), Number(4, 340),
    Number(5, 350), Number(6, 360), Number(7, 370), Number(8, 380), Number(9, 399),
    Number(10, 390), Number(11, 391), Number(12, 392), Number(13, 393), Number(14, 394),
    Number(15, 395), Number(16, 396), Number(17, 397), Number(18, 398), End()};
// Subscriber.
inline constexpr Cell kItem164[] = {Number(0, 400), Number(1, 410), End()};
// Ring tone and cadence, by (row, column); only these eight cells exist.
inline constexpr Cell kItem165[] = {
    Number(0, 0, 410), Number(0, 1, 420), Number(0, 2, 430), Number(0, 3, 440),
    Number(1, 0, 410), Number(1, 1, 420), Number(2, 2, 430), Number(3, 3, 440), End()};
// Parameters for the ring.
inline constexpr Cell kItem166[] = {Number(0, 600), Number(1, 610), Number(2, 620), End()};

// --- Hardware setting ---

// CLIP prior to ringing.
inline constexpr Cell kItem198[] = {Number(0, 0), End()};

} // namespace DemoData
