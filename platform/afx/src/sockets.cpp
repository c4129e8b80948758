// Sockets: each thread keeps its own socket maps and a hidden window that
// receives the WSAAsyncSelect notifications of the sockets it made.
#include "afx/sockets.h"
#include "window_internal.h"
#include <deque>
#include <map>

// Wraps Winsock handles in objects whose events arrive as window messages, and lets CSocket calls
// wait for their result while the thread's messages keep running. A notification goes from the
// hidden window into a queue, from which ProcessAuxQueue passes it through DoCallBack to the
// handler of the socket found in the map. When a CSocket call would block, PumpMessages reads
// messages itself until the wanted event, a timer tick or a cancel, and leaves other notifications
// queued meanwhile. This state belongs to one thread, so a socket is found only on the thread that
// attached it. A closed handle sits in the dead map until WM_SOCKET_DEAD is processed or its value
// is attached again.
struct _AFX_SOCK_THREAD_STATE {
    BOOL m_bStarted = FALSE;        // WSAStartup was called on this thread
    HWND m_hSocketWindow = NULL;
    // Not an owning pointer: the window object deletes itself in PostNcDestroy.
    CWnd* m_pSocketWnd = NULL;
    std::map<SOCKET, CAsyncSocket*> m_mapSocketHandle;
    std::map<SOCKET, CAsyncSocket*> m_mapDeadSockets;  // closed; late notifications are ignored
    std::deque<MSG> m_listSocketNotifications;          // held back during blocking calls
    // A count and not a flag, because a handler run from one waiting call can start a waiting call
    // on another socket.
    int m_nBlockingDepth = 0;
};

