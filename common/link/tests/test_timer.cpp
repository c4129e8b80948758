// The hidden-window timer: ticks by id reach the callback on the starting thread.
#include "Timer.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Records the ids in order of arrival and by default stops the timer from inside its own callback,
// so each start yields one tick and the tests can compare exact counts.
class CRecorder : public CBase {
public:
    explicit CRecorder(CTimer& timer) : m_timer(timer) {}
    void OnTimer(UINT nTimerId, unsigned) override {
        ticks.push_back(nTimerId);
        if (stopOnTick)
            m_timer.Stop(nTimerId);
    }
    std::vector<UINT> ticks;
    bool stopOnTick = true;
private:
    CTimer& m_timer;
};

// Pumps this thread's messages until pred holds or about five seconds have passed.
template <class Pred>
bool PumpUntil(Pred pred) {
    DWORD start = ::GetTickCount();
    while (!pred()) {
        // The unsigned difference stays right even when GetTickCount wraps to 0 during the wait.
        if (::GetTickCount() - start > 5000)
            return false;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    return true;
}

TEST(Timer, StopBeforeAnyStartCreatesNothing) {
    CTimer timer;
    EXPECT_EQ(0, timer.Stop(1));
    EXPECT_EQ(NULL, timer.m_hWnd);
}

TEST(Timer, TwoIdsCallTheOneCallbackWithTheirOwnIds) {
    CTimer timer;
    CRecorder recorder(timer);
    EXPECT_NE(0u, timer.Start(1, 10, &recorder));
    EXPECT_NE(0u, timer.Start(2, 10, &recorder));
    EXPECT_TRUE(PumpUntil([&] { return recorder.ticks.size() >= 2; }));
    // Each id stops at its first tick, so two ticks that differ and sum to 3 must be 1 and 2.
    ASSERT_EQ(2u, recorder.ticks.size());
    EXPECT_NE(recorder.ticks[0], recorder.ticks[1]);
    EXPECT_EQ(3u, recorder.ticks[0] + recorder.ticks[1]);
}

TEST(Timer, RestartTakesTheNewIntervalAndAStoppedTimerStartsAgain) {
    CTimer timer;
    CRecorder recorder(timer);
    // One minute is far beyond the limit of PumpUntil, so a tick in time proves that the second
    // Start took over.
    timer.Start(1, 60000, &recorder);
    timer.Start(1, 10, &recorder);  // the restart replaces the long interval
    EXPECT_TRUE(PumpUntil([&] { return recorder.ticks.size() == 1; }));
    // The recorder killed timer 1 on its first tick.
    timer.Start(1, 10, &recorder);
    EXPECT_TRUE(PumpUntil([&] { return recorder.ticks.size() == 2; }));
}

}  // namespace
