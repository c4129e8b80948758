/*
 * Writes registry values for a test and remembers what stood there before. Set and Keep both go
 * through Remember, which fills saved_; Restore plays that list back and empties it. The list
 * belongs to the key named by keyName_ at that moment.
 */
#include "ServerSettingsKey.h"
#include <shlwapi.h>

const char ServerSettingsKey::kKeyName[] = "Software\\Norvane\\Ortavi K470 (tm) Communication Server\\Settings";

namespace {
HKEY OpenKey(const std::string& name) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return nullptr;
  return key;
}

const char kInstancesKey[] = "Software\\BrenloTests\\";
}  // namespace

std::string ServerSettingsKey::InstanceKeyName(const std::string& instance) {
  return kInstancesKey + instance + "\\Settings";
}

void ServerSettingsKey::RemoveInstanceKeys(const std::string& instance) {
  if (instance.empty()) return;  // never the whole of the instances' key
  const std::string name = kInstancesKey + instance;
  SHDeleteKeyA(HKEY_CURRENT_USER, name.c_str());
}

void ServerSettingsKey::UseKey(const std::string& keyName) {
  // Must come before the name changes: the saved values don't say which key they came from.
  Restore();
  keyName_ = keyName;
}

void ServerSettingsKey::Remember(HKEY key, const std::string& name) {
  // Only the first state found for a name counts. After Set("A", "1") and Set("A", "2"), Restore
  // still brings back what was there before the "1".
  for (const Saved& s : saved_)
    if (s.name == name) return;
  Saved s{name, false, REG_SZ, {}};
  DWORD size = 0;
  // The first query asks only for the size, the second fetches the data. A value that is absent
  // keeps existed false, which makes Restore delete it.
  if (RegQueryValueExA(key, name.c_str(), nullptr, &s.type, nullptr, &size) == ERROR_SUCCESS) {
    s.data.resize(size);
    s.existed = RegQueryValueExA(key, name.c_str(), nullptr, &s.type, s.data.data(), &size) == ERROR_SUCCESS;
    s.data.resize(size);
  }
  saved_.push_back(s);
}

bool ServerSettingsKey::Keep(const std::string& name) {
  HKEY key = OpenKey(keyName_);
  if (!key) return false;
  Remember(key, name);
  RegCloseKey(key);
  return true;
}

bool ServerSettingsKey::Set(const std::string& name, const std::string& value) {
  HKEY key = OpenKey(keyName_);
  if (!key) return false;
  Remember(key, name);
  // The size includes the closing zero, so "24" is stored as 3 bytes.
  bool ok = RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

void ServerSettingsKey::Restore() {
  if (saved_.empty()) return;
  HKEY key = OpenKey(keyName_);
  if (!key) return;
  for (const Saved& s : saved_) {
    if (s.existed)
      RegSetValueExA(key, s.name.c_str(), 0, s.type, s.data.data(), static_cast<DWORD>(s.data.size()));
    else
      RegDeleteValueA(key, s.name.c_str());
  }
  RegCloseKey(key);
  saved_.clear();
}