namespace {

// Makes the state on first use, so callers need no NULL check. After SocketTermThread a further
// call would build a fresh, empty state.
_AFX_SOCK_THREAD_STATE* SockState()
{
    _AFX_THREAD_STATE* pThreadState = AfxGetThreadState();
    if (pThreadState->m_pSockState == NULL)
        pThreadState->m_pSockState = new _AFX_SOCK_THREAD_STATE;
    return pThreadState->m_pSockState;
}

// The hidden window of a thread's sockets.
class CSocketWnd : public CWnd {
protected:
    // Queues even when nothing is waiting, so that older entries run first. While a call waits, a
    // handler's own message loop can still dispatch to this window; the depth test then keeps
    // socket callbacks from running inside the wait.
    afx_msg LRESULT OnSocketNotify(WPARAM wParam, LPARAM lParam)
    {
        CSocket::AuxQueueAdd(WM_SOCKET_NOTIFY, wParam, lParam);
        if (SockState()->m_nBlockingDepth == 0)
            CSocket::ProcessAuxQueue();
        return 0;
    }
    // Takes the same queue as the notifications. The handle thus leaves the dead map only after
    // the notifications queued before this message have been looked up and dropped.
    afx_msg LRESULT OnSocketDead(WPARAM wParam, LPARAM lParam)
    {
        CSocket::AuxQueueAdd(WM_SOCKET_DEAD, wParam, lParam);
        if (SockState()->m_nBlockingDepth == 0)
            CSocket::ProcessAuxQueue();
        return 0;
    }
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSocketWnd, CWnd)
    ON_MESSAGE(WM_SOCKET_NOTIFY, OnSocketNotify)
    ON_MESSAGE(WM_SOCKET_DEAD, OnSocketDead)
END_MESSAGE_MAP()

HWND SocketWindow()
{
    // The window is made on first need and then reused. If creation fails, the handle stays NULL
    // and the next call tries again.
    _AFX_SOCK_THREAD_STATE* pState = SockState();
    if (pState->m_hSocketWindow == NULL) {
        CSocketWnd* pWnd = new CSocketWnd;
        if (pWnd->CreateEx(0, AfxRegisterWndClass(0), "Socket Notification Sink", WS_OVERLAPPED, 0, 0, 0, 0, NULL,
                           NULL)) {
            pState->m_pSocketWnd = pWnd;
            pState->m_hSocketWindow = pWnd->m_hWnd;
        } else {
            delete pWnd;
        }
    }
    return pState->m_hSocketWindow;
}

// Runs when a thread ends or through AfxSocketTerm. A second call finds no state and returns, so
// WSACleanup runs once for the one counted WSAStartup.
void SocketTermThread()
{
    _AFX_THREAD_STATE* pThreadState = AfxGetThreadState();
    _AFX_SOCK_THREAD_STATE* pState = pThreadState->m_pSockState;
    if (pState == NULL)
        return;
    pThreadState->m_pSockState = NULL;
    // The window goes before the state is freed; destroying it also deletes its CSocketWnd through
    // PostNcDestroy.
    if (pState->m_hSocketWindow != NULL && ::IsWindow(pState->m_hSocketWindow))
        ::DestroyWindow(pState->m_hSocketWindow);
    if (pState->m_bStarted)
        ::WSACleanup();
    delete pState;
}

// The constructor of the global object registers the cleanup during static initialisation, before
// any thread's sockets need it.
struct CSocketTermSetup {
    CSocketTermSetup() { AfxRegisterThreadTerm(SocketTermThread); }
} g_socketTermSetup;

// Builds an IPv4 address in network byte order. NULL stands for any local interface, dotted text
// is converted directly, and other text is looked up as a host name only if bResolve is set:
// Connect asks for that, Bind does not. Port 80 (0x0050) is stored as the bytes 00 50.
BOOL FillAddress(SOCKADDR_IN& sockAddr, LPCTSTR lpszAddress, UINT nPort, BOOL bResolve)
{
    memset(&sockAddr, 0, sizeof sockAddr);
    sockAddr.sin_family = AF_INET;
    sockAddr.sin_port = htons((u_short)nPort);
    if (lpszAddress == NULL) {
        sockAddr.sin_addr.s_addr = htonl(INADDR_ANY);
        return TRUE;
    }
    sockAddr.sin_addr.s_addr = inet_addr(lpszAddress);
    if (sockAddr.sin_addr.s_addr != INADDR_NONE)
        return TRUE;
    if (bResolve) {
        // This lookup blocks the thread without pumping messages, unlike the waits in
        // PumpMessages.
        hostent* pHost = gethostbyname(lpszAddress);
        if (pHost != NULL) {
            sockAddr.sin_addr.s_addr = reinterpret_cast<in_addr*>(pHost->h_addr)->s_addr;
            return TRUE;
        }
    }
    ::WSASetLastError(WSAEINVAL);
    return FALSE;
}

}  // namespace

// WSAStartup runs once per thread state. Later calls succeed without it and fill in only the two
// version fields, leaving the rest of the structure zero.
BOOL AfxSocketInit(WSADATA* lpwsaData)
{
    _AFX_SOCK_THREAD_STATE* pState = SockState();
    WSADATA wsaData;
    if (!pState->m_bStarted) {
        if (::WSAStartup(MAKEWORD(1, 1), &wsaData) != 0)
            return FALSE;
        pState->m_bStarted = TRUE;
    } else {
        ZeroMemory(&wsaData, sizeof wsaData);
        wsaData.wVersion = MAKEWORD(1, 1);
        wsaData.wHighVersion = MAKEWORD(2, 2);
    }
    if (lpwsaData != NULL)
        *lpwsaData = wsaData;
    return TRUE;
}

void AfxSocketTerm() { SocketTermThread(); }

// ---------------------------------------------------------------------------
// CAsyncSocket

IMPLEMENT_DYNAMIC(CAsyncSocket, CObject)

CAsyncSocket::CAsyncSocket() : m_hSocket(INVALID_SOCKET) {}

// The base Close is named outright. For a CSocket, its own destructor has already closed the
// handle, so this test finds INVALID_SOCKET.
CAsyncSocket::~CAsyncSocket()
{
    if (m_hSocket != INVALID_SOCKET)
        CAsyncSocket::Close();
}

