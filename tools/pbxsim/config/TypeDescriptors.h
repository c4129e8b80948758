// The data-type descriptors the system sends for its types: one per type, a basic
// type whose value texts do not fit one message in several pieces. Continuation (last
// byte): 2 more pieces of this type follow, 1 the type is complete, 0 the last of all.
#pragma once
#include "DataSet.h"
#include <cstdint>
#include <vector>

namespace pbxsim {

std::vector<std::vector<uint8_t>> EncodeTypeDescriptors(const DataSet& set);

// The system parameters record (format 3, firmware build included).
std::vector<uint8_t> EncodeSystemParams(const SystemParameters& params);

}  // namespace pbxsim
