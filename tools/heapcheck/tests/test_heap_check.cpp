// The heap checks of the test run (the "heap." cases) catch a read of freed memory:
// a program that reads a cell through a pointer into a freed vector must fail under
// them. This test runs in the heap-checked pass only, and its child inherits the
// pass's environment.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {

std::string ProgramBesideThisOne(const char* name)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.erase(folder.find_last_of("\\/") + 1);
    return folder + name;
}

// Runs a program and returns its exit code (-1 when it did not start or end in time).
long ExitCodeOf(const std::string& program)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string commandLine = "\"" + program + "\"";
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<long>(code);
}

} // namespace

TEST(HeapCheck, AReadOfFreedMemoryFails)
{
    char setting[256] = "";
    GetEnvironmentVariableA("WINEDEBUG", setting, sizeof setting);
    EXPECT_NE(std::string::npos, std::string(setting).find("warn+heap")) << "WINEDEBUG=" << setting;
    EXPECT_EQ(3, ExitCodeOf(ProgramBesideThisOne("heapcheck_freed_read.exe")))
        << "the freed vector still held its cell: the heap checks do not fill freed blocks";
}