// Returns NULL for a handle this thread does not know. A pointer from the dead map may belong to
// an object already destroyed, so it serves only as a sign that the handle is dead; DoCallBack
// just compares it with NULL.
CAsyncSocket* PASCAL CAsyncSocket::LookupHandle(SOCKET hSocket, BOOL bDead)
{
    _AFX_SOCK_THREAD_STATE* pState = SockState();
    std::map<SOCKET, CAsyncSocket*>& map = bDead ? pState->m_mapDeadSockets : pState->m_mapSocketHandle;
    auto found = map.find(hSocket);
    return found != map.end() ? found->second : NULL;
}

CAsyncSocket* PASCAL CAsyncSocket::FromHandle(SOCKET hSocket) { return LookupHandle(hSocket, FALSE); }

void PASCAL CAsyncSocket::AttachHandle(SOCKET hSocket, CAsyncSocket* pSocket, BOOL bDead)
{
    _AFX_SOCK_THREAD_STATE* pState = SockState();
    if (bDead) {
        pState->m_mapDeadSockets[hSocket] = pSocket;
        return;
    }
    SocketWindow();  // notifications need somewhere to go
    // Without this, DoCallBack would take the new socket for the closed one and drop its
    // notifications.
    pState->m_mapDeadSockets.erase(hSocket);  // a handle value that Winsock gave out again
    pState->m_mapSocketHandle[hSocket] = pSocket;
}

// Erasing a handle that is not in the map does nothing, so a late WM_SOCKET_DEAD for a value
// already attached again leaves the live map alone.
void PASCAL CAsyncSocket::DetachHandle(SOCKET hSocket, BOOL bDead)
{
    _AFX_SOCK_THREAD_STATE* pState = SockState();
    (bDead ? pState->m_mapDeadSockets : pState->m_mapSocketHandle).erase(hSocket);
}

void PASCAL CAsyncSocket::KillSocket(SOCKET hSocket, CAsyncSocket* pSocket)
{
    // Notifications already queued for the handle must not reach a socket that
    // is gone: the handle stays in the dead map until WM_SOCKET_DEAD comes through.
    DetachHandle(hSocket, FALSE);
    _AFX_SOCK_THREAD_STATE* pState = SockState();
    // Without a window no notification can be queued, so the handle needs no dead entry.
    if (pState->m_hSocketWindow != NULL) {
        ::PostMessageA(pState->m_hSocketWindow, WM_SOCKET_DEAD, (WPARAM)hSocket, 0);
        AttachHandle(hSocket, pSocket, TRUE);
    }
}

// Finds the socket by handle at the moment of delivery, not when the message was posted, since it
// may have been closed in between. Nothing here touches pSocket after its handler returns, so a
// handler may delete the object.
void PASCAL CAsyncSocket::DoCallBack(WPARAM wParam, LPARAM lParam)
{
    // The empty message that PumpMessages posts after a wait; it exists only to get the queue
    // processed.
    if (wParam == 0 && lParam == 0)
        return;
    SOCKET hSocket = (SOCKET)wParam;
    if (LookupHandle(hSocket, TRUE) != NULL)
        return;  // closed meanwhile
    CAsyncSocket* pSocket = LookupHandle(hSocket, FALSE);
    if (pSocket == NULL)
        return;

    int nErrorCode = WSAGETSELECTERROR(lParam);
    switch (WSAGETSELECTEVENT(lParam)) {
    case FD_READ: {
        // Only when data is still there: an earlier Receive may have taken it.
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(pSocket->m_hSocket, &fds);
        // A zero timeout makes select a poll that returns at once.
        timeval timeout = {0, 0};
        int nReady = select(0, &fds, NULL, NULL, &timeout);
        if (nReady == SOCKET_ERROR)
            nErrorCode = ::WSAGetLastError();
        // A count of 1 means this socket is readable. An error is reported even with nothing to
        // read, whether it came with the notification or from select.
        if (nReady == 1 || nErrorCode != 0)
            pSocket->OnReceive(nErrorCode);
        break;
    }
    case FD_WRITE:
        pSocket->OnSend(nErrorCode);
        break;
    case FD_OOB:
        pSocket->OnOutOfBandData(nErrorCode);
        break;
    case FD_ACCEPT:
        pSocket->OnAccept(nErrorCode);
        break;
    case FD_CONNECT:
        pSocket->OnConnect(nErrorCode);
        break;
    case FD_CLOSE:
        pSocket->OnClose(nErrorCode);
        break;
    }
}

