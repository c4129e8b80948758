/*
 * Keeps one connection to the server on two worker threads and lets callers use it through
 * blocking calls. Open starts the incoming thread first, because the socket thread is given it as
 * its sink, and then has the socket thread connect. Sending posts a CLinkRequest to the socket
 * thread and waits at most WaitMs for its result. A thread id of (DWORD)-1 means that the thread
 * is not there, and the remembered host and port let Open reuse a standing connection. When
 * connecting fails, ConnectOrStartServer starts the server program and tries again for a limited
 * time.
 */
#include "Comm.h"
#include "IncMsgProcessor.h"
#include "LinkFrame.h"
#include "ServerStarter.h"
#include "SocketThread.h"
#include <winsock2.h>

IMPLEMENT_DYNAMIC(CComm, CObject)

namespace {
const char kSection[] = "Brenlo";
const char kServerKey[] = "Server";
const char kPortKey[] = "Port";
const char kDefaultServer[] = "localhost";
const int kDefaultPort = 3100;
// Limits the repeated attempts after a program start; it is checked only between attempts, so one
// long Open can overrun it.
const DWORD kStartWaitMs = 5000;
const DWORD kStartRetryMs = 50;

// Shared by all CComm objects and handed to the starter on each start, so a changed key counts
// from the next start on.
CString g_serverSettingsKey = "Software\\Norvane\\Ortavi K470 (tm) Communication Server\\Settings";

CWinApp* App() { return AfxGetApp(); }
}  // namespace

// ---------------------------------------------------------------------------
// Settings

CComm::CSettings::CSettings() {
    // Writes the defaults into the profile when an entry is missing, empty or 0, so that they can
    // be found and edited there. Without an application object there is no profile, and the
    // getters fall back to the defaults.
    if (App() == NULL)
        return;
    if (App()->GetProfileString(kSection, kServerKey, "").IsEmpty())
        App()->WriteProfileString(kSection, kServerKey, kDefaultServer);
    if (App()->GetProfileInt(kSection, kPortKey, 0) == 0)
        App()->WriteProfileInt(kSection, kPortKey, kDefaultPort);
}

CString CComm::CSettings::GetServer() const {
    CString server = App() != NULL ? App()->GetProfileString(kSection, kServerKey, kDefaultServer) : CString();
    return server.IsEmpty() ? CString(kDefaultServer) : server;
}

int CComm::CSettings::GetPort() const {
    int port = App() != NULL ? (int)App()->GetProfileInt(kSection, kPortKey, kDefaultPort) : 0;
    return port == 0 ? kDefaultPort : port;
}

void CComm::CSettings::SetServer(const CString& server) {
    if (App() != NULL)
        App()->WriteProfileString(kSection, kServerKey, server);
}

void CComm::CSettings::SetPort(int port) {
    if (App() != NULL)
        App()->WriteProfileInt(kSection, kPortKey, port);
}

// ---------------------------------------------------------------------------

CComm::CComm()
    : m_pIncoming(NULL), m_nSocketThreadId((DWORD)-1), m_nIncomingThreadId((DWORD)-1), m_nPort(0), m_nClosedByServer(0),
      m_nConnectionSerial(0), m_nLastSerial(0), m_lastStartFailure(StartNotTried) {}

CComm::~CComm() { Close(); }

CString CComm::GetServerSettingsKey() { return g_serverSettingsKey; }
void CComm::SetServerSettingsKey(const CString& key) { g_serverSettingsKey = key; }

void CComm::ResetAddress() {
    m_strHost.Empty();
    m_nPort = 0;
}

