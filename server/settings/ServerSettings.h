// CServerSettings: the server's settings, read once at start and written through on
// every change. Everything in the server reads the in-memory values.
#pragma once
#include "RegistryKey.h"

class CServerSettings : public CRegistryKey {
public:
    static const char kKeyName[];
    enum { NumberMax = 24, PortMin = 1025, PortMax = 5000, DefaultPort = 3100 };

    // Opens (and on a first run creates) the key and loads the values.
    explicit CServerSettings(LPCTSTR keyName = kKeyName);

    void Load();

    BOOL SetSocketPort(unsigned short port);
    BOOL SetConnectionType(int type);
    BOOL SetCaller(LPCTSTR number);
    BOOL SetCalled(LPCTSTR number);
    // The channel manager's numbers for one ISDN request: memory only.
    void SetCallerInMemory(LPCTSTR number);
    void SetCalledInMemory(LPCTSTR number);
    // Takes the stored numbers back after such a request.
    void RestoreNumbers();
    // Records the folder the server runs from, for the manager that starts it.
    BOOL SetApplicationDirectory(LPCTSTR folder);

    int GetConnectionType() const { return m_connectionType; }
    int GetWorkingMode() const { return m_workingMode; }
    unsigned short GetSocketPort() const { return m_socketPort; }
    // Copies under the lock: the numbers are changed on other threads.
    CString GetCaller() const;
    CString GetCalled() const;
    // Managers on other machines are accepted only when this is set (default off).
    BOOL GetAllowRemoteManagers() const { return m_allowRemote; }
    // The serial port to use ("COM3"); empty: found from the device registry.
    CString GetComPort() const { return m_comPort; }

    // Numbers keep digits only and at most NumberMax of them.
    static CString CleanNumber(LPCTSTR text, int maxLength = NumberMax);

private:
    int m_connectionType;
    int m_workingMode;
    unsigned short m_socketPort;
    CString m_caller;
    CString m_called;
    BOOL m_allowRemote;
    CString m_comPort;
    mutable CCriticalSection m_numbersLock;
};

// The server's one settings object.
CServerSettings& GetServerSettings();
