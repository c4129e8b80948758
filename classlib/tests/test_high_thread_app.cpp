// The high thread, the plus-thread and their timer windows. Brings its own main():
// the high thread is found through the application object.
#include <gtest/gtest.h>
#include "tolbak/HighThread.h"
#include "tolbak/KRYException.h"
#include <atomic>

using namespace _tolbak;

namespace {

const DWORD waitLimit = 10000;   // generous: only a broken thread ever reaches it

// Counts ticks and signals after a given number of them.
class CountingCallback : public CTimerCallback
{
public:
    explicit CountingCallback(int signalAfter = 1, bool throwFirst = false)
        : m_signalAfter(signalAfter), m_throwFirst(throwFirst)
    {
        // A manual-reset event stays set once signalled, so later waits return at once until a
        // test calls ResetEvent.
        m_event = CreateEventA(NULL, TRUE, FALSE, NULL);
    }
    // The event dies with the callback, so a tick must not arrive after this. That is why the
    // tests delete the timer window and let the thread catch up, or end the thread, before the
    // callback leaves its scope.
    ~CountingCallback() override { CloseHandle(m_event); }

    // Runs on the timer thread while the test thread reads the fields, hence the atomics. The
    // identifier and thread number are stored before the event is set, so a test that wakes from
    // the wait sees them filled.
    void OnTimerCallback(UINT timerId) override
    {
        m_lastId = timerId;
        m_threadId = GetCurrentThreadId();
        const int count = ++m_count;
        // Uses at-least rather than equal, because ticks go on after the limit and a test may
        // reset the event and raise the limit meanwhile.
        if (count >= m_signalAfter)
            SetEvent(m_event);
        // Throws only after counting and signalling, so the failed tick is still part of the
        // count.
        if (m_throwFirst && count == 1)
            AfxThrowKRYException(1);
    }

    // Returns false on a timeout, so a silent timer fails the test instead of hanging it.
    bool WaitForTicks() { return WaitForSingleObject(m_event, waitLimit) == WAIT_OBJECT_0; }