int PASCAL CAsyncSocket::GetLastError() { return ::WSAGetLastError(); }

// The handle is entered in the map before events are requested, so the first notification already
// finds its object.
BOOL CAsyncSocket::Socket(int nSocketType, long lEvent, int nProtocolType, int nAddressFormat)
{
    m_hSocket = socket(nAddressFormat, nSocketType, nProtocolType);
    if (m_hSocket == INVALID_SOCKET)
        return FALSE;
    AttachHandle(m_hSocket, this, FALSE);
    return AsyncSelect(lEvent);
}

BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long lEvent, LPCTSTR lpszSocketAddress)
{
    if (!Socket(nSocketType, lEvent))
        return FALSE;
    if (Bind(nSocketPort, lpszSocketAddress))
        return TRUE;
    // Saved because the calls inside Close may overwrite the error of the failed Bind, which is
    // the one the caller should see.
    int nError = GetLastError();
    Close();
    ::WSASetLastError(nError);
    return FALSE;
}

// Takes over an existing handle. WSAAsyncSelect also switches it to non-blocking mode, so later
// calls can fail with WSAEWOULDBLOCK.
BOOL CAsyncSocket::Attach(SOCKET hSocket, long lEvent)
{
    if (hSocket == INVALID_SOCKET)
        return FALSE;
    m_hSocket = hSocket;
    AttachHandle(hSocket, this, FALSE);
    return AsyncSelect(lEvent);
}

// Gives the open handle to the caller, who must close it. Notifications are turned off first, and
// those already posted are dropped through the dead map. If turning them off fails, the object
// keeps its handle and INVALID_SOCKET is returned.
SOCKET CAsyncSocket::Detach()
{
    SOCKET hSocket = m_hSocket;
    if (AsyncSelect(0)) {
        KillSocket(hSocket, this);
        m_hSocket = INVALID_SOCKET;
        return hSocket;
    }
    return INVALID_SOCKET;
}

// Each call replaces the socket's earlier event selection; zero turns notifications off, as Detach
// relies on.
BOOL CAsyncSocket::AsyncSelect(long lEvent)
{
    return ::WSAAsyncSelect(m_hSocket, SocketWindow(), WM_SOCKET_NOTIFY, lEvent) != SOCKET_ERROR;
}

BOOL CAsyncSocket::GetPeerName(SOCKADDR* lpSockAddr, int* lpSockAddrLen)
{
    return getpeername(m_hSocket, lpSockAddr, lpSockAddrLen) != SOCKET_ERROR;
}

BOOL CAsyncSocket::GetPeerName(CString& rPeerAddress, UINT& rPeerPort)
{
    SOCKADDR_IN sockAddr;
    // Goes in as the buffer's size and comes back as the length of the address written.
    int nLen = sizeof sockAddr;
    if (!GetPeerName(reinterpret_cast<SOCKADDR*>(&sockAddr), &nLen))
        return FALSE;
    rPeerPort = ntohs(sockAddr.sin_port);
    rPeerAddress = inet_ntoa(sockAddr.sin_addr);
    return TRUE;
}

BOOL CAsyncSocket::GetSockName(SOCKADDR* lpSockAddr, int* lpSockAddrLen)
{
    return getsockname(m_hSocket, lpSockAddr, lpSockAddrLen) != SOCKET_ERROR;
}

BOOL CAsyncSocket::GetSockName(CString& rSocketAddress, UINT& rSocketPort)
{
    SOCKADDR_IN sockAddr;
    int nLen = sizeof sockAddr;
    if (!GetSockName(reinterpret_cast<SOCKADDR*>(&sockAddr), &nLen))
        return FALSE;
    rSocketPort = ntohs(sockAddr.sin_port);
    rSocketAddress = inet_ntoa(sockAddr.sin_addr);
    return TRUE;
}

