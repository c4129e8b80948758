/*
 * Starts a demonstration thread for each test, collects what it posts to the test's own thread and
 * frees the payloads. CollectUntil records each message it removes in m_collected; TearDown frees
 * those, then the ones still queued. The vector that CollectUntil returns shares the same payload
 * pointers, so a test must not free them itself.
 */
#include "DemoThreadFixture.h"

#include "PostedMessages.h"

#include <ImportExportRows.h>
#include <PbxDataTypeSet.h>
#include <PbxParams.h>
#include "ThreadEnd.h"

void DemoThreadTest::SetUp()
{
    MSG msg;
    ::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);  // gives this thread its queue
    m_demo = static_cast<CMsgTransHdlVirtual*>(
        AfxBeginThread(RUNTIME_CLASS(CMsgTransHdlVirtual), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    ASSERT_NE(nullptr, m_demo);
    // Set while the thread is still suspended: with auto-delete on, the object would be gone
    // before TearDown uses its handle and deletes it.
    m_demo->m_bAutoDelete = FALSE;
    m_demo->SetUdbh(&m_receiver);
    m_demo->ResumeThread();
}

void DemoThreadTest::TearDown()
{
    if (m_demo) {
        m_demo->PostThreadMessage(WM_QUIT, 0, 0);
        AwaitThreadEnd(m_demo->m_hThread);
        delete m_demo;
    }
    for (const MSG& msg : m_collected)
        FreePayload(msg);
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        FreePayload(msg);
}

void DemoThreadTest::Post(UINT message, WPARAM wParam, LPARAM lParam)
{
    ASSERT_TRUE(m_demo->PostThreadMessage(message, wParam, lParam));
}

std::vector<MSG> DemoThreadTest::CollectUntil(UINT last)
{
    std::vector<MSG> notices;
    // The sum may wrap past zero; NextPostedMessage compares by signed difference, so the deadline
    // still holds.
    const DWORD deadline = ::GetTickCount() + 10000;
    MSG msg;
    while (NextPostedMessage(msg, deadline)) {
        notices.push_back(msg);
        m_collected.push_back(msg);
        if (msg.message == last)
            return notices;
    }
    ADD_FAILURE() << "no notice " << std::hex << last << " within ten seconds";
    return notices;
}

void DemoThreadTest::FreePayload(const MSG& msg)
{
    switch (msg.message) {
    case WM_LINK_SYSTEM_PARAMS:
        delete reinterpret_cast<CPbxParams*>(msg.wParam);
        break;
    case WM_LINK_DATA_TYPE:
        delete reinterpret_cast<CPbxDataTypeSet*>(msg.wParam);
        break;
    case WM_LINK_ITEM_DATA:
        delete reinterpret_cast<CMsgPbxIUsrIImport*>(msg.wParam);
        break;
    default:
        break;
    }
}
