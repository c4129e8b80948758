// Sockets on loopback: an asynchronous echo server on one framework thread and a
// blocking client on another, whose waiting calls keep dispatching its messages.
#include <afx/sockets.h>
#include <gtest/gtest.h>
#include "ThreadEnd.h"
#include <string>
#include <vector>

namespace socket_tests {

const UINT WM_SERVER_RELEASE = WM_APP + 30;  // the server sends what it holds back
const UINT WM_CLIENT_TICK = WM_APP + 31;
const DWORD kWait = 10000;
const int kBigSize = 4 * 1024 * 1024;

struct Shared {
    HANDLE listening = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    UINT port = 0;
    DWORD serverThreadId = 0;
    int received = 0;          // bytes the server took in
    int closes = 0;            // OnClose calls on the server's connection
    std::vector<std::string> clientSteps;
    ~Shared() { ::CloseHandle(listening); }
};
Shared* g_shared = NULL;

// Holds back what it receives until the release message, then echoes it; a big
// transfer is answered by its size.
class CServerConnection : public CAsyncSocket {
public:
    std::string pending;
    void OnReceive(int) override
    {
        char buf[65536];
        int n = Receive(buf, sizeof buf);
        if (n <= 0)
            return;
        g_shared->received += n;
        if (g_shared->received >= kBigSize) {
            std::string answer = std::to_string(g_shared->received);
            Send(answer.data(), (int)answer.size());
        } else {
            pending.append(buf, n);
            if (released)
                Release();
        }
    }
    // The release may come before the data it lets through: the release is a thread
    // message, the data a socket notice, and the two are not ordered.
    void Release()
    {
        released = true;
        Send(pending.data(), (int)pending.size());
        pending.clear();
    }
    bool released = false;
    void OnClose(int) override
    {
        ++g_shared->closes;
        ::PostQuitMessage(0);
    }
};

class CListener : public CAsyncSocket {
public:
    CServerConnection connection;
    void OnAccept(int) override { Accept(connection); }
};

class CServerThread : public CWinThread {
    DECLARE_DYNCREATE(CServerThread)
public:
    BOOL InitInstance() override
    {
        if (!AfxSocketInit() || !listener.Create(0, SOCK_STREAM, AFX_SOCKET_EVENTS, "127.0.0.1") || !listener.Listen())
            return FALSE;
        CString address;
        listener.GetSockName(address, g_shared->port);
        ::SetEvent(g_shared->listening);
        return TRUE;
    }

protected:
    afx_msg void OnRelease(WPARAM, LPARAM)
    {
        listener.connection.Release();
    }
    CListener listener;
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CServerThread, CWinThread)
BEGIN_MESSAGE_MAP(CServerThread, CWinThread)
    ON_THREAD_MESSAGE(WM_SERVER_RELEASE, OnRelease)
END_MESSAGE_MAP()

// A client thread runs one scenario in InitInstance and ends.
class CClientThread : public CWinThread {
    DECLARE_DYNAMIC(CClientThread)
public:
    void Step(const std::string& s) { g_shared->clientSteps.push_back(s); }

protected:
    afx_msg void OnTick(WPARAM, LPARAM)
    {
        Step("tick");
        // Only now may the server answer: the client is inside its blocking Receive.
        ::PostThreadMessageA(g_shared->serverThreadId, WM_SERVER_RELEASE, 0, 0);
    }
    BOOL Connect(CSocket& socket)
    {
        return AfxSocketInit() && socket.Create() && socket.Connect("127.0.0.1", g_shared->port);
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNAMIC(CClientThread, CWinThread)
BEGIN_MESSAGE_MAP(CClientThread, CWinThread)
    ON_THREAD_MESSAGE(WM_CLIENT_TICK, OnTick)
END_MESSAGE_MAP()

class CEchoClient : public CClientThread {
    DECLARE_DYNCREATE(CEchoClient)
public:
    BOOL InitInstance() override
    {
        CSocket socket;
        if (!Connect(socket))
            return FALSE;
        Step("connected");
        socket.Send("hello", 5);
        PostThreadMessage(WM_CLIENT_TICK, 0, 0);
        char buf[16] = {0};
        int n = socket.Receive(buf, 5);
        Step("received " + std::string(buf, n > 0 ? n : 0));
        return FALSE;
    }
};
IMPLEMENT_DYNCREATE(CEchoClient, CClientThread)

class CBulkClient : public CClientThread {
    DECLARE_DYNCREATE(CBulkClient)
public:
    BOOL InitInstance() override
    {
        CSocket socket;
        if (!Connect(socket))
            return FALSE;
        std::string big(kBigSize, 'x');
        int sent = socket.Send(big.data(), (int)big.size());
        Step("sent " + std::to_string(sent));
        char buf[32] = {0};
        int n = socket.Receive(buf, sizeof buf - 1);
        Step("answer " + std::string(buf, n > 0 ? n : 0));
        socket.Close();
        return FALSE;
    }
};
IMPLEMENT_DYNCREATE(CBulkClient, CClientThread)

class SocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_shared = &shared;
        server = AfxBeginThread(RUNTIME_CLASS(CServerThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        server->m_bAutoDelete = FALSE;
        shared.serverThreadId = server->m_nThreadID;
        server->ResumeThread();
        ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(shared.listening, kWait));
    }
    // The server thread uses its object and `shared` until it ends, even when a wait
    // of the test ran out (a slow first start of a fresh Wine prefix).
    void TearDown() override
    {
        server->PostThreadMessage(WM_QUIT, 0, 0);
        AwaitThreadEnd(server->m_hThread, kWait);
        delete server;
        g_shared = NULL;
    }
    void RunClient(CRuntimeClass* pClass)
    {
        CWinThread* client = AfxBeginThread(pClass, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        client->m_bAutoDelete = FALSE;
        client->ResumeThread();
        AwaitThreadEnd(client->m_hThread, kWait);
        delete client;
    }
    Shared shared;
    CWinThread* server = NULL;
};

TEST_F(SocketTest, BlockingReceiveKeepsDispatchingThreadMessages)
{
    RunClient(RUNTIME_CLASS(CEchoClient));
    EXPECT_EQ((std::vector<std::string>{"connected", "tick", "received hello"}), shared.clientSteps);
}

TEST_F(SocketTest, SendBlocksUntilAllIsSentAndCloseIsReportedOnce)
{
    RunClient(RUNTIME_CLASS(CBulkClient));
    EXPECT_EQ((std::vector<std::string>{"sent " + std::to_string(kBigSize), "answer " + std::to_string(kBigSize)}),
              shared.clientSteps);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(server->m_hThread, kWait));  // OnClose ended the server
    EXPECT_EQ(1, shared.closes);
}

TEST(Socket, ConnectToAClosedPortFails)
{
    ASSERT_TRUE(AfxSocketInit());
    // A port nobody listens on: bind one, close it, connect there.
    CAsyncSocket probe;
    ASSERT_TRUE(probe.Create(0, SOCK_STREAM, AFX_SOCKET_EVENTS, "127.0.0.1"));
    CString address;
    UINT port = 0;
    probe.GetSockName(address, port);
    probe.Close();
    EXPECT_EQ(INVALID_SOCKET, probe.m_hSocket);

    CSocket socket;
    ASSERT_TRUE(socket.Create());
    EXPECT_FALSE(socket.Connect("127.0.0.1", port));
    EXPECT_EQ(WSAECONNREFUSED, socket.GetLastError());
}

}  // namespace socket_tests
