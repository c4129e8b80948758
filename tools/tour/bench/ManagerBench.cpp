// The manager's benchmark, as a person meets the times: Tavrel.exe started as the run
// command starts it (fresh profile), the demonstration system chosen in the password
// dialog, every entry of the navigation tree chosen with the mouse. It prints how long
// the start took to the main window filled with the demonstration data (in phases),
// how long each screen switch took (median and worst, the worst named), and the
// manager's memory after the log-in and after every screen was opened.
//   manager_bench.exe [RUNS]     (scripts/bench-manager.sh builds and runs it)
#include "Driver.h"
#include "ManagerSession.h"
#include <psapi.h>
#include <algorithm>
#include <atomic>
#include <map>
#include <thread>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

class CClock {
public:
    CClock() { ::QueryPerformanceFrequency(&m_frequency); }
    double Now() const
    {
        LARGE_INTEGER now;
        ::QueryPerformanceCounter(&now);
        return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(m_frequency.QuadPart);
    }

private:
    LARGE_INTEGER m_frequency;
};

struct CMemory {
    double workingSetMb = 0;
    double privateMb = 0;
};

CMemory MemoryOf(HANDLE hProcess)
{
    PROCESS_MEMORY_COUNTERS counters = {sizeof counters};
    CMemory memory;
    if (::GetProcessMemoryInfo(hProcess, &counters, sizeof counters)) {
        memory.workingSetMb = counters.WorkingSetSize / 1048576.0;
        memory.privateMb = counters.PagefileUsage / 1048576.0;
    }
    return memory;
}

// Waits until f() holds, polling every millisecond; false after timeoutMs.
template <typename Condition>
bool WaitUntil(Condition f, DWORD timeoutMs = 30000)
{
    DWORD start = ::GetTickCount();
    while (!f()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::Sleep(1);
    }
    return true;
}

std::string StatusTexts(HWND hStatusBar)
{
    std::string texts;
    for (int part = 0; part < wintest::StatusBarPartCount(hStatusBar); ++part)
        texts += wintest::StatusBarText(hStatusBar, part) + "|";
    return texts;
}