BOOL CAsyncSocket::SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel)
{
    return setsockopt(m_hSocket, nLevel, nOptionName, static_cast<const char*>(lpOptionValue), nOptionLen) !=
           SOCKET_ERROR;
}

BOOL CAsyncSocket::GetSockOpt(int nOptionName, void* lpOptionValue, int* lpOptionLen, int nLevel)
{
    return getsockopt(m_hSocket, nLevel, nOptionName, static_cast<char*>(lpOptionValue), lpOptionLen) != SOCKET_ERROR;
}

// The object passed in receives the new handle and is entered in the current thread's map. The
// inherited selection also names the listener's window, so accept on the thread that owns the
// listener.
BOOL CAsyncSocket::Accept(CAsyncSocket& rConnectedSocket, SOCKADDR* lpSockAddr, int* lpSockAddrLen)
{
    SOCKET hTemp = accept(m_hSocket, lpSockAddr, lpSockAddrLen);
    if (hTemp == INVALID_SOCKET) {
        rConnectedSocket.m_hSocket = INVALID_SOCKET;
        return FALSE;
    }
    // The new socket inherits the listener's event selection.
    rConnectedSocket.m_hSocket = hTemp;
    AttachHandle(hTemp, &rConnectedSocket, FALSE);
    return TRUE;
}

BOOL CAsyncSocket::Bind(UINT nSocketPort, LPCTSTR lpszSocketAddress)
{
    SOCKADDR_IN sockAddr;
    if (!FillAddress(sockAddr, lpszSocketAddress, nSocketPort, FALSE))
        return FALSE;
    return Bind(reinterpret_cast<SOCKADDR*>(&sockAddr), sizeof sockAddr);
}

BOOL CAsyncSocket::Bind(const SOCKADDR* lpSockAddr, int nSockAddrLen)
{
    return bind(m_hSocket, lpSockAddr, nSockAddrLen) != SOCKET_ERROR;
}

// Calling it again is harmless, because the member is cleared before the handle is released.
// Turning off the selection stops new messages only; KillSocket deals with those already posted.
void CAsyncSocket::Close()
{
    if (m_hSocket == INVALID_SOCKET)
        return;
    SOCKET hSocket = m_hSocket;
    m_hSocket = INVALID_SOCKET;
    _AFX_SOCK_THREAD_STATE* pState = SockState();
    if (pState->m_hSocketWindow != NULL)
        ::WSAAsyncSelect(hSocket, pState->m_hSocketWindow, 0, 0);  // no more notifications
    closesocket(hSocket);
    KillSocket(hSocket, this);
}

BOOL CAsyncSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort)
{
    SOCKADDR_IN sockAddr;
    if (lpszHostAddress == NULL || !FillAddress(sockAddr, lpszHostAddress, nHostPort, TRUE))
        return FALSE;
    return Connect(reinterpret_cast<SOCKADDR*>(&sockAddr), sizeof sockAddr);
}

BOOL CAsyncSocket::Connect(const SOCKADDR* lpSockAddr, int nSockAddrLen) { return ConnectHelper(lpSockAddr, nSockAddrLen); }

// On a non-blocking socket connect normally fails with WSAEWOULDBLOCK, and the outcome arrives
// later in OnConnect. CSocket has its own version that waits for it.
BOOL CAsyncSocket::ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen)
{
    return connect(m_hSocket, lpSockAddr, nSockAddrLen) != SOCKET_ERROR;
}

BOOL CAsyncSocket::IOCtl(long lCommand, DWORD* lpArgument)
{
    return ioctlsocket(m_hSocket, lCommand, reinterpret_cast<u_long*>(lpArgument)) != SOCKET_ERROR;
}

BOOL CAsyncSocket::Listen(int nConnectionBacklog) { return listen(m_hSocket, nConnectionBacklog) != SOCKET_ERROR; }

