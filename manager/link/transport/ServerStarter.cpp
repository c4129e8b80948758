/*
 * Launches the server program after three checks in order: the host is this computer, the registry
 * names an absolute folder, and the program exists in it. Start stops at the first check that
 * fails and gives its reason; on success it leaves the reason untouched, so the caller has to set
 * it.
 */
#include "ServerStarter.h"
#include <shellapi.h>

namespace {
// The folder value is read into this many bytes, its terminator included.
const DWORD kFolderValueBytes = 256;

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }
}  // namespace

CServerStarter::CServerStarter(const CString& settingsKey) : m_settingsKey(settingsKey) {}

bool CServerStarter::IsLocalHost(const CString& host) {
    hostent* local = ::gethostbyname("localhost");
    if (local == NULL || local->h_name == NULL)
        return false;
    // Copied at once: gethostbyname reuses one buffer per thread, so the second lookup would
    // overwrite this name.
    CString localName = local->h_name;
    hostent* named = ::gethostbyname(host);
    if (named == NULL || named->h_name == NULL)
        return false;
    return localName.CompareNoCase(named->h_name) == 0;
}

// Accepts C:\x and \\srv\x. Refuses C:x, which depends on the drive's current directory, \x, which
// depends on the current drive, and three leading separators.
bool CServerStarter::IsAbsoluteFolder(const CString& folder) {
    if (folder.GetLength() >= 3 && isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':' &&
        IsPathSeparator(folder[2]))
        return true;
    return folder.GetLength() >= 3 && IsPathSeparator(folder[0]) && IsPathSeparator(folder[1]) &&
           !IsPathSeparator(folder[2]);
}

bool CServerStarter::ReadServerFolder(CString& folder) const {
    folder.Empty();
    HKEY key;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, m_settingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // The extra zero byte ends the text even when the stored value fills all 256 bytes without a
    // terminator.
    char value[kFolderValueBytes + 1] = {};
    DWORD size = kFolderValueBytes, type = 0;
    // A longer value answers ERROR_MORE_DATA: it is refused, never cut short.
    LONG rc = ::RegQueryValueExA(key, FolderValueName(), NULL, &type, reinterpret_cast<BYTE*>(value), &size);
    ::RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ)
        return false;
    folder = value;
    // A relative folder would be taken from the manager's own current directory.
    if (!IsAbsoluteFolder(folder))
        return false;
    // An absolute folder has at least three characters, so there is a last one to read.
    if (!IsPathSeparator(folder[folder.GetLength() - 1]))
        folder += "\\";
    return true;
}

bool CServerStarter::Start(const CString& host, CComm::EStartFailure& failure) {
    m_programPath.Empty();
    if (!IsLocalHost(host)) {
        failure = CComm::StartNotLocal;
        return false;
    }
    CString folder;
    if (!ReadServerFolder(folder)) {
        failure = CComm::StartNoFolder;
        return false;
    }
    m_programPath = folder + CComm::ServerProgramName();
    DWORD attributes = ::GetFileAttributesA(m_programPath);
    // A directory that bears the program's name counts as missing too.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        failure = CComm::StartProgramMissing;
        return false;
    }
    HINSTANCE launched = ::ShellExecuteA(NULL, NULL, m_programPath, NULL, folder, SW_SHOWNA);
    // ShellExecute reports success by a value above 32; it is not a real instance handle.
    if (reinterpret_cast<INT_PTR>(launched) <= 32) {
        failure = CComm::StartLaunchFailed;
        return false;
    }
    return true;
}