// The thread is created suspended so that targets, serial and start event are in place before it
// runs. The members are set only after it has confirmed its start.
bool CComm::StartIncomingThread(CBrenloMsgInterface* pInterface) {
    CIncMsgProcessor* thread =
        static_cast<CIncMsgProcessor*>(AfxBeginThread(RUNTIME_CLASS(CIncMsgProcessor), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (thread == NULL)
        return false;
    HANDLE started = ::CreateEvent(NULL, TRUE, FALSE, NULL);
    // The serial tells connections apart: Open compares it with the one in m_nClosedByServer, so a
    // late notice about an earlier connection does no harm.
    LONG serial = ++m_nLastSerial;
    if (serial <= 0)  // 0 means no connection; wrap around to 1
        serial = m_nLastSerial = 1;
    thread->SetTargets(pInterface, this);
    thread->SetConnectionSerial(serial);
    thread->SetStartEvent(started);
    // Taken before the thread runs, because an MFC thread object by default deletes itself when
    // its thread ends.
    DWORD id = thread->m_nThreadID;
    bool ok = thread->ResumeThread() != (DWORD)-1 && ::WaitForSingleObject(started, WaitMs) == WAIT_OBJECT_0;
    ::CloseHandle(started);
    if (ok) {
        m_pIncoming = thread;
        m_nIncomingThreadId = id;
        m_nConnectionSerial = serial;
    }
    return ok;
}

// Succeeds only when the thread runs and has also reported a connection. m_pIncoming must be set
// before the call.
bool CComm::StartSocketThread(const CString& host, int port) {
    CSocketThread* thread =
        static_cast<CSocketThread*>(AfxBeginThread(RUNTIME_CLASS(CSocketThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (thread == NULL)
        return false;
    HANDLE started = ::CreateEvent(NULL, TRUE, FALSE, NULL);
    thread->SetStartEvent(started);
    thread->SetNextSink(m_pIncoming);
    DWORD id = thread->m_nThreadID;
    bool ok = thread->ResumeThread() != (DWORD)-1 && ::WaitForSingleObject(started, WaitMs) == WAIT_OBJECT_0;
    ::CloseHandle(started);
    if (!ok)
        return false;
    // Stored before connecting, so that Close in Open can end this thread if the connection fails.
    m_nSocketThreadId = id;

    CSocketThread::CONNECT_TARGET target = {};
    lstrcpynA(target.host, host, sizeof target.host);
    target.port = (UINT)port;
    CLinkRequest* request = CLinkRequest::Create(&target, sizeof target, 0);
    // After a successful post the caller gives up only its own share of the request. If the post
    // fails, no thread takes the other share, so both are released here.
    if (!::PostThreadMessage(id, WM_SOCKET_CONNECT, 0, reinterpret_cast<LPARAM>(request))) {
        request->Release();
        request->Release();
        return false;
    }
    // A timeout, a zero and a negative result all count as not connected.
    ok = request->Wait(WaitMs) && request->GetResult() > 0;
    request->Release();
    return ok;
}

bool CComm::Open(const CString& host, int port, CBrenloMsgInterface* pInterface) {
    // Fetches and clears the notice in one step, so a notice arriving meanwhile is not lost. If it
    // names the current connection, the address is forgotten and the shortcut below cannot match.
    LONG closed = ::InterlockedExchange(&m_nClosedByServer, 0);
    if (closed != 0 && closed == m_nConnectionSerial)
        ResetAddress();
    // The standing connection keeps the interface it was opened with; pInterface is not used here.
    if (!m_strHost.IsEmpty() && host == m_strHost && port == m_nPort)
        return true;
    if (!Close())
        return false;
    if (m_nIncomingThreadId == (DWORD)-1 && !StartIncomingThread(pInterface)) {
        ResetAddress();
        m_nSocketThreadId = m_nIncomingThreadId = (DWORD)-1;
        return false;
    }
    if (m_nSocketThreadId == (DWORD)-1 && !StartSocketThread(host, port)) {
        // Ends the incoming thread, which already runs, and the socket thread if it got as far as
        // storing its id.
        Close();
        ResetAddress();
        m_nSocketThreadId = m_nIncomingThreadId = (DWORD)-1;
        return false;
    }
    m_strHost = host;
    m_nPort = port;
    return true;
}

// The event travels in the LPARAM of WM_QUIT, and the ending thread signals it. It must not be
// called on the thread to be ended, which would wait for itself until the timeout.
bool CComm::QuitThread(DWORD nThreadId) {
    HANDLE ended = ::CreateEvent(NULL, TRUE, FALSE, NULL);
    bool ok = ::PostThreadMessage(nThreadId, WM_QUIT, 0, reinterpret_cast<LPARAM>(ended)) &&
              ::WaitForSingleObject(ended, WaitMs) == WAIT_OBJECT_0;
    // A thread that did not confirm may still signal the event: it is left open then.
    if (ok)
        ::CloseHandle(ended);
    return ok;
}

bool CComm::Close() {
    bool ok = true;
    if (m_nSocketThreadId != (DWORD)-1) {
        // The socket thread goes first because it delivers to the incoming one. The call stands
        // left of && so that a failure never skips ending the second thread.
        ok = QuitThread(m_nSocketThreadId) && ok;
        m_nSocketThreadId = (DWORD)-1;
    }
    if (m_nIncomingThreadId != (DWORD)-1) {
        ok = QuitThread(m_nIncomingThreadId) && ok;
        m_nIncomingThreadId = (DWORD)-1;
        m_pIncoming = NULL;
        // With serial 0 no later notice of a closed connection can match.
        m_nConnectionSerial = 0;
    }
    if (ok)
        ResetAddress();
    return ok;
}

bool CComm::Connect(CBrenloMsgInterface* pInterface) {
    return ConnectOrStartServer(m_settings.GetServer(), m_settings.GetPort(), pInterface);
}

bool CComm::StartServerProgram(const CString& host) {
    return CServerStarter(g_serverSettingsKey).Start(host, m_lastStartFailure);
}

// Tries a plain connection first and starts the program only if that fails. StartNotTried
// therefore remains when the host is empty or the first attempt succeeds.
bool CComm::ConnectOrStartServer(const CString& host, int port, CBrenloMsgInterface* pInterface) {
    m_lastStartFailure = StartNotTried;
    if (host.IsEmpty())
        return false;
    if (Open(host, port, pInterface))
        return true;
    if (!StartServerProgram(host))
        return false;
    DWORD start = ::GetTickCount();
    bool connected = Open(host, port, pInterface);
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms.
    while (!connected && ::GetTickCount() - start < kStartWaitMs) {
        ::Sleep(kStartRetryMs);
        connected = Open(host, port, pInterface);
    }
    m_lastStartFailure = connected ? StartedAndConnected : StartedButSilent;
    return connected;
}

bool CComm::Send(const void* pData, int nLength, ESendMode mode) {
    if (m_nSocketThreadId == (DWORD)-1 || nLength < 0)
        return false;
    CLinkRequest* request = CLinkRequest::Create(pData, (DWORD)nLength, 1);
    // The mode sits in bits 30 and 31, clear of the low word that SendAndWait needs for its
    // request id.
    if (!::PostThreadMessage(m_nSocketThreadId, WM_SOCKET_SEND, (WPARAM)mode << 30, reinterpret_cast<LPARAM>(request))) {
        request->Release();
        request->Release();
        return false;
    }
    bool ok = request->Wait(WaitMs) && request->GetResult() != 0;
    request->Release();
    return ok;
}

// ppData and pLength carry the message in and the reply out; on failure both stay unchanged.
// Success overwrites the pointer, so the caller must keep its own to the outgoing block.
bool CComm::SendAndWait(WORD nRequestId, BYTE** ppData, int* pLength, ESendMode mode) {
    if (m_nSocketThreadId == (DWORD)-1 || ppData == NULL || pLength == NULL || *pLength < 0)
        return false;
    CLinkRequest* request = CLinkRequest::Create(*ppData, (DWORD)*pLength, 1);
    // Mode 1 with request id 5 gives 0x40000005.
    WPARAM command = ((WPARAM)mode << 30) | nRequestId;
    if (!::PostThreadMessage(m_nSocketThreadId, WM_SOCKET_SEND_AND_WAIT, command, reinterpret_cast<LPARAM>(request))) {
        request->Release();
        request->Release();
        return false;
    }
    bool ok = request->Wait(WaitMs) && request->GetResult() != 0;
    if (ok) {
        DWORD length = 0;
        BYTE* reply = request->TakeReply(&length);
        // A request that succeeded but brought no reply block counts as failed.
        ok = reply != NULL;
        if (ok) {
            *ppData = reply;
            *pLength = (int)length;
        }
    }
    request->Release();
    return ok;
}

// The buffer must hold LINK_MAX_CONTROL_PAYLOAD bytes whatever length is sent later, since all of
// it is cleared.
void CComm::MakeControlMessage(BYTE* pOut50, BYTE group, BYTE code) {
    memset(pOut50, 0, LINK_MAX_CONTROL_PAYLOAD);
    pOut50[0] = group;
    pOut50[1] = code;
}

// The two numbers lie at fixed places, 2 and 2 + n. Each is cut to n - 1 characters plus its
// closing 0, and a null pointer leaves its field zeroed.
void CComm::MakeCallMessage(BYTE* pOut50, const char* pszOwnNumber, const char* pszSecondNumber) {
    MakeControlMessage(pOut50, GroupCall, LinkControl::CALL_WAIT_REQ);
    const int n = LinkControl::CALL_NUMBER_SIZE;
    if (pszOwnNumber != NULL)
        lstrcpynA(reinterpret_cast<char*>(pOut50 + 2), pszOwnNumber, n);
    if (pszSecondNumber != NULL)
        lstrcpynA(reinterpret_cast<char*>(pOut50 + 2 + n), pszSecondNumber, n);
}

bool CComm::SendOpenChannel() {
    BYTE message[LINK_MAX_CONTROL_PAYLOAD];
    MakeControlMessage(message, GroupChannel, LinkControl::OPEN_CHANNEL);
    message[2] = 1;  // the two values the server hands on with the channel request
    message[4] = 2;
    // Length 6 includes bytes 3 and 5, which are 0 from the clearing.
    return Send(message, 6, Control);
}

bool CComm::SendCloseChannel() {
    BYTE message[LINK_MAX_CONTROL_PAYLOAD];
    MakeControlMessage(message, GroupChannel, LinkControl::CLOSE_CHANNEL);
    return Send(message, 2, Control);
}

bool CComm::SendCallWait(const char* pszOwnNumber) {
    BYTE message[LINK_MAX_CONTROL_PAYLOAD];
    MakeCallMessage(message, pszOwnNumber, "");
    // Sent at full length because the number fields have fixed places, however short the numbers
    // are.
    return Send(message, LINK_MAX_CONTROL_PAYLOAD, Control);
}

bool CComm::SendCallRelease() {
    BYTE message[LINK_MAX_CONTROL_PAYLOAD];
    MakeControlMessage(message, GroupCall, LinkControl::CALL_RELEASE_REQ);
    return Send(message, 2, Control);
}

bool CComm::SendPortQuery(BYTE slot) {
    BYTE message[LINK_MAX_CONTROL_PAYLOAD];
    MakeControlMessage(message, GroupPort, LinkControl::PORT_QUERY);
    message[2] = slot;
    return Send(message, 3, Control);
}