    HANDLE m_event;
    std::atomic<int> m_signalAfter;
    bool m_throwFirst;
    std::atomic<int> m_count{0};
    std::atomic<UINT> m_lastId{0};
    std::atomic<DWORD> m_threadId{0};
};

class CTestApp : public CWinApp, public CHighThreadContainer, public CPlusThreadContainer
{
public:
    CTestApp() : CWinApp("TolbakHighThreadTest") {}
};

// MFC expects the application object to exist before AfxWinInit, so it is a global constructed
// ahead of main.
CTestApp theApp;

// Usable only after main has started the high thread.
CHighThread& High()
{
    return CHighThreadContainer::AppGetHighThread();
}

// A second callback that has ticked a few times proves the thread processed
// everything posted before its request.
void WaitUntilThreadCaughtUp(CTimerThread& thread)
{
    // Windows delivers WM_TIMER only when no posted message is waiting, so a tick shows that the
    // thread has worked through its earlier messages.
    CountingCallback marker(3);
    thread.PostCreateTimer(5, 99, &marker);
    // A failed ASSERT leaves only this helper, which is why it returns void; the calling test goes
    // on.
    ASSERT_TRUE(marker.WaitForTicks());
    CTimerWnd* window = marker.GetTimerWindow();
    thread.DeleteTimerWnd(window);
    // The deletion above is itself a request to the thread, so a further timer is needed to see it
    // through.
    CountingCallback flush(2);
    thread.PostCreateTimer(5, 98, &flush);
    ASSERT_TRUE(flush.WaitForTicks());
    thread.DeleteTimerWnd(flush.GetTimerWindow());
    CountingCallback last(1);
    thread.PostCreateTimer(5, 97, &last);
    ASSERT_TRUE(last.WaitForTicks());
    thread.DeleteTimerWnd(last.GetTimerWindow());
}

TEST(HighThread, PostedTimerTicksOnTheHighThread)
{
    CountingCallback callback(3);
    // The order is interval in milliseconds, identifier, callback. CreateTimer takes the callback
    // first, then the interval and the identifier.
    EXPECT_TRUE(High().PostCreateTimer(100, 7, &callback));
    ASSERT_TRUE(callback.WaitForTicks());
    EXPECT_EQ(7u, callback.m_lastId.load());
    EXPECT_EQ(High().m_nThreadID, callback.m_threadId.load());
    CTimerWnd* window = callback.GetTimerWindow();
    ASSERT_NE(nullptr, window);
    char caption[32] = {};
    ::GetWindowTextA(window->GetSafeHwnd(), caption, sizeof caption);
    EXPECT_STREQ("Timer Window", caption);
    EXPECT_FALSE(::IsWindowVisible(window->GetSafeHwnd()));
    EXPECT_TRUE(High().DeleteTimerWnd(window));
    // The window belongs to the other thread, so its link to the callback is checked only after
    // that thread has caught up.
    WaitUntilThreadCaughtUp(High());
    EXPECT_EQ(nullptr, callback.GetTimerWindow());
}

TEST(HighThread, CreateTimerUsesItsIntervalAndIdentifier)
{
    CountingCallback callback(2);
    EXPECT_TRUE(High().CreateTimer(&callback, 20, 9));
    ASSERT_TRUE(callback.WaitForTicks());
    EXPECT_EQ(9u, callback.m_lastId.load());
    High().DeleteTimerWnd(callback.GetTimerWindow());
    WaitUntilThreadCaughtUp(High());
}

TEST(HighThread, NoTickAfterCrossThreadDelete)
{
    CountingCallback callback(2);
    High().PostCreateTimer(5, 1, &callback);
    ASSERT_TRUE(callback.WaitForTicks());
    EXPECT_TRUE(High().DeleteTimerWnd(callback.GetTimerWindow()));
    // Read after the delete call has returned, so only a tick already running at that moment can
    // still add to it.
    const int atDelete = callback.m_count;
    WaitUntilThreadCaughtUp(High());
    EXPECT_LE(callback.m_count - atDelete, 1);   // one tick may have been under way
    EXPECT_EQ(nullptr, callback.GetTimerWindow());
}

TEST(HighThread, DisabledCallbackGetsNoTicksUntilEnabled)
{
    CountingCallback callback(1);
    High().PostCreateTimer(5, 2, &callback);
    ASSERT_TRUE(callback.WaitForTicks());
    callback.Enable(false);
    // Lets a tick that was already running finish before the count is taken. The second catch-up
    // gives the timer time for ticks that must not come.
    WaitUntilThreadCaughtUp(High());
    const int paused = callback.m_count;
    WaitUntilThreadCaughtUp(High());
    EXPECT_LE(callback.m_count - paused, 0);
    ASSERT_NE(nullptr, callback.GetTimerWindow());   // paused, not destroyed
    // The event is still set from the first tick, so without this the final wait would succeed
    // without any new tick. Resetting while the callback is disabled keeps a tick from setting it
    // again.
    ResetEvent(callback.m_event);
    // Must precede Enable, or the old limit of 1 would signal at the next tick. With 4 ticks so
    // far, the event comes at the sixth.
    callback.m_signalAfter = paused + 2;
    callback.Enable(true);
    EXPECT_TRUE(callback.WaitForTicks());
    High().DeleteTimerWnd(callback.GetTimerWindow());
    WaitUntilThreadCaughtUp(High());
}

TEST(HighThread, ExceptionFromATickDoesNotStopLaterTicks)
{
    // The first tick throws and the event needs three, so two ticks have to follow the exception.
    CountingCallback callback(3, true);
    High().PostCreateTimer(5, 3, &callback);
    EXPECT_TRUE(callback.WaitForTicks());
    High().DeleteTimerWnd(callback.GetTimerWindow());
    WaitUntilThreadCaughtUp(High());
}

TEST(TimerWnd, LateTicksAreDropped)
{
    const DWORD now = 50000;
    // An age of exactly 1000 milliseconds is still accepted; 1001 is late.
    EXPECT_FALSE(CTimerWnd::IsTickLate(now, now - 1000));
    EXPECT_TRUE(CTimerWnd::IsTickLate(now, now - 1001));
    // Unsigned subtraction gives the true age: the tick came 16 before the wrap and now is 5 after
    // it, 21 in all.
    EXPECT_FALSE(CTimerWnd::IsTickLate(5, 0xFFFFFFF0));   // across the tick counter's wrap
}

// Starts a thread of the class and ends it with WM_QUIT, waiting for its end.
template<class THREAD>
THREAD* StartThread()
{
    return (THREAD*)AfxBeginThread(THREAD::GetThisClass(), THREAD_PRIORITY_NORMAL, 0, 0);
}

// By default MFC deletes the thread object when its thread ends, so callers must not use the
// pointer after this returns.
bool QuitAndWait(CWinThread* thread)
{
    HANDLE handle = NULL;
    // Waiting needs a handle of our own, made before WM_QUIT is posted: the original one is closed
    // together with the thread object.
    DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &handle, SYNCHRONIZE, FALSE, 0);
    thread->PostThreadMessage(WM_QUIT, 0, 0);
    const bool ended = WaitForSingleObject(handle, waitLimit) == WAIT_OBJECT_0;
    CloseHandle(handle);
    return ended;
}

