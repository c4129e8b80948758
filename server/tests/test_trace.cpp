// The trace is switched on by an existing "trace.txt", empties it, keeps the order of
// the texts and never overruns a text's block.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include "Trace.h"
#include "TestFolder.h"
#include <tlhelp32.h>

TEST(Trace, WithoutFileStaysOffAndCreatesNothing)
{
    std::string folder = MakeTestFolder("off");
    SetTraceFolder(folder.c_str());
    Trace("first %d\n", 1);
    ASSERT_TRUE(TraceWaitWritten(5000));
    EXPECT_EQ(GetTraceMode(), TraceOff);
    EXPECT_EQ(Trace("second\n"), 0);
    EXPECT_FALSE(FileExists(folder + "\\trace.txt"));
}

TEST(Trace, ExistingFileIsEmptiedAndTextsKeepTheirOrder)
{
    std::string folder = MakeTestFolder("on");
    WriteWholeFile(folder + "\\trace.txt", "old contents of an earlier run\n");
    SetTraceFolder(folder.c_str());
    Trace("Connection accepted using port %d!", 3100);
    Trace("One application on port %d has closed the connection!\n", 3100);
    for (int i = 0; i < 200; ++i)
        Trace("line %d\n", i);
    ASSERT_TRUE(TraceWaitWritten(5000));
    EXPECT_EQ(GetTraceMode(), TraceOn);

    std::string expected =
        "Connection accepted using port 3100!One application on port 3100 has closed the connection!\n";
    for (int i = 0; i < 200; ++i)
        expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(ReadWholeFile(folder + "\\trace.txt"), expected);
}

TEST(Trace, LongTextIsCutTo511Characters)
{
    std::string folder = MakeTestFolder("long");
    WriteWholeFile(folder + "\\trace.txt", "");
    SetTraceFolder(folder.c_str());
    std::string longText(2000, 'x');
    Trace("%s", longText.c_str());
    Trace("|end");
    ASSERT_TRUE(TraceWaitWritten(5000));
    EXPECT_EQ(ReadWholeFile(folder + "\\trace.txt"), std::string(511, 'x') + "|end");
}

static const int kTracesPerThread = 100;

static DWORD WINAPI TraceManyTimes(LPVOID)
{
    for (int i = 0; i < kTracesPerThread; ++i)
        Trace("t\n");
    return 0;
}

TEST(Trace, TextsFromSeveralThreadsAllArrive)
{
    std::string folder = MakeTestFolder("threads");
    WriteWholeFile(folder + "\\trace.txt", "");
    SetTraceFolder(folder.c_str());
    const int threads = 4;
    HANDLE handles[threads];
    for (int t = 0; t < threads; ++t)
        handles[t] = CreateThread(NULL, 0, TraceManyTimes, NULL, 0, NULL);
    WaitForMultipleObjects(threads, handles, TRUE, 10000);
    for (HANDLE h : handles)
        CloseHandle(h);
    ASSERT_TRUE(TraceWaitWritten(5000));
    std::string text = ReadWholeFile(folder + "\\trace.txt");
    EXPECT_EQ(text.size(), size_t(threads * kTracesPerThread * 2));
}

// Threads of this process other than the calling one that still run.
static int OtherRunningThreads()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    int running = 0;
    THREADENTRY32 entry = {sizeof entry};
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId() || entry.th32ThreadID == GetCurrentThreadId())
            continue;
        HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, entry.th32ThreadID);
        if (thread && WaitForSingleObject(thread, 0) == WAIT_TIMEOUT)
            ++running;
        if (thread)
            CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return running;
}

static std::string g_endFolder;

// Runs at the program's end after the trace's own end (handlers run last registered
// first): the last text is written, and no other thread is left that the process's
// end would cut off.
static void ExpectTheTraceThreadEnded()
{
    const int running = OtherRunningThreads();
    const std::string text = ReadWholeFile(g_endFolder + "\\trace.txt");
    if (running != 0 || text != "first\nlast\n") {
        std::fprintf(stderr, "at the program's end: %d other thread(s) still running, the trace holds \"%s\"\n", running,
                     text.c_str());
        std::fflush(stderr);
        _exit(1);
    }
}

// A thread that the process's end cuts off may hold a lock that the end then waits for
// without limit; under load a program that had traced once did not end. The trace
// thread writes what was posted and ends when the program ends.
TEST(Trace, TheTraceThreadWritesTheLastTextAndEndsWithTheProgram)
{
    g_endFolder = MakeTestFolder("end");
    WriteWholeFile(g_endFolder + "\\trace.txt", "");
    SetTraceFolder(g_endFolder.c_str());
    atexit(ExpectTheTraceThreadEnded);  // before the first text: it runs after the trace's end
    Trace("first\n");
    ASSERT_TRUE(TraceWaitWritten(5000));
    EXPECT_EQ(GetTraceMode(), TraceOn);
    EXPECT_EQ(OtherRunningThreads(), 1) << "the trace thread runs while the program does";
    Trace("last\n");  // not waited for: the end writes it
}
