// Framework threads: start-up handshake, thread message maps, the run loop's
// order and end, self-deletion, and timers of hidden windows on worker threads.
#include <afx/app.h>
#include <gtest/gtest.h>
#include "ThreadEnd.h"
#include <string>
#include <vector>

namespace thread_tests {

const UINT WM_TEST_PING = WM_APP + 1;
const UINT WM_TEST_QUIT = WM_APP + 2;
const UINT WM_TEST_SWALLOWED = WM_APP + 3;
// Upper limit in milliseconds for each wait, so that a hung thread cannot stall a test for good.
const DWORD kWait = 5000;

// What the threads under test report back to the test.
struct Record {
    // Auto-reset: a wait that succeeds uses up the signal set by OnPing.
    HANDLE event = ::CreateEventA(NULL, FALSE, FALSE, NULL);
    std::vector<std::string> steps;
    std::vector<WPARAM> pings;
    UINT quitMessage = 0;
    WPARAM quitCode = 0;
    bool deleted = false;
    ~Record() { ::CloseHandle(event); }
};
// Points at the running test's record. The threads write to it without a lock, so a test reads the
// steps and values only while the thread is still suspended or after it has ended.
Record* g_record = NULL;

// Logs the stages of a thread's life into g_record. The framework creates the object from its
// runtime class with no constructor arguments, which is why the record is reached through a
// global.
class CTestThread : public CWinThread {
    DECLARE_DYNCREATE(CTestThread)
public:
    BOOL InitInstance() override
    {
        g_record->steps.push_back("init");
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Window messages and system messages are left out, so the steps hold just the posted test
        // messages, one "pre" for each.
        if (pMsg->hwnd == NULL && pMsg->message >= WM_APP)
            g_record->steps.push_back("pre");
        if (pMsg->message == WM_TEST_SWALLOWED)
            return TRUE;  // handled here: the map must not see it
        return CWinThread::PreTranslateMessage(pMsg);
    }
    int ExitInstance() override
    {
        g_record->steps.push_back("exit");
        // The run loop leaves the message that ended it in m_msgCur, so at this point it should be
        // WM_QUIT with the exit code in wParam.
        g_record->quitMessage = m_msgCur.message;
        g_record->quitCode = m_msgCur.wParam;
        return CWinThread::ExitInstance();
    }
    // Runs for a delete by the test as well as for self-deletion; the flag lives in the record
    // because the object is gone afterwards.
    ~CTestThread() override { g_record->deleted = true; }

protected:
    afx_msg void OnPing(WPARAM wParam, LPARAM)
    {
        g_record->steps.push_back("map");
        g_record->pings.push_back(wParam);
        ::SetEvent(g_record->event);
    }
    // PostQuitMessage acts on the calling thread's queue, so the quit has to be asked for by a
    // message handled on this thread.
    afx_msg void OnTestQuit(WPARAM wParam, LPARAM) { ::PostQuitMessage((int)wParam); }
    afx_msg void OnSwallowed(WPARAM, LPARAM) { g_record->steps.push_back("swallowed reached the map"); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CTestThread, CWinThread)

BEGIN_MESSAGE_MAP(CTestThread, CWinThread)
    ON_THREAD_MESSAGE(WM_TEST_PING, OnPing)
    ON_THREAD_MESSAGE(WM_TEST_QUIT, OnTestQuit)
    ON_THREAD_MESSAGE(WM_TEST_SWALLOWED, OnSwallowed)
END_MESSAGE_MAP()

class ThreadTest : public ::testing::Test {
protected:
    void SetUp() override { g_record = &record; }
    void TearDown() override { g_record = NULL; }

    // Starts a CTestThread that the test owns (no self-deletion), so that its
    // state can be read after it ended.
    CWinThread* StartOwned(DWORD flags)
    {
        // Created suspended in every case, because m_bAutoDelete must be cleared before the thread
        // can run; a quick thread could otherwise delete itself first. A caller that passed
        // CREATE_SUSPENDED has to resume it, and every caller deletes the object after the
        // thread's end.
        CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CTestThread), THREAD_PRIORITY_NORMAL, 0, flags | CREATE_SUSPENDED);
        thread->m_bAutoDelete = FALSE;
        if (!(flags & CREATE_SUSPENDED))
            thread->ResumeThread();
        return thread;
    }
    Record record;
};

