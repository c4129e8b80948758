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
    // Settings that take effect at the next start of the server.
    BOOL SetAllowRemoteManagers(BOOL allow);
    BOOL SetWorkingMode(int mode);
    // The serial port ("COM3"), empty to find it in the device registry; the next
    // open of the serial link uses it.
    BOOL SetComPort(LPCTSTR port);
    // The folder of the CAPI 2.0 driver; empty: the system folder (a stand-in for
    // tests lies elsewhere).
    BOOL SetCapiDriverFolder(LPCTSTR folder);
    // The numbers as stored in the registry (the channel manager may hold others
    // in memory for one ISDN request).
    void ReadStoredNumbers(CString& caller, CString& called) const;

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
    CString GetCapiDriverFolder() const { return m_capiDriverFolder; }

    // Numbers keep digits only and at most NumberMax of them.
    static CString CleanNumber(LPCTSTR text, int maxLength = NumberMax);
    // "COM1" to "COM255" (any case) in the form "COMn", or empty: the port in
    // normal form. FALSE for anything else.
    static BOOL NormalizeComPort(LPCTSTR text, CString& port);

private:
    int m_connectionType;
    int m_workingMode;
    unsigned short m_socketPort;
    CString m_caller;
    CString m_called;
    BOOL m_allowRemote;
    CString m_comPort;
    CString m_capiDriverFolder;
    mutable CCriticalSection m_numbersLock;
};

// The server's one settings object, on the key kKeyName unless another key was
// chosen before its first use.
CServerSettings& GetServerSettings();
// Chooses the key of the settings object (side-by-side instances and tests); has
// an effect only before the first GetServerSettings.
void UseServerSettingsKey(LPCTSTR keyName);
LPCTSTR GetServerSettingsKey();
