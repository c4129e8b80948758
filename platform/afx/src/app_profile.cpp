// The application's profile: settings in the registry under
// HKCU\Software\<registry key>\<profile name>\<section> (integers as REG_DWORD,
// strings as REG_SZ), or in a private profile file when no registry key is set.
#include "afx/app.h"
#include <stdlib.h>
#include <stdio.h>

// Stores and fetches settings, choosing the registry or the profile file at each call by whether
// m_pszRegistryKey is set. SetRegistryKey makes that switch and replaces the file name in
// m_pszProfileName by the application name, so it has to run before the first access meant for the
// registry. Reads open the section without creating it and fall back on the default, while writes
// create it on demand. The accessors hold their key in a CRegKey, which closes it on every way
// out.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    free(const_cast<LPTSTR>(m_pszRegistryKey));
    m_pszRegistryKey = _strdup(lpszRegistryKey);
    // The profile is now named after the application.
    if (m_bOwnProfileName)
        free(const_cast<LPTSTR>(m_pszProfileName));
    m_pszProfileName = _strdup(m_pszAppName != NULL ? m_pszAppName : "");
    m_bOwnProfileName = TRUE;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    strKey.LoadString(nIDRegistryKey);
    SetRegistryKey(strKey);
}

namespace {

// Opens (bCreate: creates) HKCU\Software\<key>\<profile>[\<section>].
HKEY OpenProfileKey(LPCTSTR lpszKey, LPCTSTR lpszProfile, LPCTSTR lpszSection, BOOL bCreate)
{
    // For key K, profile P and section S the path is Software\K\P\S. A NULL section stops at the
    // profile level.
    CString path("Software\\");
    path += lpszKey;
    path += "\\";
    path += lpszProfile;
    if (lpszSection != NULL) {
        path += "\\";
        path += lpszSection;
    }
    HKEY hKey = NULL;
    // Creating also opens a key that already exists and adds missing parent keys, so a first write
    // needs no preparation. Reading asks for KEY_READ alone.
    LONG lResult = bCreate ? ::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, NULL, REG_OPTION_NON_VOLATILE,
                                               KEY_READ | KEY_WRITE, NULL, &hKey, NULL)
                           : ::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &hKey);
    return lResult == ERROR_SUCCESS ? hKey : NULL;
}

// Sole owner of an open key, closed when the scope ends. Copying is deleted because two owners
// would close the same handle twice. A NULL handle is allowed and stands for a failed open.
class CRegKey {
public:
    explicit CRegKey(HKEY hKey) : m_hKey(hKey) {}
    ~CRegKey()
    {
        if (m_hKey != NULL)
            ::RegCloseKey(m_hKey);
    }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;
    HKEY m_hKey;
};

}  // namespace

// Creates the profile key if needed. The caller owns the returned handle and must close it. NULL
// means that no registry key is set or that the open failed.
HKEY CWinApp::GetAppRegistryKey()
{
    return m_pszRegistryKey != NULL ? OpenProfileKey(m_pszRegistryKey, m_pszProfileName, NULL, TRUE) : NULL;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    return m_pszRegistryKey != NULL ? OpenProfileKey(m_pszRegistryKey, m_pszProfileName, lpszSection, TRUE) : NULL;
}