TEST_F(ThreadTest, SuspendedThreadTakesMessagesPostedBeforeItRuns)
{
    CWinThread* thread = StartOwned(CREATE_SUSPENDED);
    ASSERT_NE(nullptr, thread);
    // The thread has not run a single instruction of its own yet; both posts must succeed and be
    // delivered later in the same order, 11 before 12.
    EXPECT_TRUE(thread->PostThreadMessage(WM_TEST_PING, 11, 0));
    EXPECT_TRUE(thread->PostThreadMessage(WM_TEST_PING, 12, 0));
    EXPECT_TRUE(record.steps.empty());  // still held
    // ResumeThread returns the previous suspend count, and 1 means that this call lets the thread
    // go.
    EXPECT_EQ(1u, thread->ResumeThread());

    thread->PostThreadMessage(WM_TEST_QUIT, 3, 0);
    AwaitThreadEnd(thread->m_hThread, kWait);
    EXPECT_EQ((std::vector<WPARAM>{11, 12}), record.pings);
    delete thread;
}

TEST_F(ThreadTest, QuitEndsRunAndStaysInCurrentMessage)
{
    CWinThread* thread = StartOwned(0);
    thread->PostThreadMessage(WM_TEST_QUIT, 42, 0);
    AwaitThreadEnd(thread->m_hThread, kWait);
    DWORD exitCode = 0;
    ::GetExitCodeThread(thread->m_hThread, &exitCode);
    // The 42 travels from the posted wParam through OnTestQuit and PostQuitMessage into WM_QUIT,
    // and from there through ExitInstance to the thread's exit code.
    EXPECT_EQ(42u, exitCode);
    EXPECT_EQ((UINT)WM_QUIT, record.quitMessage);
    EXPECT_EQ(42u, record.quitCode);
    EXPECT_EQ((UINT)WM_QUIT, thread->m_msgCur.message);
    // The single "pre" belongs to WM_TEST_QUIT. OnTestQuit logs nothing, and WM_QUIT ends the loop
    // without adding a step.
    EXPECT_EQ((std::vector<std::string>{"init", "pre", "exit"}), record.steps);
    EXPECT_FALSE(record.deleted);
    delete thread;
    EXPECT_TRUE(record.deleted);
}

TEST_F(ThreadTest, PreTranslateMessageSeesThreadMessagesBeforeTheMap)
{
    CWinThread* thread = StartOwned(0);
    thread->PostThreadMessage(WM_TEST_SWALLOWED, 0, 0);
    thread->PostThreadMessage(WM_TEST_PING, 1, 0);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(record.event, kWait));
    thread->PostThreadMessage(WM_TEST_QUIT, 0, 0);
    AwaitThreadEnd(thread->m_hThread, kWait);
    // The swallowed message gives the first "pre" and no "map", the ping gives "pre" and "map",
    // and the quit message gives the last "pre".
    EXPECT_EQ((std::vector<std::string>{"init", "pre", "pre", "map", "pre", "exit"}), record.steps);
    delete thread;
}

TEST_F(ThreadTest, AutoDeleteThreadDeletesItselfAfterExitInstance)
{
    CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CTestThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_TRUE(thread->m_bAutoDelete);
    // The object may delete itself and close m_hThread at any moment once it runs, so the test
    // waits on a handle of its own. SYNCHRONIZE is the right that waiting needs.
    HANDLE handle = NULL;
    ::DuplicateHandle(::GetCurrentProcess(), thread->m_hThread, ::GetCurrentProcess(), &handle, SYNCHRONIZE, FALSE, 0);
    // Posted before the thread is resumed, since the test must not rely on the thread pointer
    // afterwards.
    thread->PostThreadMessage(WM_TEST_QUIT, 0, 0);
    thread->ResumeThread();
    AwaitThreadEnd(handle, kWait);
    ::CloseHandle(handle);
    EXPECT_TRUE(record.deleted);
    EXPECT_EQ("exit", record.steps.back());
}

