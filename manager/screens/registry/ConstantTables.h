// Helpers of the registry's constant tables.
#pragma once

// The number of records of a constant table.
template <class T, int N>
constexpr int CountOf(const T (&)[N]) { return N; }