TEST(PlusThread, WindowClosedByWMCloseIsForgottenAndThreadEndsCleanly)
{
    CPlusThread* thread = StartThread<CPlusThread>();
    ASSERT_NE(nullptr, thread);
    CountingCallback closed(1), kept(1);
    thread->PostCreateTimer(5, 4, &closed);
    thread->PostCreateTimer(5, 5, &kept);
    ASSERT_TRUE(closed.WaitForTicks());
    ASSERT_TRUE(kept.WaitForTicks());
    // Both callbacks have ticked, so both windows exist by now and the count is settled.
    EXPECT_EQ(2, thread->GetTimerWndCount());
    ::SendMessageA(closed.GetTimerWindow()->GetSafeHwnd(), WM_CLOSE, 0, 0);
    // SendMessage returns only after the other thread has handled WM_CLOSE, so these checks need
    // no wait.
    EXPECT_EQ(nullptr, closed.GetTimerWindow());
    EXPECT_EQ(1, thread->GetTimerWndCount());
    // Thread exit deletes the remaining window once, and only that one.
    EXPECT_TRUE(QuitAndWait(thread));
    EXPECT_EQ(nullptr, kept.GetTimerWindow());
}

TEST(PlusThread, TimersOfTheWholeThreadCanBePaused)
{
    CPlusThread* thread = StartThread<CPlusThread>();
    ASSERT_NE(nullptr, thread);
    CountingCallback callback(1);
    thread->PostCreateTimer(5, 6, &callback);
    ASSERT_TRUE(callback.WaitForTicks());
    thread->EnableTimers(false);
    // Absence can only be watched for a while: a new timer stays silent meanwhile.
    const int paused = callback.m_count;
    CountingCallback probe(1);
    thread->PostCreateTimer(5, 7, &probe);
    // At an interval of 5 milliseconds, about 40 ticks would fit into this wait.
    EXPECT_EQ((DWORD)WAIT_TIMEOUT, WaitForSingleObject(probe.m_event, 200));
    EXPECT_LE(callback.m_count - paused, 1);
    thread->EnableTimers(true);
    // The probe's window was requested during the pause, so this shows that such a timer starts
    // once the thread is enabled again.
    EXPECT_TRUE(probe.WaitForTicks());
    EXPECT_TRUE(QuitAndWait(thread));
}

class CDerivedPlusThread : public CPlusThread
{
    DECLARE_DYNCREATE(CDerivedPlusThread)
};
// Threads are started from their runtime class, which can create an object only if the class is
// declared and implemented as DYNCREATE.
IMPLEMENT_DYNCREATE(CDerivedPlusThread, CPlusThread)

TEST(PlusThreadContainer, AcceptsOnlyPlusThreadClasses)
{
    CPlusThreadContainer container;
    EXPECT_FALSE(container.StartPlusThread());   // no class yet
    EXPECT_FALSE(container.SetPlusThreadClass(CHighThread::GetThisClass()));
    // A refused class leaves the setting untouched, here still null.
    EXPECT_EQ(nullptr, container.m_pPlusThreadClass);
    EXPECT_TRUE(container.SetPlusThreadClass(CPlusThread::GetThisClass()));
    EXPECT_TRUE(container.SetPlusThreadClass(CDerivedPlusThread::GetThisClass()));
    ASSERT_TRUE(container.StartPlusThread());
    // An ordinary CPlusThread would fail this check, so the class set last is the one started.
    EXPECT_TRUE(container.GetPlusThread()->IsKindOf(CDerivedPlusThread::GetThisClass()));
    EXPECT_TRUE(QuitAndWait(container.GetPlusThread()));
}

} // namespace

int main(int argc, char** argv)
{
    // MFC's own WinMain is not used, so the library has to be initialised here, before any thread
    // or window is made.
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    if (!theApp.StartHighThread())
        return 1;
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The high thread ends before the process does, as in the application: left to
    // Wine to end wherever it stood at the exit, it once kept the process from ending.
    if (!QuitAndWait(&High()))
        return 1;
    // Reached only if the high thread ended in time; otherwise the exit code is 1 even when all
    // tests passed.
    return result;
}
