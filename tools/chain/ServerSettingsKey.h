// The communication server's settings key, written for one test run and put back
// as it was afterwards (the key is one per user, so runs that use it take turns).
#pragma once
#include <windows.h>
#include <string>
#include <vector>

class ServerSettingsKey {
public:
  static const char kKeyName[];

  ~ServerSettingsKey() { Restore(); }
  // Writes one value as text, as the server keeps all its settings; the value found
  // before is kept for Restore.
  bool Set(const std::string& name, const std::string& value);
  // Puts back every value written since the last Restore (deleted when it was absent).
  void Restore();

private:
  struct Saved {
    std::string name;
    bool existed;
    DWORD type;
    std::vector<BYTE> data;
  };
  std::vector<Saved> saved_;
};
