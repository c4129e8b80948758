// The serial transport without its driver or port: it says so, every open fails
// and every close is answered closed, so layer 3 is never left waiting.
#include <gtest/gtest.h>
#include "Layer3Messages.h"
#include "PostedMessages.h"
#include "SerialTransport.h"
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

TEST(SerialTransport, PortNames)
{
    struct { const char* name; int port; } cases[] = {
        {"COM12", 12}, {"COM3", 3}, {"LPT1", 0}, {"", 0}, {"com4", 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(CAPInterf::ParsePortName(c.name), c.port) << c.name;
}
