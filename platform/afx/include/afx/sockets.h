// Windows Sockets through framework objects. CAsyncSocket reports socket events as
// calls of its On... members on the thread that made the socket (through that
// thread's hidden notification window); CSocket adds blocking calls that keep
// dispatching the thread's messages while they wait.
#pragma once
#include "afx/window.h"
#include "afx/strings.h"

#define AFX_SOCKET_EVENTS (FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE)

struct _AFX_SOCK_THREAD_STATE;

class AFX_API CAsyncSocket : public CObject {
    DECLARE_DYNAMIC(CAsyncSocket)
public:
    CAsyncSocket();
    virtual ~CAsyncSocket();  // closes the socket

    SOCKET m_hSocket;
    operator SOCKET() const { return m_hSocket; }

    // Makes the socket, binds it (port 0: any) and selects the events to report.
    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM, long lEvent = AFX_SOCKET_EVENTS,
                LPCTSTR lpszSocketAddress = NULL);
    BOOL Socket(int nSocketType = SOCK_STREAM, long lEvent = AFX_SOCKET_EVENTS, int nProtocolType = 0,
                int nAddressFormat = PF_INET);
    BOOL Attach(SOCKET hSocket, long lEvent = AFX_SOCKET_EVENTS);
    SOCKET Detach();

    static CAsyncSocket* PASCAL FromHandle(SOCKET hSocket);
    static int PASCAL GetLastError();

    BOOL GetPeerName(CString& rPeerAddress, UINT& rPeerPort);
    BOOL GetPeerName(SOCKADDR* lpSockAddr, int* lpSockAddrLen);
    BOOL GetSockName(CString& rSocketAddress, UINT& rSocketPort);
    BOOL GetSockName(SOCKADDR* lpSockAddr, int* lpSockAddrLen);
    BOOL SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel = SOL_SOCKET);
    BOOL GetSockOpt(int nOptionName, void* lpOptionValue, int* lpOptionLen, int nLevel = SOL_SOCKET);

    virtual BOOL Accept(CAsyncSocket& rConnectedSocket, SOCKADDR* lpSockAddr = NULL, int* lpSockAddrLen = NULL);
    BOOL Bind(UINT nSocketPort, LPCTSTR lpszSocketAddress = NULL);
    BOOL Bind(const SOCKADDR* lpSockAddr, int nSockAddrLen);
    virtual void Close();
    // Resolves host names; a non-blocking connect ends with OnConnect.
    BOOL Connect(LPCTSTR lpszHostAddress, UINT nHostPort);
    BOOL Connect(const SOCKADDR* lpSockAddr, int nSockAddrLen);
    BOOL IOCtl(long lCommand, DWORD* lpArgument);
    BOOL Listen(int nConnectionBacklog = 5);
    virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
    virtual int Send(const void* lpBuf, int nBufLen, int nFlags = 0);
    enum { receives = 0, sends = 1, both = 2 };
    BOOL ShutDown(int nHow = sends);
    BOOL AsyncSelect(long lEvent = AFX_SOCKET_EVENTS);

    virtual void OnReceive(int nErrorCode);
    virtual void OnSend(int nErrorCode);
    virtual void OnOutOfBandData(int nErrorCode);
    virtual void OnAccept(int nErrorCode);
    virtual void OnConnect(int nErrorCode);
    virtual void OnClose(int nErrorCode);

    // The framework's side: the calling thread's socket maps and notifications.
    static void PASCAL DoCallBack(WPARAM wParam, LPARAM lParam);
    static void PASCAL AttachHandle(SOCKET hSocket, CAsyncSocket* pSocket, BOOL bDead = FALSE);
    static void PASCAL DetachHandle(SOCKET hSocket, BOOL bDead = FALSE);
    static void PASCAL KillSocket(SOCKET hSocket, CAsyncSocket* pSocket);
    static CAsyncSocket* PASCAL LookupHandle(SOCKET hSocket, BOOL bDead = FALSE);

protected:
    virtual BOOL ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen);
};

class AFX_API CSocket : public CAsyncSocket {
    DECLARE_DYNAMIC(CSocket)
public:
    CSocket();
    virtual ~CSocket();

    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM, LPCTSTR lpszSocketAddress = NULL);
    BOOL Create(UINT nSocketPort, int nSocketType, long lEvent, LPCTSTR lpszSocketAddress);
    BOOL Attach(SOCKET hSocket);
    static CSocket* PASCAL FromHandle(SOCKET hSocket);

    BOOL IsBlocking() { return m_pbBlocking != NULL; }
    // Makes the socket's blocking call fail with WSAEINTR.
    void CancelBlockingCall();

    // These wait until done; meanwhile the thread's other messages are dispatched
    // (its thread messages and windows included) and the socket events of the
    // thread are held back until the call returns.
    virtual BOOL Accept(CAsyncSocket& rConnectedSocket, SOCKADDR* lpSockAddr = NULL, int* lpSockAddrLen = NULL);
    virtual void Close();
    virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
    virtual int Send(const void* lpBuf, int nBufLen, int nFlags = 0);  // all of it, or SOCKET_ERROR

    // Called while a call waits and a message is in the queue; the default does nothing.
    virtual BOOL OnMessagePending();

    int m_nTimeOut;  // ms between retries of a waiting call

    static void PASCAL AuxQueueAdd(UINT message, WPARAM wParam, LPARAM lParam);
    static int PASCAL ProcessAuxQueue();

protected:
    virtual BOOL ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen);
    virtual BOOL PumpMessages(UINT uStopFlag);
    int SendChunk(const void* lpBuf, int nBufLen, int nFlags);

    BOOL* m_pbBlocking;
    int m_nConnectError;

private:
    BOOL StopsWaiting(const MSG& msg, UINT uStopFlag);
};

// Starts Windows Sockets (1.1) for the calling thread; each thread that uses
// sockets calls it once.
AFX_API BOOL AfxSocketInit(WSADATA* lpwsaData = NULL);
// Ends the calling thread's use of sockets (also done when a framework thread ends).
AFX_API void AfxSocketTerm();