// Returns the bytes read, 0 once the peer has closed its side in order, or SOCKET_ERROR, which
// includes WSAEWOULDBLOCK when no data is there yet.
int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    return recv(m_hSocket, static_cast<char*>(lpBuf), nBufLen, nFlags);
}

// May accept fewer bytes than offered; CSocket::Send loops for this reason.
int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    return send(m_hSocket, static_cast<const char*>(lpBuf), nBufLen, nFlags);
}

BOOL CAsyncSocket::ShutDown(int nHow) { return shutdown(m_hSocket, nHow) != SOCKET_ERROR; }

// The handlers do nothing here; a derived class overrides those for the events it selected.
void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnOutOfBandData(int) {}
void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}

// ---------------------------------------------------------------------------
// CSocket

IMPLEMENT_DYNAMIC(CSocket, CAsyncSocket)

CSocket::CSocket() : m_nTimeOut(2000), m_pbBlocking(NULL), m_nConnectError(-1) {}

// Closes through CSocket so that a waiting call is cancelled before the object goes away.
CSocket::~CSocket()
{
    if (m_hSocket != INVALID_SOCKET)
        CSocket::Close();
}

// The cast is unchecked, so the handle must belong to a CSocket and not to a plain CAsyncSocket.
CSocket* PASCAL CSocket::FromHandle(SOCKET hSocket) { return static_cast<CSocket*>(CAsyncSocket::FromHandle(hSocket)); }

BOOL CSocket::Create(UINT nSocketPort, int nSocketType, LPCTSTR lpszSocketAddress)
{
    return CAsyncSocket::Create(nSocketPort, nSocketType, AFX_SOCKET_EVENTS, lpszSocketAddress);
}

BOOL CSocket::Create(UINT nSocketPort, int nSocketType, long lEvent, LPCTSTR lpszSocketAddress)
{
    return CAsyncSocket::Create(nSocketPort, nSocketType, lEvent, lpszSocketAddress);
}

BOOL CSocket::Attach(SOCKET hSocket) { return CAsyncSocket::Attach(hSocket, AFX_SOCKET_EVENTS); }

// m_pbBlocking points to a local variable of the running PumpMessages, and is NULL when no call
// waits. Clearing that local ends the loop without PumpMessages having to read this object again.
void CSocket::CancelBlockingCall()
{
    if (m_pbBlocking != NULL) {
        *m_pbBlocking = FALSE;
        m_pbBlocking = NULL;
    }
}

void CSocket::Close()
{
    if (m_hSocket == INVALID_SOCKET)
        return;
    CancelBlockingCall();
    CAsyncSocket::Close();
}

// Tries, waits and tries again. A second waiting call on the same socket is refused with
// WSAEINPROGRESS, as there is just one m_pbBlocking to record it. Errors other than WSAEWOULDBLOCK
// end the call at once.
BOOL CSocket::Accept(CAsyncSocket& rConnectedSocket, SOCKADDR* lpSockAddr, int* lpSockAddrLen)
{
    if (m_pbBlocking != NULL) {
        ::WSASetLastError(WSAEINPROGRESS);
        return FALSE;
    }
    while (!CAsyncSocket::Accept(rConnectedSocket, lpSockAddr, lpSockAddrLen)) {
        if (GetLastError() != WSAEWOULDBLOCK || !PumpMessages(FD_ACCEPT))
            return FALSE;
    }
    return TRUE;
}

int CSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    if (m_pbBlocking != NULL) {
        ::WSASetLastError(WSAEINPROGRESS);
        return SOCKET_ERROR;
    }
    int nResult;
    // A return from PumpMessages does not promise data, since the timer ends a wait too; the
    // repeated read decides. A result of 0, the closed connection, leaves the loop as success.
    while ((nResult = CAsyncSocket::Receive(lpBuf, nBufLen, nFlags)) == SOCKET_ERROR) {
        if (GetLastError() != WSAEWOULDBLOCK || !PumpMessages(FD_READ))
            return SOCKET_ERROR;
    }
    return nResult;
}

