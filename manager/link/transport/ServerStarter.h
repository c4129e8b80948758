// CServerStarter: starts the communication server on this computer when the manager
// finds nothing listening there. The server is started only as the program
// "Brenlo.exe" in the folder the server itself recorded in the registry (its value
// "Application Directory"), by that full path and with that folder as working
// directory; never by a bare name, from a search path or the current directory.
#pragma once
#include <afx.h>
#include "Comm.h"

class CServerStarter {
public:
    // settingsKey: the server's settings key under HKEY_CURRENT_USER.
    explicit CServerStarter(const CString& settingsKey);

    // Starts the server for a connection to host. True when the program was launched;
    // otherwise failure tells why and nothing was started.
    bool Start(const CString& host, CComm::EStartFailure& failure);

    // The full path of the server program after a Start that found the folder.
    const CString& GetProgramPath() const { return m_programPath; }

    // Whether host names this computer: it resolves to the same official name as
    // "localhost".
    static bool IsLocalHost(const CString& host);
    // The recorded folder with a final backslash; false when the value is missing,
    // not a text, too long, or not an absolute path.
    bool ReadServerFolder(CString& folder) const;
    // "X:\..." or a network path "\\server\share\...".
    static bool IsAbsoluteFolder(const CString& folder);

    static const char* FolderValueName() { return "Application Directory"; }

private:
    CString m_settingsKey;
    CString m_programPath;
};
