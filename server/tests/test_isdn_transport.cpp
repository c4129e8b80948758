// The ISDN transport through the CAPI stand-in (CAPI2032.dll beside the tests) to
// the simulator's ISDN side, with the simulator's echo handler: dialling, waiting
// for the system's call, refusing to wait without an own number, and a close in
// every state ending closed. The test thread plays layer 3 (and the channel
// manager, for layer 3 itself).
#include <gtest/gtest.h>
#include "CapiInterf.h"
#include "CommLayer3.h"
#include "Layer3Messages.h"
#include "LinkValues.h"
#include "ProgramFolder.h"
#include "ServerSettings.h"
#include "SlotMessages.h"
#include "PbxSimulator.h"
#include "PostedMessages.h"
#include <string>
#include <vector>
#include "ThreadEnd.h"

namespace {
struct Report {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The next thread message to the test thread (bounded wait).
bool NextReport(Report& report, DWORD timeoutMs = 10000)
{
    MSG msg;
    if (!NextPostedMessage(msg, GetTickCount() + timeoutMs))
        return false;
    report = {msg.message, msg.wParam, msg.lParam};
    return true;
}

std::string Hex(UINT message)
{
    char text[16];
    snprintf(text, sizeof text, "0x%X", message);
    return text;
}

::testing::AssertionResult Expect(UINT message, LPARAM* lParam = nullptr)
{
    Report report;
    if (!NextReport(report))
        return ::testing::AssertionFailure() << "no report; expected " << Hex(message);
    if (lParam)
        *lParam = report.lParam;
    if (report.message != message) {
        if (report.message == WM_L3_FRAME_RECEIVED)
            delete reinterpret_cast<CByteArray*>(report.lParam);
        return ::testing::AssertionFailure() << "report " << Hex(report.message) << ", expected " << Hex(message);
    }
    return ::testing::AssertionSuccess();
}

CByteArray* Frame(int size, int seed)
{
    CByteArray* frame = new CByteArray;
    frame->SetSize(size);
    for (int i = 0; i < size; ++i)
        frame->SetAt(i, BYTE(seed * 31 + i));
    return frame;
}

CWinThread* IsdnOnly(int type, DWORD layer3Thread) { return type == 1 ? CreateIsdnTransport(layer3Thread) : nullptr; }

class IsdnTransport : public ::testing::Test {
public:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(simulator.Start("--com none --isdn-port 0 --events --handler echo", error)) << error;
        int isdnPort = simulator.ReadyNumber("isdn");
        ASSERT_GT(isdnPort, 0) << simulator.ReadyLine();
        SetEnvironmentVariableA("CAPI_STANDIN_PORT", std::to_string(isdnPort).c_str());
        // A wrong clearing must show as a missing report, not end by the guard.
        CCAPIInterf::SetCloseGuard(60000);
        GetServerSettings().SetCallerInMemory("123");
        GetServerSettings().SetCalledInMemory("4711");
        // The stand-in lies beside the tests, not in the system folder.
        GetServerSettings().SetCapiDriverFolder(ProgramFolder());
        MSG msg;
        PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);
    }
    void TearDown() override
    {
        StopTransport();
        simulator.Stop();
        InterlockedExchange(&g_callWaitMode, 0);
    }