// Returns only when the whole buffer is handed over or an error occurs. If 10000 bytes go out as
// 4096, 4096 and 1808, nLeft falls to 5904, 1808 and 0. After SOCKET_ERROR some of the data may
// already have been sent. An empty buffer returns 0 without calling send.
int CSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    if (m_pbBlocking != NULL) {
        ::WSASetLastError(WSAEINPROGRESS);
        return SOCKET_ERROR;
    }
    const char* pBuf = static_cast<const char*>(lpBuf);
    int nLeft = nBufLen;
    while (nLeft > 0) {
        int nWritten = SendChunk(pBuf, nLeft, nFlags);
        if (nWritten == SOCKET_ERROR)
            return SOCKET_ERROR;
        nLeft -= nWritten;
        pBuf += nWritten;
    }
    return nBufLen;
}

// Waits for room until one send succeeds, perhaps with only part of the buffer; the caller moves
// on by the count returned.
int CSocket::SendChunk(const void* lpBuf, int nBufLen, int nFlags)
{
    int nResult;
    while ((nResult = CAsyncSocket::Send(lpBuf, nBufLen, nFlags)) == SOCKET_ERROR) {
        if (GetLastError() != WSAEWOULDBLOCK || !PumpMessages(FD_WRITE))
            return SOCKET_ERROR;
    }
    return nResult;
}

BOOL CSocket::ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen)
{
    if (m_pbBlocking != NULL) {
        ::WSASetLastError(WSAEINPROGRESS);
        return FALSE;
    }
    // -1 means that no FD_CONNECT has come; StopsWaiting replaces it with 0 or the error code.
    m_nConnectError = -1;
    if (CAsyncSocket::ConnectHelper(lpSockAddr, nSockAddrLen))
        return TRUE;
    if (GetLastError() != WSAEWOULDBLOCK)
        return FALSE;
    // Unlike Receive, this does not repeat the call but looks for the recorded result. A timer
    // tick leaves -1 in place, so the wait goes on.
    while (PumpMessages(FD_CONNECT)) {
        if (m_nConnectError != -1) {
            ::WSASetLastError(m_nConnectError);
            return m_nConnectError == 0;
        }
    }
    return FALSE;
}

// Called during a wait before a message is taken from the queue. PumpMessages ignores the result,
// but checks afterwards whether the override cancelled the call.
BOOL CSocket::OnMessagePending() { return FALSE; }

// Decides whether a socket message ends the wait. The awaited event is consumed here and not
// queued, so its handler is not called for it; events for other sockets or of other kinds are
// queued.
BOOL CSocket::StopsWaiting(const MSG& msg, UINT uStopFlag)
{
    if (msg.message == WM_SOCKET_NOTIFY && (SOCKET)msg.wParam == m_hSocket) {
        int nEvent = WSAGETSELECTEVENT(msg.lParam);
        if (nEvent == FD_CLOSE) {
            // The waiting call sees the closed connection itself; OnClose follows it.
            AuxQueueAdd(msg.message, msg.wParam, msg.lParam);
            return TRUE;
        }
        // Each FD_ code is a single bit, so the mask test matches the awaited event.
        if (nEvent & uStopFlag) {
            if (uStopFlag == FD_CONNECT)
                m_nConnectError = WSAGETSELECTERROR(msg.lParam);
            return TRUE;
        }
    }
    // Empty wake-up messages are dropped, since PumpMessages posts a new one when it ends.
    if (msg.wParam != 0 || msg.lParam != 0)
        AuxQueueAdd(msg.message, msg.wParam, msg.lParam);
    return FALSE;
}

