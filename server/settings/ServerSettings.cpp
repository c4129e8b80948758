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
}  // namespace

CServerSettings::CServerSettings(LPCTSTR keyName)
    : m_connectionType(0), m_workingMode(0), m_socketPort(DefaultPort), m_allowRemote(FALSE)
{
    Open(keyName);
    Load();
}

void CServerSettings::Load()
{
    int number = 0;
    m_connectionType = QueryInt(kConnectionType, number) ? number : 0;
    m_socketPort = QueryInt(kSocketPort, number) ? static_cast<unsigned short>(number) : DefaultPort;
    CString text;
    {
        CSingleLock lock(&m_numbersLock, TRUE);
        m_caller = QueryString(kCaller, text) ? CleanNumber(text) : CString();
        m_called = QueryString(kCalled, text) ? CleanNumber(text) : CString();
    }
    m_workingMode = QueryInt(kWorkingMode, number) ? number : 0;
    m_allowRemote = QueryInt(kAllowRemoteManagers, number) ? number != 0 : FALSE;
    m_comPort = QueryString(kComPort, text) ? text : CString();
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
    return WriteString(kApplicationDirectory, folder);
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

void CServerSettings::RestoreNumbers()
{
    CString text;
    CString caller = QueryString(kCaller, text) ? CleanNumber(text) : CString();
    CString called = QueryString(kCalled, text) ? CleanNumber(text) : CString();
    CSingleLock lock(&m_numbersLock, TRUE);
    m_caller = caller;
    m_called = called;
}

CString CServerSettings::GetCaller() const
{
    CSingleLock lock(&m_numbersLock, TRUE);
    return m_caller;
}

CString CServerSettings::GetCalled() const
{
    CSingleLock lock(&m_numbersLock, TRUE);
    return m_called;
}

CString CServerSettings::CleanNumber(LPCTSTR text, int maxLength)
{
    CString clean;
    for (const char* p = text; p && *p && clean.GetLength() < maxLength; ++p)
        if (*p >= '0' && *p <= '9')
            clean += *p;
    return clean;
}

CServerSettings& GetServerSettings()
{
    static CServerSettings settings;
    return settings;
}
