// Runs a demonstration thread whose notices come to the test's own thread, and
// collects them.
#pragma once
#include "DemoExpectedValues.h"
#include "LinkMessages.h"
#include "MsgTransHdlVirtual.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Stands in for the cache thread: notices are posted to the thread that runs the test.
class CTestReceiver : public CWinThread {
public:
    CTestReceiver() { m_nThreadID = ::GetCurrentThreadId(); }
};

class DemoThreadTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Posts a request to the demonstration thread.
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The notices that arrive until (and including) the first `last`; fails after
    // ten seconds without one.
    std::vector<MSG> CollectUntil(UINT last);

    // Frees the heap payload of a notice of the demonstration thread.
    static void FreePayload(const MSG& msg);

    CTestReceiver m_receiver;
    CMsgTransHdlVirtual* m_demo = nullptr;
    std::vector<MSG> m_collected;
};
