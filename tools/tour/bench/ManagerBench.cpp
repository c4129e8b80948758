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
#include <tlhelp32.h>
#include <algorithm>
#include <cstddef>
#include <atomic>
#include <map>
#include <thread>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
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

// Answers with OK a notice box the manager shows; the time from finding it to its
// going, which a person would spend reading it (0 when there is none).
double AnswerNotice(const CClock& clock, HANDLE hProcess)
{
    HWND hBox = wintest::FindTopWindow(::GetProcessId(hProcess), wintest::WindowQuery{"#32770", -1, nullptr});
    if (!hBox || !::IsWindowVisible(hBox))
        return 0;
    const double found = clock.Now();
    HWND hOk = wintest::FindChild(hBox, wintest::WindowQuery{"Button", IDOK, nullptr});
    if (!hOk)
        return 0;
    wintest::WaitForIdle(hBox);
    wintest::Click(hOk);
    WaitUntil([&] { return !::IsWindow(hBox); }, 5000);
    if (const char* trace = getenv("BENCH_TRACE"); trace && *trace)
        printf("  (a notice answered)\n");
    return clock.Now() - found;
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
    // are enabled again and the manager idle (for the settle time, taken off). A notice
    // the screen shows as it opens (the LCR screen's, when it corrects codes) keeps
    // the frame disabled until answered: it is answered with OK, and the time it stood
    // waiting for the person is taken off too.
    const DWORD settleMs = 300;
    double personMs = 0;
    bool isReady = false;
    for (double waited = 0; !isReady && waited < 60000; waited = clock.Now() - start) {
        isReady = wintest::WaitForReady(hTree, settleMs, settleMs + 200);
        if (!isReady)
            personMs += AnswerNotice(clock, hProcess);
    }
    const double ready = clock.Now() - settleMs - personMs;
    if (const char* trace = getenv("BENCH_TRACE"); trace && *trace)
        printf("  %-60s selected %6.0f, ready %6.0f ms\n", entry.text.c_str(), selected - start, ready - start);
    return ready - start;
}

