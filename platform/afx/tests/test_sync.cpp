/*
 * Checks the lock classes and CEvent against real Win32 threads. Critical sections and mutexes let
 * their owner enter again, so exclusion shows only from a second thread: RunOnThread runs a lambda
 * there and hands its result back through the thread's exit code, with 1 for "got it" and 0 for
 * "refused". Most probes use a zero timeout or a try call, so a held object gives an answer at
 * once instead of blocking the test.
 */
#include <afx.h>
#include <gtest/gtest.h>

namespace {

// Runs body on a new thread and waits for it.
template <class BODY> DWORD RunOnThread(BODY body)
{
    struct Starter
    {
        static DWORD WINAPI Run(LPVOID param) { return (*static_cast<BODY*>(param))(); }
    };
    // The thread gets the address of this function's own parameter, so the wait below must not be
    // bounded or dropped: body has to outlive the thread.
    HANDLE thread = CreateThread(NULL, 0, Starter::Run, &body, 0, NULL);
    WaitForSingleObject(thread, INFINITE);
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    return code;
}

} // namespace

TEST(CCriticalSection, IsRecursiveOnOneThreadAndExcludesOthers)
{
    CCriticalSection section;
    section.Lock();
    section.Lock(); // the owner enters again
    EXPECT_EQ(0u, RunOnThread([&]() -> DWORD { return TryEnterCriticalSection(section) ? 1 : 0; }));
    section.Unlock();
    // Two Lock calls against one Unlock leave the section held once, so others are still kept out.
    EXPECT_EQ(0u, RunOnThread([&]() -> DWORD { return TryEnterCriticalSection(section) ? 1 : 0; }));
    section.Unlock();
    EXPECT_EQ(1u, RunOnThread([&]() -> DWORD {
        if (!TryEnterCriticalSection(section))
            return 0;
        LeaveCriticalSection(section);
        return 1;
    }));
}

TEST(CCriticalSection, SingleLockGuardsACounterAcrossThreads)
{
    CCriticalSection section;
    long counter = 0;
    struct Worker
    {
        CCriticalSection* section;
        long* counter;
        static DWORD WINAPI Run(LPVOID param)
        {
            Worker* self = static_cast<Worker*>(param);
            for (int i = 0; i < 10000; ++i) {
                // Taken by the constructor and released by the destructor at the end of each pass,
                // which makes the read and the write below one step. Without it two threads could
                // read the same value and lose an increment.
                CSingleLock lock(self->section, TRUE);
                long value = *self->counter;
                *self->counter = value + 1;
            }
            return 0;
        }
    } worker = {&section, &counter};
    HANDLE threads[4];
    for (HANDLE& h : threads)
        h = CreateThread(NULL, 0, Worker::Run, &worker, 0, NULL);
    // All four threads share worker, section and counter on this stack frame, so they must end
    // before the total of 4 * 10000 is read.
    WaitForMultipleObjects(4, threads, TRUE, INFINITE);
    for (HANDLE h : threads)
        CloseHandle(h);
    EXPECT_EQ(40000, counter);
}

TEST(CEvent, ManualAndAutoReset)
{
    CEvent manual(FALSE, TRUE);
    EXPECT_FALSE(manual.Lock(0));
    manual.SetEvent();
    EXPECT_TRUE(manual.Lock(0));
    EXPECT_TRUE(manual.Lock(0)); // stays signalled
    manual.ResetEvent();
    EXPECT_FALSE(manual.Lock(0));

    CEvent automatic(TRUE); // created signalled, resets on the first wait
    EXPECT_TRUE(automatic.Lock(0));
    EXPECT_FALSE(automatic.Lock(0));

    CEvent started(FALSE, TRUE);
    EXPECT_EQ(0u, RunOnThread([&]() -> DWORD { started.SetEvent(); return 0; }));
    CSingleLock lock(&started);
    EXPECT_TRUE(lock.Lock(1000));
    EXPECT_TRUE(lock.IsLocked());
}

TEST(CMutex, OwnedByOneThreadAtATime)
{
    CMutex mutex;
    {
        CSingleLock lock(&mutex, TRUE);
        EXPECT_TRUE(lock.IsLocked());
        // Asked from another thread because the owner itself would be let in again.
        EXPECT_EQ(0u, RunOnThread([&]() -> DWORD { return mutex.Lock(0) ? 1 : 0; }));
    }
    EXPECT_EQ(1u, RunOnThread([&]() -> DWORD {
        BOOL got = mutex.Lock(0);
        if (got)
            mutex.Unlock();
        return got ? 1 : 0;
    }));
}

TEST(CSemaphore, CountsItsHolders)
{
    CSemaphore semaphore(2, 2);
    EXPECT_TRUE(semaphore.Lock(0));
    EXPECT_TRUE(semaphore.Lock(0));
    EXPECT_FALSE(semaphore.Lock(0));
    LONG previous = -1;
    // Gives back both counts in one call; previous receives the count before the release, 0 since
    // both were taken.
    EXPECT_TRUE(semaphore.Unlock(2, &previous));
    EXPECT_EQ(0, previous);
}

TEST(CMultiLock, WaitsForAnyOrAll)
{
    CEvent first(FALSE, TRUE), second(FALSE, TRUE);
    CSyncObject* objects[] = {&first, &second};
    CMultiLock lock(objects, 2);
    EXPECT_EQ((DWORD)WAIT_TIMEOUT, lock.Lock(0, FALSE));
    second.SetEvent();
    // The result carries the index of the object that ended the wait, here 1 for second.
    EXPECT_EQ(WAIT_OBJECT_0 + 1, lock.Lock(0, FALSE));
    EXPECT_TRUE(lock.IsLocked(1));
    EXPECT_FALSE(lock.IsLocked(0));
    // second is manual-reset and so still signalled, but a wait for all also needs first.
    EXPECT_EQ((DWORD)WAIT_TIMEOUT, lock.Lock(0, TRUE));
    first.SetEvent();
    EXPECT_EQ(WAIT_OBJECT_0, lock.Lock(0, TRUE));
    EXPECT_TRUE(lock.IsLocked(0));

    CCriticalSection section;
    // A critical section has no kernel handle to wait on, so the constructor must throw.
    CSyncObject* withSection[] = {&first, &section};
    bool refused = false;
    try {
        CMultiLock bad(withSection, 2);
    } catch (CException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}
