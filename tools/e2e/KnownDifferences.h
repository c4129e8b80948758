// Items that the serial chain cannot carry as the demonstration system holds them,
// because the link's cell encoding cannot represent the value. A read over the chain
// may differ from the demonstration system in these items only.
#pragma once
#include <string>
#include <vector>

struct KnownDifference {
    int item;
    const char* reason;
};

const std::vector<KnownDifference>& KnownDifferences();
// The reason for an item, or null when a difference in it is a fault.
const char* KnownDifferenceReason(int item);

// Differences of form that any item may show, where the wire carries the same value in
// another shape: the reason, or null when the two values really differ. `expected` is
// the demonstration system's cell ("(none)" when it holds none), `actual` the read's.
const char* SameValueInAnotherShape(const std::string& expected, const std::string& actual);