// Where the manager's user-interface thread is while screens switch: a sampler that
// stops the thread every 5 ms, notes the module its instruction pointer is in, and
// lets it run on.
class CSampler {
public:
    CSampler(HANDLE hProcess, DWORD threadId) : m_process(hProcess), m_threadId(threadId)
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
        m_cpuAtStart = ThreadTimes();
        m_running = true;
        m_worker = std::thread([this] { Run(); });
    }
    void Stop()
    {
        if (!m_running)
            return;
        m_running = false;
        m_worker.join();
        m_lastCpu.clear();
        for (const auto& thread : ThreadTimes()) {
            auto before = m_cpuAtStart.find(thread.first);
            m_lastCpu[thread.first] = thread.second - (before != m_cpuAtStart.end() ? before->second : 0);
        }
    }
    // The processor time each thread of the manager used during the last switch, in ms,
    // the user-interface thread first: "ui 412, 1234 80, ..." (threads without any left out).
    std::string LastCpu() const
    {
        std::string text;
        char part[64];
        for (const auto& thread : m_lastCpu) {
            if (thread.second < 1)
                continue;
            if (thread.first == m_threadId)
                snprintf(part, sizeof part, "ui %.0f", thread.second);
            else
                snprintf(part, sizeof part, "%lu %.0f", static_cast<unsigned long>(thread.first), thread.second);
            text += (text.empty() ? "" : ", ") + std::string(part);
        }
        return text;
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
        if (m_stacks) {
            PrintTop("the program's own code nearest to the samples", m_innermost, 40);
            PrintTop("the program's three innermost places on the stack", m_chains, 40);
            PrintTop("the executable's own nearest place", m_program, 40);
        }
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
                    if (m_stacks)
                        CountOwnCallers(context.Rip, context.Rsp);
#else
                    ++m_counts[ModuleOf(context.Eip)];
                    if (m_stacks)
                        CountOwnCallers(context.Eip, context.Esp);
#endif
                }
                ::ResumeThread(m_thread);
            }
            ::Sleep(5);
        }
    }
    // Processor time (user and kernel, ms) of every thread of the manager.
    std::map<DWORD, double> ThreadTimes() const
    {
        std::map<DWORD, double> times;
        HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
        if (snapshot == INVALID_HANDLE_VALUE)
            return times;
        THREADENTRY32 entry = {sizeof entry};
        const DWORD process = ::GetProcessId(m_process);
        for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry)) {
            if (entry.th32OwnerProcessID != process)
                continue;
            HANDLE thread = ::OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
            FILETIME created, ended, kernel, user;
            if (thread && ::GetThreadTimes(thread, &created, &ended, &kernel, &user)) {
                auto ms = [](const FILETIME& t) {
                    return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 10000.0;
                };
                times[entry.th32ThreadID] = ms(kernel) + ms(user);
            }
            if (thread)
                ::CloseHandle(thread);
        }
        ::CloseHandle(snapshot);
        return times;
    }
    struct CModule {
        DWORD_PTR base;
        DWORD_PTR size;
        std::string name;
        bool own;  // the program's (from its folder), not Wine's
        std::vector<std::pair<DWORD_PTR, DWORD_PTR>> code;  // its executable sections
    };
    // The executable sections of a module, from its headers in the other process.
    void ReadCodeSections(CModule& module) const
    {
        IMAGE_DOS_HEADER dos = {};
        IMAGE_NT_HEADERS nt = {};
        SIZE_T read = 0;
        if (!::ReadProcessMemory(m_process, reinterpret_cast<LPCVOID>(module.base), &dos, sizeof dos, &read) ||
            !::ReadProcessMemory(m_process, reinterpret_cast<LPCVOID>(module.base + dos.e_lfanew), &nt, sizeof nt, &read))
            return;
        std::vector<IMAGE_SECTION_HEADER> sections(nt.FileHeader.NumberOfSections);
        const DWORD_PTR first = module.base + dos.e_lfanew + offsetof(IMAGE_NT_HEADERS, OptionalHeader) +
                                nt.FileHeader.SizeOfOptionalHeader;
        if (sections.empty() || !::ReadProcessMemory(m_process, reinterpret_cast<LPCVOID>(first), sections.data(),
                                                     sections.size() * sizeof sections[0], &read))
            return;
        for (const IMAGE_SECTION_HEADER& section : sections)
            if (section.Characteristics & IMAGE_SCN_MEM_EXECUTE)
                module.code.push_back({module.base + section.VirtualAddress,
                                       module.base + section.VirtualAddress + section.Misc.VirtualSize});
    }
    const CModule* FindOwnCode(DWORD_PTR address)
    {
        const CModule* module = Find(address);
        if (!module || !module->own)
            return nullptr;
        for (const auto& range : module->code)
            if (address >= range.first && address < range.second)
                return FollowsCall(address) ? module : nullptr;
        return nullptr;
    }
    // Whether the code before the address is a call: a return address, not an old
    // value that happens to lie in the code.
    bool FollowsCall(DWORD_PTR address)
    {
        auto known = m_returnAddresses.find(address);
        if (known != m_returnAddresses.end())
            return known->second;
        unsigned char code[7] = {};
        SIZE_T read = 0;
        bool call = false;
        if (::ReadProcessMemory(m_process, reinterpret_cast<LPCVOID>(address - 7), code, sizeof code, &read)) {
            call = code[2] == 0xE8;                                    // call rel32
            call = call || (code[1] == 0xFF && (code[2] & 0x38) == 0x10);  // call [mem32] forms
            call = call || (code[4] == 0xFF && (code[5] & 0x38) == 0x10);  // call [reg+disp8]
            call = call || (code[5] == 0xFF && (code[6] & 0xF8) == 0xD0);  // call reg
        }
        return m_returnAddresses[address] = call;
    }
    // BENCH_STACKS: the program's own code nearest to each sample, found by scanning the
    // stopped thread's stack for addresses inside the program's modules (return
    // addresses, mostly): "module+offset" of the innermost one and of the innermost
    // three, for addr2line.
    void CountOwnCallers(DWORD_PTR ip, DWORD_PTR sp)
    {
        std::string chain;
        int found = 0;
        if (const CModule* module = FindOwnCode(ip)) {
            chain = Place(*module, ip);
            ++m_innermost[chain];
            ++found;
        }
        DWORD_PTR words[4096];
        SIZE_T read = 0;
        ::ReadProcessMemory(m_process, reinterpret_cast<LPCVOID>(sp), words, sizeof words, &read);
        if (read == 0)  // the stack's end lies nearer than the buffer: read less
            ::ReadProcessMemory(m_process, reinterpret_cast<LPCVOID>(sp), words, 1024, &read);
        bool program = false;
        for (SIZE_T i = 0; i < read / sizeof(DWORD_PTR) && (found < 3 || !program); ++i) {
            const CModule* module = FindOwnCode(words[i]);
            if (!module)
                continue;
            // The program's own (not the framework's) nearest place: whose code asked.
            if (!program && module->name.size() > 4 && module->name.compare(module->name.size() - 4, 4, ".exe") == 0) {
                program = true;
                ++m_program[Place(*module, words[i])];
            }
            if (found >= 3)
                continue;
            if (found == 0)
                ++m_innermost[Place(*module, words[i])];
            chain += (chain.empty() ? "" : " < ") + Place(*module, words[i]);
            ++found;
        }
        ++m_chains[chain.empty() ? std::string("(none)") : chain];
    }
    static std::string Place(const CModule& module, DWORD_PTR address)
    {
        char text[300];
        snprintf(text, sizeof text, "%s+0x%lx", module.name.c_str(), static_cast<unsigned long>(address - module.base));
        return text;
    }
    const CModule* Find(DWORD_PTR address) const
    {
        for (const CModule& module : m_modules)
            if (address >= module.base && address < module.base + module.size)
                return &module;
        return nullptr;
    }
    static void PrintTop(const char* title, const std::map<std::string, int>& counts, size_t top)
    {
        int total = 0;
        std::vector<std::pair<int, std::string>> sorted;
        for (const auto& count : counts) {
            total += count.second;
            sorted.push_back({count.second, count.first});
        }
        std::sort(sorted.rbegin(), sorted.rend());
        printf("%s (%d samples):\n", title, total);
        for (size_t i = 0; i < sorted.size() && i < top; ++i)
            printf("  %5.1f%%  %s\n", 100.0 * sorted[i].first / (total ? total : 1), sorted[i].second.c_str());
    }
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
            char name[MAX_PATH] = {}, path[MAX_PATH] = {};
            ::GetModuleFileNameExA(m_process, modules[i], path, sizeof path);
            const bool own = !strstr(path, "\\windows\\") && !strstr(path, "\\WINDOWS\\");
            if (::GetModuleInformation(m_process, modules[i], &info, sizeof info) &&
                ::GetModuleBaseNameA(m_process, modules[i], name, sizeof name))
            {
                m_modules.push_back(CModule{reinterpret_cast<DWORD_PTR>(info.lpBaseOfDll), info.SizeOfImage, name, own, {}});
                if (own)
                    ReadCodeSections(m_modules.back());
            }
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
    DWORD m_threadId;
    std::map<DWORD, double> m_cpuAtStart, m_lastCpu;
    HANDLE m_thread = NULL;
    std::atomic<bool> m_running{false};
    std::thread m_worker;
    std::map<std::string, int> m_counts;
    std::map<std::string, int> m_innermost, m_chains, m_program;
    std::map<DWORD_PTR, bool> m_returnAddresses;
    const bool m_stacks = getenv("BENCH_STACKS") && *getenv("BENCH_STACKS");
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
        if (const char* trace = getenv("BENCH_TRACE"); trace && *trace)
            printf("    processor time of the manager's threads (ms): %s\n", sampler.LastCpu().c_str());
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
