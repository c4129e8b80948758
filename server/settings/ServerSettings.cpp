/*
 * Keeps the server's settings in memory and in the registry. The constructor opens the key and
 * loads the values; setters that keep a member update it first, then write, and return only the
 * result of the write. The caller and called numbers are guarded by m_numbersLock and can also be
 * changed in memory alone, until RestoreNumbers reads the stored ones back. One shared object is
 * made on first use, from the key name held at that moment.
 */
#include "ServerSettings.h"

const char CServerSettings::kKeyName[] =
    "Software\\Norvane\\Ortavi K470 (tm) Communication Server\\Settings";

namespace {
const char kConnectionType[] = "ConnectionType";
const char kSocketPort[] = "SocketPort";
const char kWorkingMode[] = "WorkingMode";
const char kCaller[] = "Caller";
const char kCalled[] = "Called";
const char kApplicationDirectory[] = "Application Directory";
const char kAllowRemoteManagers[] = "AllowRemoteManagers";
const char kComPort[] = "ComPort";
const char kCapiDriverFolder[] = "CapiDriverFolder";
}  // namespace

CServerSettings::CServerSettings(LPCTSTR keyName)
    : m_connectionType(0), m_workingMode(0), m_socketPort(DefaultPort), m_allowRemote(FALSE)
{
    // When the key cannot be opened, the queries in Load fail and the defaults apply.
    Open(keyName);
    Load();
}

void CServerSettings::Load()
{
    int number = 0;
    m_connectionType = QueryInt(kConnectionType, number) ? number : 0;
    // A port that is none, or whose nine slots do not all fit below 65536 (or one
    // that would be cut to 16 bits), is not used.
    bool portValid = QueryInt(kSocketPort, number) && number >= 1 && number <= 65535 - 2 * 8;
    // The highest port taken is 65519, since 65519 + 16 = 65535; a stored 65520 gives DefaultPort.
    m_socketPort = portValid ? static_cast<unsigned short>(number) : DefaultPort;
    CString text;
    {
        CSingleLock lock(&m_numbersLock, TRUE);
        m_caller = QueryString(kCaller, text) ? CleanNumber(text) : CString();
        m_called = QueryString(kCalled, text) ? CleanNumber(text) : CString();
    }
    m_workingMode = QueryInt(kWorkingMode, number) ? number : 0;
    m_allowRemote = QueryInt(kAllowRemoteManagers, number) ? number != 0 : FALSE;
    m_comPort = QueryString(kComPort, text) ? text : CString();
    m_capiDriverFolder = QueryString(kCapiDriverFolder, text) ? text : CString();
}

BOOL CServerSettings::SetCapiDriverFolder(LPCTSTR folder)
{
    m_capiDriverFolder = folder;
    return WriteString(kCapiDriverFolder, folder);
}

BOOL CServerSettings::SetSocketPort(unsigned short port)
{
    m_socketPort = port;
    return WriteInt(kSocketPort, port);
}

BOOL CServerSettings::SetConnectionType(int type)
{
    m_connectionType = type;
    return WriteInt(kConnectionType, type);
}

BOOL CServerSettings::SetCaller(LPCTSTR number)
{
    CString clean = CleanNumber(number);
    {
        // The lock covers only the assignment, so readers of the numbers do not wait for the
        // registry write.
        CSingleLock lock(&m_numbersLock, TRUE);
        m_caller = clean;
    }
    return WriteString(kCaller, clean);
}

BOOL CServerSettings::SetCalled(LPCTSTR number)
{
    CString clean = CleanNumber(number);
    {
        CSingleLock lock(&m_numbersLock, TRUE);
        m_called = clean;
    }
    return WriteString(kCalled, clean);
}

BOOL CServerSettings::SetApplicationDirectory(LPCTSTR folder)
{
    // No member holds this folder; it goes to the registry only.
    return WriteString(kApplicationDirectory, folder);
}

