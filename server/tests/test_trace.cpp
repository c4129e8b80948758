// The trace is switched on by an existing "trace.txt", empties it, keeps the order of
// the texts and never overruns a text's block.
#include <gtest/gtest.h>
#include "Trace.h"
#include "TestFolder.h"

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
