// Run by the launcher's own tests: reports from inside the process what the build's
// Wine launcher runs (its pointer size and the size of the open-file dialog's
// structure, which differ between the 32-bit and the 64-bit build), then ends as its
// argument says: "crash" by an access violation, "lane" after naming the Wine prefix
// and display it runs in, "waiter" with a thread still waiting for the main thread (as
// the test library's watcher thread does), a number with that exit code.
#include <windows.h>
#include <commdlg.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

DWORD WINAPI WaitForever(LPVOID mainThread) {
  WaitForSingleObject(static_cast<HANDLE>(mainThread), INFINITE);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::printf("pointer %u OPENFILENAME %u\n", static_cast<unsigned>(sizeof(void*)),
              static_cast<unsigned>(sizeof(OPENFILENAMEA)));
  std::fflush(stdout);
  if (argc > 1 && std::strcmp(argv[1], "lane") == 0) {
    char prefix[MAX_PATH] = "", display[64] = "";
    GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix);
    GetEnvironmentVariableA("DISPLAY", display, sizeof display);
    std::printf("prefix %s display %s\n", prefix, display);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "waiter") == 0) {
    HANDLE self = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, SYNCHRONIZE, FALSE, 0);
    HANDLE waiter = CreateThread(nullptr, 0, WaitForever, self, 0, nullptr);
    CloseHandle(waiter);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "crash") == 0) {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  return argc > 1 ? std::atoi(argv[1]) : 0;
}