BOOL CServerSettings::SetAllowRemoteManagers(BOOL allow)
{
    m_allowRemote = allow ? TRUE : FALSE;
    return WriteInt(kAllowRemoteManagers, m_allowRemote);
}

BOOL CServerSettings::SetWorkingMode(int mode)
{
    m_workingMode = mode ? 1 : 0;
    return WriteInt(kWorkingMode, m_workingMode);
}

BOOL CServerSettings::SetComPort(LPCTSTR port)
{
    CString normal;
    // A refused name leaves both the member and the stored value as they were; blank text is
    // accepted and stored as empty.
    if (!NormalizeComPort(port, normal))
        return FALSE;
    m_comPort = normal;
    return WriteString(kComPort, normal);
}

void CServerSettings::ReadStoredNumbers(CString& caller, CString& called) const
{
    CString text;
    caller = QueryString(kCaller, text) ? CleanNumber(text) : CString();
    called = QueryString(kCalled, text) ? CleanNumber(text) : CString();
}

void CServerSettings::SetCallerInMemory(LPCTSTR number)
{
    CSingleLock lock(&m_numbersLock, TRUE);
    m_caller = CleanNumber(number);
}

void CServerSettings::SetCalledInMemory(LPCTSTR number)
{
    CSingleLock lock(&m_numbersLock, TRUE);
    m_called = CleanNumber(number);
}

// Both numbers are read before the lock is taken and replaced under one hold of it, which discards
// what SetCallerInMemory and SetCalledInMemory set.
void CServerSettings::RestoreNumbers()
{
    CString caller, called;
    ReadStoredNumbers(caller, called);
    CSingleLock lock(&m_numbersLock, TRUE);
    m_caller = caller;
    m_called = called;
}

CString CServerSettings::GetCaller() const
{
    CSingleLock lock(&m_numbersLock, TRUE);
    // The returned copy is made before the lock's destructor runs.
    return m_caller;
}

CString CServerSettings::GetCalled() const
{
    CSingleLock lock(&m_numbersLock, TRUE);
    return m_called;
}

// Keeps digits only and stops once maxLength of them are kept: "0-12 a3" gives "0123". Null gives
// an empty text.
CString CServerSettings::CleanNumber(LPCTSTR text, int maxLength)
{
    CString clean;
    for (const char* p = text; p && *p && clean.GetLength() < maxLength; ++p)
        if (*p >= '0' && *p <= '9')
            clean += *p;
    return clean;
}

// Turns " com07 " into "COM7"; port stays unchanged when the result is FALSE.
BOOL CServerSettings::NormalizeComPort(LPCTSTR text, CString& port)
{
    CString value = text ? text : "";
    value.TrimLeft();
    value.TrimRight();
    if (value.IsEmpty()) {
        port.Empty();
        return TRUE;
    }
    // Four to six characters leave one to three digits, so number stays at most 999 and cannot
    // overflow.
    if (value.GetLength() < 4 || value.GetLength() > 6 || value.Left(3).CompareNoCase("COM") != 0)
        return FALSE;
    int number = 0;
    for (int i = 3; i < value.GetLength(); ++i) {
        if (value[i] < '0' || value[i] > '9')
            return FALSE;
        number = number * 10 + (value[i] - '0');
    }
    if (number < 1 || number > 255)
        return FALSE;
    port.Format("COM%d", number);
    return TRUE;
}

namespace {
CString& SettingsKeyName()
{
    static CString name = CServerSettings::kKeyName;
    return name;
}
}  // namespace

void UseServerSettingsKey(LPCTSTR keyName) { SettingsKeyName() = keyName; }

LPCTSTR GetServerSettingsKey() { return SettingsKeyName(); }

CServerSettings& GetServerSettings()
{
    // Built once, on the first call: UseServerSettingsKey must run before it, for a later name
    // changes what GetServerSettingsKey returns but not the key this object uses.
    static CServerSettings settings(SettingsKeyName());
    return settings;
}
