// The identity that the demonstration system reports for itself. Every field of the
// parameters record that is not named here keeps its default (format and country -1,
// no boards).
#pragma once

namespace DemoData {

struct SystemParams {
    const char* systemType;             // at most 19 characters
    const char* release;                // at most 9
    const char* version;                // at most 9
    const char* versionSpecificNumber;  // at most 24: the maker's part number
    const char* firmwareBuild;
    int presentExtensions;
    int presentLines;
    int maximumExtensions;
    int maximumLines;
};

inline constexpr SystemParams kSystemParams = {
    "OrtaviK470", "R1.0", "000", "NV-K470-0100-D", "QS73T5.02.000", 4, 4, 64, 4,
};

} // namespace DemoData