    void StartTransport(WPARAM expectedStatus = TRANSPORT_DRIVER_LOADED)
    {
        transport = static_cast<CCAPIInterf*>(
            AfxBeginThread(RUNTIME_CLASS(CCAPIInterf), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        transport->m_bAutoDelete = FALSE;
        transport->SetLayer3Thread(GetCurrentThreadId());
        transport->ResumeThread();
        Report status;
        ASSERT_TRUE(NextReport(status));
        ASSERT_EQ(status.message, UINT(WM_L3_CAPI_STATUS));
        ASSERT_EQ(status.wParam, expectedStatus);
    }
    void StopTransport()
    {
        if (!transport)
            return;
        transport->PostThreadMessage(WM_QUIT, 0, 0);
        AwaitThreadEnd(transport->m_hThread);
        delete transport;
        transport = nullptr;
    }
    void Post(UINT message, LPARAM lParam = 0)
    {
        WPARAM wParam = message == WM_TRANSPORT_OPEN ? WPARAM(GetCurrentThreadId()) : WPARAM(message);
        transport->PostThreadMessage(message, wParam, lParam);
    }
    void Open(LONG callMode)
    {
        InterlockedExchange(&g_callWaitMode, callMode);
        Post(WM_TRANSPORT_OPEN);
    }
    // Frames go out one at a time and come back from the echo handler unchanged.
    void ExchangeFrames(std::vector<int> sizes)
    {
        for (int size : sizes) {
            std::unique_ptr<CByteArray> frame(Frame(size, size));
            Post(WM_TRANSPORT_SEND, reinterpret_cast<LPARAM>(frame.get()));
            bool sendDone = false, received = false;
            while (!(sendDone && received)) {
                Report report;
                ASSERT_TRUE(NextReport(report)) << "frame of " << size;
                if (report.message == WM_L3_SEND_DONE) {
                    sendDone = true;
                } else if (report.message == WM_L3_FRAME_RECEIVED) {
                    std::unique_ptr<CByteArray> echo(reinterpret_cast<CByteArray*>(report.lParam));
                    ASSERT_EQ(echo->GetSize(), frame->GetSize());
                    EXPECT_EQ(memcmp(echo->GetData(), frame->GetData(), size), 0);
                    received = true;
                } else {
                    FAIL() << "unexpected report " << Hex(report.message);
                }
            }
        }
    }
    // The simulator calls the waiting transport.
    void CallIn(const std::string& called)
    {
        ASSERT_TRUE(simulator.WaitEvent("isdn-listener"));
        ASSERT_EQ(simulator.Command("isdn-call " + called + " 999"), "OK");
    }

    PbxSimulator simulator;
    CCAPIInterf* transport = nullptr;
};
}  // namespace

TEST_F(IsdnTransport, TheStandInIsTheDriverLoaded)
{
    StartTransport();
    HMODULE capi = GetModuleHandleA("CAPI2032.DLL");
    ASSERT_TRUE(capi != NULL);
    CapiGetManufacturerFn manufacturer =
        reinterpret_cast<CapiGetManufacturerFn>(reinterpret_cast<void*>(GetProcAddress(capi, "CAPI_GET_MANUFACTURER")));
    ASSERT_TRUE(manufacturer != nullptr);
    char name[CAPI_MANUFACTURER_SIZE] = "";
    manufacturer(name);
    EXPECT_STREQ(name, "ISDN line stand-in");
}

// The driver is taken from the system folder only (or the folder the setting
// names), never found on the search path, where the program's own folder is first.
TEST_F(IsdnTransport, TheDriverIsNotLoadedBySearchPath)
{
    GetServerSettings().SetCapiDriverFolder("");
    StartTransport(TRANSPORT_DRIVER_MISSING);
    EXPECT_TRUE(GetModuleHandleA("CAPI2032.DLL") == NULL);
}

TEST_F(IsdnTransport, WithoutCapiEveryOpenFailsAndEveryCloseAnswers)
{
    CCAPIInterf::SetDriverName("NO_SUCH_CAPI.DLL");
    StartTransport(TRANSPORT_DRIVER_MISSING);
    LPARAM reason = 0;
    Open(1);
    EXPECT_TRUE(Expect(WM_L3_LISTEN_FAILED, &reason));
    EXPECT_EQ(reason, 6);
    Open(0);
    EXPECT_TRUE(Expect(WM_L3_TRANSPORT_FAILED, &reason));
    EXPECT_EQ(reason, 6);
    std::unique_ptr<CByteArray> frame(Frame(6, 1));
    Post(WM_TRANSPORT_SEND, reinterpret_cast<LPARAM>(frame.get()));
    EXPECT_TRUE(Expect(WM_L3_SEND_DONE));
    Post(WM_TRANSPORT_CLOSE);
    EXPECT_TRUE(Expect(WM_L3_TRANSPORT_CLOSED));
    CCAPIInterf::SetDriverName("CAPI2032.DLL");
}

TEST_F(IsdnTransport, DialsTheSystemAndCarriesFramesBothWays)
{
    StartTransport();
    Open(0);
    ASSERT_TRUE(Expect(WM_L3_TRANSPORT_UP));
    EXPECT_TRUE(simulator.WaitEvent("isdn-call-in 4711 123"));
    ExchangeFrames({6, 1, 256, 17});
    Post(WM_TRANSPORT_CLOSE);
    EXPECT_TRUE(Expect(WM_L3_TRANSPORT_CLOSED));
    EXPECT_TRUE(simulator.WaitEvent("isdn-down"));
}

TEST_F(IsdnTransport, WaitsForTheSystemsCallToItsOwnNumber)
{
    StartTransport();
    Open(1);
    ASSERT_TRUE(Expect(WM_L3_LISTENING));

    // A call to another number is not taken (the caller hears "no user responding").
    CallIn("124");
    EXPECT_TRUE(simulator.WaitEvent("isdn-rejected 18"));

    CallIn("123");
    ASSERT_TRUE(Expect(WM_L3_TRANSPORT_UP));
    ExchangeFrames({6, 250});

    // The system hangs up; the next call is taken without another open.
    ASSERT_EQ(simulator.Command("isdn-hangup"), "OK");
    ASSERT_TRUE(Expect(WM_L3_TRANSPORT_LOST));

    // While it waits, a new own number is taken; a frame sent meanwhile is
    // confirmed without being sent (which also shows the number was taken).
    GetServerSettings().SetCallerInMemory("555");
    Post(WM_CAPI_SET_OWN_NUMBER);
    std::unique_ptr<CByteArray> unsent(Frame(6, 1));
    Post(WM_TRANSPORT_SEND, reinterpret_cast<LPARAM>(unsent.get()));
    ASSERT_TRUE(Expect(WM_L3_SEND_DONE));
    CallIn("123");
    EXPECT_TRUE(simulator.WaitEvent("isdn-rejected 18"));
    CallIn("555");
    ASSERT_TRUE(Expect(WM_L3_TRANSPORT_UP));
    ExchangeFrames({9});

    Post(WM_TRANSPORT_CLOSE);
    EXPECT_TRUE(Expect(WM_L3_TRANSPORT_CLOSED));
}

TEST_F(IsdnTransport, RefusesToWaitWithoutAnOwnNumber)
{
    GetServerSettings().SetCallerInMemory("");
    StartTransport();
    Open(1);
    LPARAM reason = 0;
    ASSERT_TRUE(Expect(WM_L3_LISTEN_FAILED, &reason));
    EXPECT_EQ(reason, 6);
    EXPECT_NE(simulator.Command("isdn-stats").find(" isdn_listeners=0 "), std::string::npos);
    EXPECT_EQ(simulator.Command("isdn-call 123 999"), "ERR no listener");
    Post(WM_TRANSPORT_CLOSE);
    EXPECT_TRUE(Expect(WM_L3_TRANSPORT_CLOSED));
}

TEST_F(IsdnTransport, EveryCloseEndsClosed)
{
    struct Case {
        const char* state;
        void (*bringUp)(IsdnTransport&);
    } cases[] = {
        {"idle", [](IsdnTransport&) {}},
        {"listening",
         [](IsdnTransport& t) {
             t.Open(1);
             ASSERT_TRUE(Expect(WM_L3_LISTENING));
         }},
        // Open and close back to back: the close finds the call still being
        // dialled, before the driver has even named it.
        {"dialling", [](IsdnTransport& t) { t.Open(0); }},
        {"connected after dialling",
         [](IsdnTransport& t) {
             t.Open(0);
             ASSERT_TRUE(Expect(WM_L3_TRANSPORT_UP));
         }},
        {"connected after a call in",
         [](IsdnTransport& t) {
             t.Open(1);
             ASSERT_TRUE(Expect(WM_L3_LISTENING));
             t.CallIn("123");
             ASSERT_TRUE(Expect(WM_L3_TRANSPORT_UP));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        StartTransport();
        c.bringUp(*this);
        if (HasFatalFailure())
            return;
        Post(WM_TRANSPORT_CLOSE);
        EXPECT_TRUE(Expect(WM_L3_TRANSPORT_CLOSED));
        // Closed means ready for the next open.
        Open(0);
        EXPECT_TRUE(Expect(WM_L3_TRANSPORT_UP));
        Post(WM_TRANSPORT_CLOSE);
        EXPECT_TRUE(Expect(WM_L3_TRANSPORT_CLOSED));
        StopTransport();
    }
}

// Layer 3 over the ISDN transport in waiting mode: without an own number the link
// fails at once; with one, the system's call brings it up through the version
// exchange (the echo handler answers CTI_VERSION with itself).
TEST_F(IsdnTransport, LayerThreeWaitsForTheCallOnlyWithAnOwnNumber)
{
    InterlockedExchange(&g_activeConnectionType, 1);
    InterlockedExchange(&g_callWaitMode, 1);
    GetServerSettings().SetCallerInMemory("");
    CCommLayer3* layer3 = static_cast<CCommLayer3*>(
        AfxBeginThread(RUNTIME_CLASS(CCommLayer3), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    layer3->m_bAutoDelete = FALSE;
    layer3->SetChannelManagerThread(GetCurrentThreadId());
    layer3->SetTransportFactory(&IsdnOnly);
    layer3->ResumeThread();

    EXPECT_TRUE(Expect(WM_CMIPC_LINK_FAILED));

    GetServerSettings().SetCallerInMemory("123");
    layer3->PostThreadMessage(WM_L3_CONNECT, WM_L3_CONNECT, 0);
    EXPECT_TRUE(Expect(WM_CMIPC_LINK_LISTENING));  // waiting for the call
    CallIn("123");
    EXPECT_TRUE(Expect(WM_CMIPC_LINK_UP));  // the version was accepted
    LPARAM start = 0;
    EXPECT_TRUE(Expect(WM_CMIPC_SYSTEM_DATA, &start));
    delete reinterpret_cast<CByteArray*>(start);

    layer3->PostThreadMessage(WM_CMIPC_CLOSE, WM_CMIPC_CLOSE, 0);
    EXPECT_TRUE(Expect(WM_CMIPC_LINK_DOWN));

    HANDLE done = CreateEvent(NULL, TRUE, FALSE, NULL);
    layer3->PostThreadMessage(WM_QUIT, 0, reinterpret_cast<LPARAM>(done));
    AwaitThreadEnd(layer3->m_hThread, 15000);
    CloseHandle(done);
    delete layer3;
    InterlockedExchange(&g_activeConnectionType, 0);
}
