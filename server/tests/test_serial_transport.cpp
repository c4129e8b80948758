// The serial transport without its driver or port: it says so, every open fails
// and every close is answered closed, so layer 3 is never left waiting.
#include <gtest/gtest.h>
#include "Layer3Messages.h"
#include "PostedMessages.h"
#include "SerialTransport.h"
#include "SlotMessages.h"
#include "ThreadEnd.h"

namespace {
// The test thread plays layer 3: it waits for the transport's next report.
bool NextReport(UINT& message, WPARAM& wParam, LPARAM& lParam, DWORD timeoutMs = 5000)
{
    MSG msg;
    if (!NextPostedMessage(msg, GetTickCount() + timeoutMs))
        return false;
    message = msg.message;
    wParam = msg.wParam;
    lParam = msg.lParam;
    return true;
}

CAPInterf* StartTransport()
{
    MSG msg;
    PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);  // the test thread's queue
    CAPInterf* transport = static_cast<CAPInterf*>(
        AfxBeginThread(RUNTIME_CLASS(CAPInterf), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    transport->m_bAutoDelete = FALSE;
    transport->SetLayer3Thread(GetCurrentThreadId());
    transport->ResumeThread();
    return transport;
}

void StopTransport(CAPInterf* transport)
{
    transport->PostThreadMessage(WM_QUIT, 0, 0);
    AwaitThreadEnd(transport->m_hThread, 5000);
    delete transport;
}
}  // namespace

TEST(SerialTransport, MissingDriverIsReportedAndOpensFailButClosesAnswer)
{
    CAPInterf::SetDriverName("NO_SUCH_DRIVER.dll");
    CAPInterf* transport = StartTransport();
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    ASSERT_TRUE(NextReport(message, wParam, lParam));
    EXPECT_EQ(message, UINT(WM_L3_SERIAL_STATUS));
    EXPECT_EQ(wParam, TRANSPORT_DRIVER_MISSING);

    transport->PostThreadMessage(WM_TRANSPORT_OPEN, GetCurrentThreadId(), 0);
    ASSERT_TRUE(NextReport(message, wParam, lParam));
    EXPECT_EQ(message, UINT(WM_L3_TRANSPORT_FAILED));
    EXPECT_EQ(lParam, 5);

    transport->PostThreadMessage(WM_TRANSPORT_CLOSE, WM_TRANSPORT_CLOSE, 0);
    ASSERT_TRUE(NextReport(message, wParam, lParam));
    EXPECT_EQ(message, UINT(WM_L3_TRANSPORT_CLOSED));

    CByteArray frame;
    frame.SetSize(10);
    transport->PostThreadMessage(WM_TRANSPORT_SEND, WM_TRANSPORT_SEND, reinterpret_cast<LPARAM>(&frame));
    ASSERT_TRUE(NextReport(message, wParam, lParam));
    EXPECT_EQ(message, UINT(WM_L3_SEND_DONE));
    StopTransport(transport);
}

// A transport on the scripted driver, open, its start reports read.
class ScriptedDriverTransport : public ::testing::Test {
protected:
    void SetUp() override
    {
        CAPInterf::SetDriverName("scripted_sldrv.dll");
        CAPInterf::SetCommandLinePort(3, 57600);
        transport = StartTransport();
        ASSERT_TRUE(Next(WM_L3_SERIAL_STATUS));
        transport->PostThreadMessage(WM_TRANSPORT_OPEN, GetCurrentThreadId(), 0);
        ASSERT_TRUE(Next(WM_L3_TRANSPORT_UP));
    }
    void TearDown() override
    {
        StopTransport(transport);
        CAPInterf::SetDriverName("SL_DRV.dll");
        CAPInterf::SetCommandLinePort(0, 0);
        SetEnvironmentVariableA("SCRIPTED_SLDRV_REFUSALS", NULL);
    }
    ::testing::AssertionResult Next(UINT expected)
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        if (!NextReport(message, wParam, lParam))
            return ::testing::AssertionFailure() << "no report";
        if (message != expected)
            return ::testing::AssertionFailure() << "report " << message << ", expected " << expected;
        return ::testing::AssertionSuccess();
    }
    CAPInterf* transport = nullptr;
};

// A frame the driver refuses for want of pool elements is sent again on a timer:
// no confirmation need come for it.
TEST_F(ScriptedDriverTransport, ARefusedFrameIsSentAgainWithoutAConfirmation)
{
    SetEnvironmentVariableA("SCRIPTED_SLDRV_REFUSALS", "3");
    transport->PostThreadMessage(WM_TRANSPORT_CLOSE, WM_TRANSPORT_CLOSE, 0);
    ASSERT_TRUE(Next(WM_L3_TRANSPORT_CLOSED));
    transport->PostThreadMessage(WM_TRANSPORT_OPEN, GetCurrentThreadId(), 0);  // a driver start reads the count
    ASSERT_TRUE(Next(WM_L3_TRANSPORT_UP));
    CByteArray frame;
    frame.SetSize(10);
    transport->PostThreadMessage(WM_TRANSPORT_SEND, WM_CMIPC_APP_DATA, reinterpret_cast<LPARAM>(&frame));
    EXPECT_TRUE(Next(WM_L3_SEND_DONE));
}

TEST_F(ScriptedDriverTransport, AnOpenOfAnOpenTransportIsAnswered)
{
    transport->PostThreadMessage(WM_TRANSPORT_OPEN, GetCurrentThreadId(), 0);
    EXPECT_TRUE(Next(WM_L3_TRANSPORT_UP));
}

// The driver is loaded from the program's folder only: a name without a file
// there is not found on the search path.
TEST(SerialTransport, TheDriverIsLoadedFromTheProgramFolderOnly)
{
    CAPInterf::SetDriverName("kernel32.dll");
    CAPInterf* transport = StartTransport();
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    ASSERT_TRUE(NextReport(message, wParam, lParam));
    EXPECT_EQ(message, UINT(WM_L3_SERIAL_STATUS));
    EXPECT_EQ(wParam, TRANSPORT_DRIVER_MISSING);
    StopTransport(transport);
    CAPInterf::SetDriverName("SL_DRV.dll");
}

TEST(SerialTransport, PortNames)
{
    struct { const char* name; int port; } cases[] = {
        {"COM12", 12}, {"COM3", 3}, {"LPT1", 0}, {"", 0}, {"com4", 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(CAPInterf::ParsePortName(c.name), c.port) << c.name;
}
