// A settings key of the communication server (the normal one, or a side-by-side
// instance's), written for one test run and put back as it was afterwards.
#pragma once
#include <winsock2.h>  // before windows.h, for the files that also use sockets
#include <windows.h>
#include <string>
#include <vector>

class ServerSettingsKey {
public:
  // The normal server's key and a side-by-side instance's (BRENLO_INSTANCE=name),
  // both below HKEY_CURRENT_USER.
  static const char kKeyName[];
  static std::string InstanceKeyName(const std::string& instance);
  // Removes a side-by-side instance's keys (its settings and its profile) whole.
  static void RemoveInstanceKeys(const std::string& instance);

  explicit ServerSettingsKey(const std::string& keyName = kKeyName) : keyName_(keyName) {}
  ~ServerSettingsKey() { Restore(); }
  // Another key for the next values; what was written to the previous one is put back first.
  void UseKey(const std::string& keyName);
  const std::string& KeyName() const { return keyName_; }
  // Writes one value as text, as the server keeps all its settings; the value found
  // before is kept for Restore.
  bool Set(const std::string& name, const std::string& value);
  // Keeps the value found now for Restore, for a value that the server writes itself.
  bool Keep(const std::string& name);
  // Puts back every value written since the last Restore (deleted when it was absent).
  void Restore();

private:
  struct Saved {
    std::string name;
    bool existed;
    DWORD type;
    std::vector<BYTE> data;
  };
  void Remember(HKEY key, const std::string& name);
  std::string keyName_;
  std::vector<Saved> saved_;
};
