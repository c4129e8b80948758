/*
 * Derives from one environment variable the names that keep a second server apart from the normal
 * one. The validated name is passed to the three other functions, where an empty name selects the
 * normal server's values.
 */
#include "InstanceName.h"
#include "ServerSettings.h"

namespace {
const char kVariable[] = "BRENLO_INSTANCE";
const char kMutexName[] = "QRT_Gateway";
const char kMakerKey[] = "Norvane";
const char kTestsKey[] = "BrenloTests";
const int kMaxName = 32;

bool IsValidName(const char* name)
{
    int length = 0;
    for (const char* p = name; *p; ++p, ++length) {
        bool allowed = (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9')
                       || *p == '-' || *p == '_';
        if (!allowed || length >= kMaxName)
            return false;
    }
    return length > 0;
}
}  // namespace

CString GetSideBySideInstanceName()
{
    // Room for 33 characters and the terminator: a 33-character value still fits and is refused by
    // IsValidName, a longer one makes the call return the size it needs, at least 35.
    char value[kMaxName + 2] = {0};
    DWORD length = GetEnvironmentVariableA(kVariable, value, sizeof value);
    if (length == 0 || length >= sizeof value || !IsValidName(value))
        return CString();
    return CString(value);
}

CString GetInstanceMutexName(const CString& instance)
{
    return instance.IsEmpty() ? CString(kMutexName) : CString(kMutexName) + "." + instance;
}

CString GetInstanceSettingsKey(const CString& instance)
{
    if (instance.IsEmpty())
        return CString(CServerSettings::kKeyName);
    return CString("Software\\") + kTestsKey + "\\" + instance + "\\Settings";
}

CString GetInstanceProfileKey(const CString& instance)
{
    // No "Software\" in front, unlike the settings key: the framework adds it to its registry key
    // itself.
    return instance.IsEmpty() ? CString(kMakerKey) : CString(kTestsKey) + "\\" + instance;
}
