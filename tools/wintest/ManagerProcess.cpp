/*
 * Runs Tavrel.exe for a test with the user's registry profile moved out of its way. CKeptProfile
 * copies the profile key to a second key and deletes the original, then reverses this when
 * destroyed. It has to be constructed before CManagerProcess and destroyed after it, so that the
 * program starts without the old profile and whatever it writes while closing is dropped before
 * the old one returns. CManagerProcess finds the program's windows by process id and closes them
 * with posted messages.
 */
#include "ManagerProcess.h"
#include "Driver.h"
#include <shlwapi.h>

namespace wintest {

namespace {

const char kProfile[] = "Software\\Norvane\\Tavrel";
const char kProfileKept[] = "Software\\Norvane\\Tavrel.test-kept";

// Copies into whatever the target already holds, so callers delete the target first; false when
// the source key does not exist.
bool CopyKey(const char* from, const char* to)
{
    HKEY hFrom = NULL, hTo = NULL;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, from, 0, KEY_READ, &hFrom) != ERROR_SUCCESS)
        return false;
    const bool copied = ::RegCreateKeyExA(HKEY_CURRENT_USER, to, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hTo, NULL) ==
                            ERROR_SUCCESS &&
                        ::SHCopyKeyA(hFrom, NULL, hTo, 0) == ERROR_SUCCESS;
    if (hTo)
        ::RegCloseKey(hTo);
    ::RegCloseKey(hFrom);
    return copied;
}

struct FrameSearch {
    DWORD process;
    HWND found;
};

// The main frame is the process's visible top-level window with a status bar.
BOOL CALLBACK VisitForFrame(HWND hWnd, LPARAM lParam)
{
    const int kStatusBar = 0xE801;
    FrameSearch* search = reinterpret_cast<FrameSearch*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(hWnd, &owner);
    if (owner != search->process || !::IsWindowVisible(hWnd) || ::GetDlgItem(hWnd, kStatusBar) == NULL)
        return TRUE;
    search->found = hWnd;
    return FALSE;
}

}  // namespace

CKeptProfile::CKeptProfile()
{
    ::SHDeleteKeyA(HKEY_CURRENT_USER, kProfileKept);
    // Stays false when there was no profile, and the destructor then only deletes what the test
    // left.
    m_kept = CopyKey(kProfile, kProfileKept);
    ::SHDeleteKeyA(HKEY_CURRENT_USER, kProfile);
}

CKeptProfile::~CKeptProfile()
{
    ::SHDeleteKeyA(HKEY_CURRENT_USER, kProfile);
    if (m_kept)
        CopyKey(kProfileKept, kProfile);
    ::SHDeleteKeyA(HKEY_CURRENT_USER, kProfileKept);
}

const char* CKeptProfile::Key() { return kProfile; }

CManagerProcess::CManagerProcess(const std::string& arguments)
{
    std::string command = "Tavrel.exe";
    if (!arguments.empty())
        command += " " + arguments;
    STARTUPINFOA startup = {sizeof(startup)};
    // A zeroed structure makes Started() false and lets the destructor return at once.
    if (!::CreateProcessA("Tavrel.exe", &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &m_process))
        m_process = PROCESS_INFORMATION();
}

CManagerProcess::~CManagerProcess()
{
    if (!m_process.hProcess)
        return;
    if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        // Dialogs can be stacked: each pass cancels one and gives it 300 ms to go before the next
        // search.
        for (int i = 0; i < 3; ++i)
            if (HWND hDialog = FindTopWindow(Id(), WindowQuery{"#32770", -1, nullptr}))
                ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0), ::Sleep(300);
        if (HWND hFrame = Frame())
            ::PostMessageA(hFrame, WM_CLOSE, 0, 0);
        // A save question or a log-out's wait may come up while it closes.
        for (int i = 0; i < 40 && ::WaitForSingleObject(m_process.hProcess, 500) == WAIT_TIMEOUT; ++i)
            if (HWND hDialog = FindTopWindow(Id(), WindowQuery{"#32770", -1, nullptr}))
                ::PostMessageA(hDialog, WM_COMMAND, IDNO, 0);
        // Still running here means that up to 40 waits of 500 ms, 20 s in all, have passed.
        if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(m_process.hProcess, 1);
    }
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
}

HWND CManagerProcess::Frame() const
{
    FrameSearch search = {Id(), NULL};
    ::EnumWindows(VisitForFrame, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND CManagerProcess::WaitForFrame(DWORD timeoutMs) const
{
    // Looks before it checks the time: a timeout of 0 still looks once, and 100 looks after 0, 50
    // and 100 ms of sleep.
    for (DWORD waited = 0;; waited += 50) {
        if (HWND hFrame = Frame())
            return hFrame;
        if (waited >= timeoutMs)
            return NULL;
        ::Sleep(50);
    }
}

bool CManagerProcess::WaitForExit(DWORD timeoutMs, DWORD* code)
{
    if (!m_process.hProcess || ::WaitForSingleObject(m_process.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return false;
    if (code)
        ::GetExitCodeProcess(m_process.hProcess, code);
    return true;
}

}  // namespace wintest