// Runs a message loop until the caller should try again. TRUE means just that: the event came, the
// connection closed, or m_nTimeOut passed, so the timeout is a retry interval and not a limit on
// the whole call. FALSE means cancelled or quitting, with WSAEINTR set.
BOOL CSocket::PumpMessages(UINT uStopFlag)
{
    _AFX_SOCK_THREAD_STATE* pState = SockState();
    HWND hSocketWnd = pState->m_hSocketWindow;
    // Kept on the stack so that the loop can still read it after a dispatched handler has deleted
    // this socket.
    BOOL bBlocking = TRUE;
    m_pbBlocking = &bBlocking;
    pState->m_nBlockingDepth++;
    // The timer makes the call try again now and then, should a notice go astray.
    UINT_PTR nTimerID = ::SetTimer(hSocketWnd, 1, (UINT)m_nTimeOut, NULL);

    while (bBlocking) {
        MSG msg;
        // Socket messages are looked for first, so that a busy window queue does not delay them.
        if (::PeekMessageA(&msg, hSocketWnd, WM_SOCKET_NOTIFY, WM_SOCKET_DEAD, PM_REMOVE)) {
            if (StopsWaiting(msg, uStopFlag))
                break;
            continue;
        }
        if (nTimerID != 0 && ::PeekMessageA(&msg, hSocketWnd, WM_TIMER, WM_TIMER, PM_REMOVE))
            break;
        // Only looks, so OnMessagePending sees the queue with the message still in it and a
        // WM_QUIT is not taken out.
        if (!::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE)) {
            ::WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            bBlocking = FALSE;  // the thread is ending: the call fails, the quit stays queued
            m_pbBlocking = NULL;
            break;
        }
        OnMessagePending();
        // This second look can return a different message from the one seen above, so the tests
        // for socket messages, the timer and WM_QUIT are repeated below.
        if (!bBlocking || !::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            continue;
        if (msg.hwnd == hSocketWnd && msg.message >= WM_SOCKET_NOTIFY && msg.message <= WM_SOCKET_DEAD) {
            if (StopsWaiting(msg, uStopFlag))
                break;
            continue;
        }
        if (msg.hwnd == hSocketWnd && msg.message == WM_TIMER)
            break;
        if (msg.message == WM_QUIT) {
            // Posted again whole: a quit can carry an event in lParam for its sender.
            ::PostThreadMessageA(::GetCurrentThreadId(), WM_QUIT, msg.wParam, msg.lParam);
            bBlocking = FALSE;
            m_pbBlocking = NULL;
            break;
        }
        // Everything else runs as in the thread's own loop, thread messages included.
        CWinThread* pThread = AfxGetThread();
        BOOL bHandled = pThread != NULL ? pThread->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(NULL, &msg);
        if (!bHandled) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }

    if (nTimerID != 0)
        ::KillTimer(hSocketWnd, nTimerID);
    pState->m_nBlockingDepth--;
    // From here on the cancelled path uses locals only, because this object may no longer exist.
    if (!bBlocking) {
        // Cancelled (Close, possibly from a handler that deleted this object).
        ::WSASetLastError(WSAEINTR);
        return FALSE;
    }
    m_pbBlocking = NULL;
    // The notices held back meanwhile are handled once the loop is back.
    ::PostMessageA(hSocketWnd, WM_SOCKET_NOTIFY, 0, 0);
    return TRUE;
}

void PASCAL CSocket::AuxQueueAdd(UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    ZeroMemory(&msg, sizeof msg);
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    SockState()->m_listSocketNotifications.push_back(msg);
}

// Delivers the queued messages in order of arrival and returns how many it took.
int PASCAL CSocket::ProcessAuxQueue()
{
    _AFX_SOCK_THREAD_STATE* pState = SockState();
    int nCount = 0;
    while (!pState->m_listSocketNotifications.empty()) {
        // Copied and removed before the callback, which may add to the queue or, through a waiting
        // call, get back to this function.
        MSG msg = pState->m_listSocketNotifications.front();
        pState->m_listSocketNotifications.pop_front();
        ++nCount;
        if (msg.message == WM_SOCKET_NOTIFY)
            CAsyncSocket::DoCallBack(msg.wParam, msg.lParam);
        else
            CAsyncSocket::DetachHandle((SOCKET)msg.wParam, TRUE);
    }
    return nCount;
}
