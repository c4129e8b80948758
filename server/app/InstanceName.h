// Side-by-side instances of the server. Normally one server runs per session
// (mutex "QRT_Gateway") with its settings under the maker's key. For tests and
// trials, the environment variable BRENLO_INSTANCE=<name> (letters, digits, "-"
// and "_", at most 32) gives a server its own mutex, settings key and profile,
// all below HKEY_CURRENT_USER\Software\BrenloTests\<name>, so that it neither
// disturbs nor is refused by the normal server.
#pragma once
#include <afx.h>

// The valid instance name from the environment; empty for the normal server.
CString GetSideBySideInstanceName();

CString GetInstanceMutexName(const CString& instance);
// The settings key below HKEY_CURRENT_USER.
CString GetInstanceSettingsKey(const CString& instance);
// The framework's registry key (profile: the language choice).
CString GetInstanceProfileKey(const CString& instance);
