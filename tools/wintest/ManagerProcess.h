// The manager Tavrel.exe for tests that use it as a person does: started from the
// build's bin folder with a command line, found by its main window, closed as a
// person closes it. One manager runs per Wine prefix (mutex "Manager"): such tests
// are window tests, each in a display lane with a prefix of its own.
#pragma once
#include <windows.h>
#include <string>

namespace wintest {

// The manager's profile (HKCU\Software\Norvane\Tavrel) kept aside while a test runs
// on a fresh one, and put back when it ends.
class CKeptProfile {
public:
    CKeptProfile();
    ~CKeptProfile();
    CKeptProfile(const CKeptProfile&) = delete;
    CKeptProfile& operator=(const CKeptProfile&) = delete;
    static const char* Key();

private:
    bool m_kept = false;
};

class CManagerProcess {
public:
    explicit CManagerProcess(const std::string& arguments = std::string());
    // Ends the program if it still runs: open dialogs cancelled, the main window
    // closed, and ended by force after 20 s.
    ~CManagerProcess();
    CManagerProcess(const CManagerProcess&) = delete;
    CManagerProcess& operator=(const CManagerProcess&) = delete;

    bool Started() const { return m_process.hProcess != NULL; }
    DWORD Id() const { return m_process.dwProcessId; }
    // The main frame: its visible top-level window with a status bar; NULL when none.
    HWND Frame() const;
    // The main frame, waited for.
    HWND WaitForFrame(DWORD timeoutMs = 30000) const;
    // True when the program ended within the time; its exit code in code.
    bool WaitForExit(DWORD timeoutMs, DWORD* code = nullptr);

private:
    PROCESS_INFORMATION m_process = {};
};

}  // namespace wintest