// The default comes back for a missing section, a missing entry or a value that is not REG_DWORD.
// A stored -1 arrives as 4294967295 and becomes -1 again once the caller casts it to int.
UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == NULL)
        return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    CRegKey key(OpenProfileKey(m_pszRegistryKey, m_pszProfileName, lpszSection, FALSE));
    if (key.m_hKey == NULL)
        return (UINT)nDefault;
    // dwCount goes in as the room available, so a value longer than four bytes makes the query
    // fail and yields the default.
    DWORD dwValue = 0, dwType = 0, dwCount = sizeof dwValue;
    if (::RegQueryValueExA(key.m_hKey, lpszEntry, NULL, &dwType, reinterpret_cast<LPBYTE>(&dwValue), &dwCount) ==
            ERROR_SUCCESS &&
        dwType == REG_DWORD)
        return dwValue;
    return (UINT)nDefault;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == NULL) {
        // The longest value, -2147483648, takes 11 characters and a terminator.
        char szT[16];
        snprintf(szT, sizeof szT, "%d", nValue);
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, szT, m_pszProfileName);
    }
    CRegKey key(GetSectionKey(lpszSection));
    if (key.m_hKey == NULL)
        return FALSE;
    DWORD dwValue = (DWORD)nValue;
    return ::RegSetValueExA(key.m_hKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                            sizeof dwValue) == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (lpszDefault == NULL)
        lpszDefault = "";
    if (m_pszRegistryKey == NULL) {
        // From a file at most 4095 characters are returned. The registry branch sizes its buffer
        // from the value instead.
        char szT[4096];
        ::GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault, szT, sizeof szT, m_pszProfileName);
        return CString(szT);
    }
    CRegKey key(OpenProfileKey(m_pszRegistryKey, m_pszProfileName, lpszSection, FALSE));
    if (key.m_hKey == NULL)
        return CString(lpszDefault);
    DWORD dwType = 0, dwCount = 0;
    // Passing no buffer asks only for the type and the size in bytes.
    if (::RegQueryValueExA(key.m_hKey, lpszEntry, NULL, &dwType, NULL, &dwCount) != ERROR_SUCCESS ||
        (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return CString(lpszDefault);
    CString strValue;
    // dwCount counts bytes including the terminator (when the writer stored one).
    LPSTR pBuf = strValue.GetBufferSetLength((int)dwCount);
    if (::RegQueryValueExA(key.m_hKey, lpszEntry, NULL, &dwType, reinterpret_cast<LPBYTE>(pBuf), &dwCount) !=
        ERROR_SUCCESS) {
        strValue.ReleaseBuffer(0);
        return CString(lpszDefault);
    }
    // Registry strings need not be stored with a terminator, so one is added behind the data.
    // ReleaseBuffer then measures up to the first zero: "abc" stored as 4 bytes becomes a string
    // of length 3.
    pBuf[dwCount] = '\0';
    strValue.ReleaseBuffer();
    return strValue;
}

// NULL arguments delete, as with the profile file API: no entry removes the section, no value
// removes the entry.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey == NULL)
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    if (lpszEntry == NULL) {
        // Remove the whole section.
        CRegKey appKey(GetAppRegistryKey());
        if (appKey.m_hKey == NULL)
            return FALSE;
        // RegDeleteKeyA refuses a key that has subkeys, so a section with keys below it stays and
        // FALSE is returned.
        return ::RegDeleteKeyA(appKey.m_hKey, lpszSection) == ERROR_SUCCESS;
    }
    CRegKey key(GetSectionKey(lpszSection));
    if (key.m_hKey == NULL)
        return FALSE;
    if (lpszValue == NULL)
        return ::RegDeleteValueA(key.m_hKey, lpszEntry) == ERROR_SUCCESS;
    // The size includes the terminator, as REG_SZ expects: "abc" is written as 4 bytes.
    return ::RegSetValueExA(key.m_hKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                            (DWORD)lstrlenA(lpszValue) + 1) == ERROR_SUCCESS;
}

// On TRUE the caller owns *ppData and frees it with delete[]. An empty value still gives a
// non-NULL block, with *pBytes 0. On FALSE the outputs are NULL and 0. Binary data exists only in
// the registry, so without a registry key the result is FALSE.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = NULL;
    *pBytes = 0;
    if (m_pszRegistryKey == NULL)
        return FALSE;
    CRegKey key(OpenProfileKey(m_pszRegistryKey, m_pszProfileName, lpszSection, FALSE));
    if (key.m_hKey == NULL)
        return FALSE;
    DWORD dwType = 0, dwCount = 0;
    if (::RegQueryValueExA(key.m_hKey, lpszEntry, NULL, &dwType, NULL, &dwCount) != ERROR_SUCCESS ||
        dwType != REG_BINARY)
        return FALSE;
    *ppData = new BYTE[dwCount > 0 ? dwCount : 1];
    if (::RegQueryValueExA(key.m_hKey, lpszEntry, NULL, &dwType, *ppData, &dwCount) != ERROR_SUCCESS) {
        delete[] *ppData;
        *ppData = NULL;
        return FALSE;
    }
    *pBytes = dwCount;
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey == NULL)
        return FALSE;
    CRegKey key(GetSectionKey(lpszSection));
    return key.m_hKey != NULL &&
           ::RegSetValueExA(key.m_hKey, lpszEntry, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT)
{
    // The recent-file list belongs to document support; only the preview setting is read here.
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}
