/*
 * Saves each variable's value before overwriting it and puts it back on destruction; a variable
 * whose lookup returned nothing is deleted again by passing null.
 */
#include "ScopedEnvironment.h"

ScopedEnvironment::ScopedEnvironment(const Variables& variables) {
  for (const auto& v : variables) {
    char old[4096];
    DWORD n = GetEnvironmentVariableA(v.first.c_str(), old, sizeof old);
    saved_.push_back({v.first, n > 0 && n < sizeof old ? std::string(old, n) : std::string(), n > 0});
    SetEnvironmentVariableA(v.first.c_str(), v.second.c_str());
  }
}

ScopedEnvironment::~ScopedEnvironment() {
  for (const Saved& s : saved_) SetEnvironmentVariableA(s.name.c_str(), s.existed ? s.value.c_str() : nullptr);
}