// Refuses to start. Its InitInstance replaces the inherited one, so "refuse" is logged instead of
// "init", while ExitInstance is still the inherited one that logs "exit".
class CRefusingThread : public CTestThread {
    DECLARE_DYNCREATE(CRefusingThread)
public:
    BOOL InitInstance() override
    {
        g_record->steps.push_back("refuse");
        return FALSE;
    }
    int Run() override
    {
        g_record->steps.push_back("run");
        return 0;
    }
};
IMPLEMENT_DYNCREATE(CRefusingThread, CTestThread)

TEST_F(ThreadTest, FailedInitInstanceSkipsRunButCallsExitInstance)
{
    CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CRefusingThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    AwaitThreadEnd(thread->m_hThread, kWait);
    EXPECT_EQ((std::vector<std::string>{"refuse", "exit"}), record.steps);
    delete thread;
}

// Shows that a plain function also runs with a CWinThread behind it. Its return value becomes the
// exit code: 21 * 2 = 42.
UINT WorkerProc(LPVOID pParam)
{
    EXPECT_NE(nullptr, AfxGetThread());
    return *static_cast<UINT*>(pParam) * 2;
}

TEST_F(ThreadTest, WorkerThreadRunsItsFunction)
{
    UINT value = 21;
    CWinThread* thread = AfxBeginThread(WorkerProc, &value, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    AwaitThreadEnd(thread->m_hThread, kWait);
    DWORD exitCode = 0;
    ::GetExitCodeThread(thread->m_hThread, &exitCode);
    EXPECT_EQ(42u, exitCode);
    delete thread;
}

// A thread whose main window is a hidden framework window with a timer.
class CTimerWnd : public CWnd {
public:
    int ticks = 0;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        if (nIDEvent != 7)
            return;
        // Waiting for the second tick shows that the timer repeats.
        if (++ticks == 2) {
            KillTimer(7);
            // Logged before the window goes, because DestroyWindow leads to PostNcDestroy, which
            // deletes this object. The comparison prints as "1" when the tick came on the thread's
            // own ID.
            g_record->steps.push_back("ticked on " + std::to_string(::GetCurrentThreadId() == AfxGetThread()->m_nThreadID));
            DestroyWindow();  // the main window going ends the thread's loop
        }
    }
    // The window is created with new and nobody else deletes it; no member may be used once this
    // has run.
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimerWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class CTimerThread : public CWinThread {
    DECLARE_DYNCREATE(CTimerThread)
public:
    BOOL InitInstance() override
    {
        CTimerWnd* pWnd = new CTimerWnd;
        if (!pWnd->CreateEx(0, AfxRegisterWndClass(0), "timer", WS_OVERLAPPED, 0, 0, 0, 0, NULL, NULL))
            return FALSE;
        // Makes the window the thread's main window; without this its destruction would not end
        // the loop and the test would wait in vain.
        m_pMainWnd = pWnd;
        pWnd->SetTimer(7, 10, NULL);
        return TRUE;
    }
    int ExitInstance() override
    {
        // The window object has deleted itself by now, so a pointer left here would dangle.
        g_record->steps.push_back(m_pMainWnd == NULL ? "main window cleared" : "main window left");
        return CWinThread::ExitInstance();
    }
};
IMPLEMENT_DYNCREATE(CTimerThread, CWinThread)

TEST_F(ThreadTest, HiddenWindowTimerFiresOnWorkerThread)
{
    CWinThread* thread = AfxBeginThread(RUNTIME_CLASS(CTimerThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    AwaitThreadEnd(thread->m_hThread, kWait);
    EXPECT_EQ((std::vector<std::string>{"ticked on 1", "main window cleared"}), record.steps);
    delete thread;
}

}  // namespace thread_tests
