// desktop_keeper [READY_FILE]: holds the Wine session's desktop open. Wine closes the
// desktop (and its explorer process) a second after the last program using it ends,
// and the next program starts it again: a second or more per test process, several
// under emulation. Started detached by scripts/wine-env.sh, which waits for READY_FILE:
// the desktop is then up, started by this process, so that no test starts it with the
// test's output as its own (it would hold ctest's pipe open). Ended with the session.
#include <windows.h>

int main(int argc, char** argv) {
  GetDesktopWindow();  // starts the desktop if need be, and makes this thread its user
  if (argc > 1) {
    HANDLE ready = CreateFileA(argv[1], GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
  }
  Sleep(INFINITE);
  return 0;
}