HTREEITEM SelectedItem(HWND hTree)
{
    return reinterpret_cast<HTREEITEM>(::SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

// Clicks the entry (its parent expanded first, outside the measured time) and
// measures from the click until the entry is selected and the manager, its views
// enabled again after reading the screen's items, waits for input: the screen switched,
// filled and painted.
double TimeSwitch(const CClock& clock, HANDLE hProcess, HWND hTree, const wintest::TreeEntry& entry)
{
    if (entry.path.size() > 1) {
        std::vector<std::string> parent(entry.path.begin(), entry.path.end() - 1);
        HTREEITEM parentItem = reinterpret_cast<HTREEITEM>(
            ::SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(entry.item)));
        if (!(::SendMessageA(hTree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(parentItem), TVIS_EXPANDED) & TVIS_EXPANDED))
            ::SendMessageA(hTree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parentItem));
    }
    ::SendMessageA(hTree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(entry.item));
    // The views stay disabled while a screen's items are read: a click before they are
    // enabled again is lost.
    wintest::WaitForReady(hTree);
    RECT rc;
    if (!wintest::TreeItemRect(hTree, entry.item, rc))
        return -1;
    const double start = clock.Now();
    wintest::ClickClientPoint(hTree, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    if (!WaitUntil([&] { return SelectedItem(hTree) == entry.item; }, 60000))
        printf("  %s: not selected after 60 s\n", entry.text.c_str());
    const double selected = clock.Now();
    // Then the screen reads its items with the views disabled: the switch ends when they
    // are enabled again and the manager idle (for the settle time, taken off).
    const DWORD settleMs = 300;
    wintest::WaitForReady(hTree, settleMs, 60000);
    const double ready = clock.Now() - settleMs;
    if (const char* trace = getenv("BENCH_TRACE"); trace && *trace)
        printf("  %-60s selected %6.0f, ready %6.0f ms\n", entry.text.c_str(), selected - start, ready - start);
    return ready - start;
}

// Where the manager's user-interface thread is while screens switch: a sampler that
// stops the thread every 5 ms, notes the module its instruction pointer is in, and
// lets it run on.
class CSampler {
public:
    CSampler(HANDLE hProcess, DWORD threadId) : m_process(hProcess)
    {
        m_thread = ::OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, threadId);
    }
    ~CSampler()
    {
        Stop();
        if (m_thread)
            ::CloseHandle(m_thread);
    }
    void Start()
    {
        if (!m_thread || m_running)
            return;
        ReadModules();
        m_running = true;
        m_worker = std::thread([this] { Run(); });
    }
    void Stop()
    {
        if (!m_running)
            return;
        m_running = false;
        m_worker.join();
    }
    void Print() const
    {
        int total = 0;
        for (const auto& count : m_counts)
            total += count.second;
        std::vector<std::pair<int, std::string>> sorted;
        for (const auto& count : m_counts)
            sorted.push_back({count.second, count.first});
        std::sort(sorted.rbegin(), sorted.rend());
        printf("where the user-interface thread was during the switches (%d samples):\n", total);
        for (size_t i = 0; i < sorted.size() && i < 12; ++i)
            printf("  %5.1f%%  %s\n", 100.0 * sorted[i].first / (total ? total : 1), sorted[i].second.c_str());
    }

private:
    void Run()
    {
        while (m_running) {
            if (::SuspendThread(m_thread) != (DWORD)-1) {
                CONTEXT context = {};
                context.ContextFlags = CONTEXT_CONTROL;
                if (::GetThreadContext(m_thread, &context)) {
#ifdef _WIN64
                    ++m_counts[ModuleOf(context.Rip)];
#else
                    ++m_counts[ModuleOf(context.Eip)];
#endif
                }
                ::ResumeThread(m_thread);
            }
            ::Sleep(5);
        }
    }
    struct CModule {
        DWORD_PTR base;
        DWORD_PTR size;
        std::string name;
    };
    // The modules loaded now: asked once per switch, as asking the other process for
    // every sample would slow it down.
    void ReadModules()
    {
        m_modules.clear();
        HMODULE modules[512];
        DWORD needed = 0;
        if (!::EnumProcessModules(m_process, modules, sizeof modules, &needed))
            return;
        for (DWORD i = 0; i < needed / sizeof(HMODULE) && i < 512; ++i) {
            MODULEINFO info = {};
            char name[MAX_PATH] = {};
            if (::GetModuleInformation(m_process, modules[i], &info, sizeof info) &&
                ::GetModuleBaseNameA(m_process, modules[i], name, sizeof name))
                m_modules.push_back(CModule{reinterpret_cast<DWORD_PTR>(info.lpBaseOfDll), info.SizeOfImage, name});
        }
    }
    std::string ModuleOf(DWORD_PTR address) const
    {
        for (const CModule& module : m_modules)
            if (address >= module.base && address < module.base + module.size)
                return module.name;
        return "(outside the modules: Wine's own code or a system call)";
    }

    std::vector<CModule> m_modules;
    HANDLE m_process;
    HANDLE m_thread = NULL;
    std::atomic<bool> m_running{false};
    std::thread m_worker;
    std::map<std::string, int> m_counts;
};

struct CSwitch {
    std::string name;
    double ms;
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool RunOnce(int run, std::vector<double>& starts, std::vector<CSwitch>& switches, CMemory& afterLogIn, CMemory& afterAll)
{
    CClock clock;
    tour::CKeptProfile profile;
    // The screens are measured, not the first-time wizard (it hides the tree while open).
    tour::MarkFirstTimeWizardSeen();
    const double t0 = clock.Now();
    tour::CManagerProcess manager;
    HWND hPassword = manager.WaitForDialog(nullptr, 60000);
    if (!hPassword) {
        fprintf(stderr, "run %d: no password dialog\n", run);
        return false;
    }
    ::WaitForInputIdle(manager.Handle(), 20000);
    const double tDialog = clock.Now();
    HWND hDemo = wintest::FindChild(hPassword, wintest::WindowQuery{"Button", tour::kDemoModeBox, nullptr});
    wintest::Click(hDemo);
    wintest::WaitForIdle(hPassword);
    const double tOk = clock.Now();
    wintest::Click(wintest::FindChild(hPassword, wintest::WindowQuery{"Button", tour::kPasswordOk, nullptr}));
    HWND hFrame = NULL, hTree = NULL, hStatusBar = NULL;
    WaitUntil([&] {
        hFrame = manager.Frame();
        hTree = hFrame ? wintest::FindChild(hFrame, wintest::WindowQuery{"SysTreeView32", -1, nullptr}) : NULL;
        return hTree && ::SendMessageA(hTree, TVM_GETCOUNT, 0, 0) > 0;
    });
    const double tTree = clock.Now();
    hStatusBar = hFrame ? wintest::FindChild(hFrame, wintest::WindowQuery{"msctls_statusbar32", -1, nullptr}) : NULL;
    if (!hTree || !hStatusBar) {
        fprintf(stderr, "run %d: no filled main window\n", run);
        return false;
    }
    WaitUntil([&] { return StatusTexts(hStatusBar).find("|Online|") != std::string::npos; });
    ::WaitForInputIdle(manager.Handle(), 20000);
    const double tFilled = clock.Now();
    starts.push_back(tFilled - t0 - (tOk - tDialog));
    printf("run %d: start to password dialog %.0f ms; OK to tree filled %.0f ms, to \"Online\" and idle %.0f ms; "
           "start to filled window without the person's clicks %.0f ms\n",
           run, tDialog - t0, tTree - tOk, tFilled - tOk, tFilled - t0 - (tOk - tDialog));
    afterLogIn = MemoryOf(manager.Handle());

    CSampler sampler(manager.Handle(), manager.MainThreadId());
    // BENCH_ONLY: only the entries whose text holds this text (a quicker look at a few).
    const char* only = getenv("BENCH_ONLY");
    for (const wintest::TreeEntry& entry : wintest::TreeEntries(hTree)) {
        if (only && *only && entry.text.find(only) == std::string::npos)
            continue;
        sampler.Start();
        double ms = TimeSwitch(clock, manager.Handle(), hTree, entry);
        sampler.Stop();
        std::string name;
        for (const std::string& part : entry.path)
            name += (name.empty() ? "" : " > ") + part;
        if (ms >= 0)
            switches.push_back(CSwitch{name, ms});
    }
    afterAll = MemoryOf(manager.Handle());
    sampler.Print();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? atoi(argv[1]) : 1;
    std::vector<double> starts;
    std::vector<CSwitch> switches;
    CMemory afterLogIn, afterAll;
    for (int run = 1; run <= runs; ++run)
        if (!RunOnce(run, starts, switches, afterLogIn, afterAll))
            return 1;

    std::vector<double> times;
    for (const CSwitch& s : switches)
        times.push_back(s.ms);
    std::vector<CSwitch> sorted = switches;
    std::sort(sorted.begin(), sorted.end(), [](const CSwitch& a, const CSwitch& b) { return a.ms > b.ms; });
    printf("\nstart to the filled main window (median of %d): %.0f ms\n", runs, Median(starts));
    printf("screen switches: %zu, median %.0f ms, worst %.0f ms (%s)\n", switches.size(), Median(times),
           sorted.empty() ? 0.0 : sorted[0].ms, sorted.empty() ? "" : sorted[0].name.c_str());
    printf("slowest switches:\n");
    for (size_t i = 0; i < sorted.size() && i < 8; ++i)
        printf("  %6.0f ms  %s\n", sorted[i].ms, sorted[i].name.c_str());
    printf("memory after the log-in: working set %.1f MB, private %.1f MB\n", afterLogIn.workingSetMb, afterLogIn.privateMb);
    printf("memory after every screen was opened: working set %.1f MB, private %.1f MB\n", afterAll.workingSetMb,
           afterAll.privateMb);
    return 0;
}
