/*
 * Runs a parser callback over mutated or fixed inputs inside this process, and ends the process
 * with a printed report when an input faults or hangs. RunCampaign and FeedOne record the input in
 * g_current, then FeedGuarded copies it to a block of its own and raises g_inParser around the
 * call. The Windows exception handler and the watchdog thread read that shared state to name the
 * input at fault. g_current has no lock, so inputs must be fed one at a time and recorded before
 * the flag goes up.
 */
#include "Campaign.h"
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#ifdef _WIN32
#include <windows.h>
#include "GuardPageHeap.h"
#else
#include <thread>
#include <unistd.h>
#endif

namespace fuzz {

namespace {

// The input a parser is working on: read by the fault handler and the watchdog.
struct Current {
    // Only the pointer is kept, so the name must outlive any report that could print it.
    const char* campaign = "";
    uint64_t seed = 0;
    uint64_t number = 0;
    std::string how;
    Bytes octets;
};
Current g_current;
std::atomic<bool> g_inParser(false);
std::atomic<uint64_t> g_started(0);  // inputs begun, for the watchdog

// Flushes both streams because EndProcess skips the normal exit that would write out buffered
// text.
void PrintCurrent(const char* what, const char* detail)
{
    fprintf(stderr, "FUZZ %s in %s: %s\n  seed=%llu input=%llu mutations=%s\n  octets=%s\n", what,
            g_current.campaign, detail, (unsigned long long)g_current.seed, (unsigned long long)g_current.number,
            g_current.how.c_str(), ToHex(g_current.octets).c_str());
    fflush(stderr);
    fflush(stdout);
}

[[noreturn]] void EndProcess()
{
#ifdef _WIN32
    TerminateProcess(GetCurrentProcess(), FaultExitCode);
#endif
    _exit(FaultExitCode);
}

unsigned HangLimitMs()
{
    const char* v = getenv("FUZZ_HANG_MS");
    return v != nullptr && *v ? unsigned(strtoul(v, nullptr, 10)) : 10000u;
}

#ifdef _WIN32
LONG CALLBACK OnException(EXCEPTION_POINTERS* info)
{
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    const bool fault = code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_ARRAY_BOUNDS_EXCEEDED
                       || code == EXCEPTION_INT_DIVIDE_BY_ZERO || code == EXCEPTION_STACK_OVERFLOW
                       || code == EXCEPTION_ILLEGAL_INSTRUCTION || code == EXCEPTION_PRIV_INSTRUCTION
                       || code == EXCEPTION_IN_PAGE_ERROR;
    // A vectored handler runs before the parser's own handlers, so a listed fault ends the run
    // even if the parser would have caught it. Other exceptions, and faults outside the parser,
    // pass on untouched.
    if (!fault || !g_inParser.load())
        return EXCEPTION_CONTINUE_SEARCH;
    char detail[160];
    // For an access violation Windows gives the kind of access in element 0 and the address
    // touched in element 1.
    if (code == EXCEPTION_ACCESS_VIOLATION && info->ExceptionRecord->NumberParameters >= 2) {
        const ULONG_PTR address = info->ExceptionRecord->ExceptionInformation[1];
        const bool guarded = CGuardPageHeap::Instance().Owns(reinterpret_cast<void*>(address));
        snprintf(detail, sizeof detail, "%s of %p%s", info->ExceptionRecord->ExceptionInformation[0] ? "write" : "read",
                 reinterpret_cast<void*>(address), guarded ? " (outside a guarded block: out of bounds)" : "");
    } else {
        snprintf(detail, sizeof detail, "exception 0x%08lx", (unsigned long)code);
    }
    PrintCurrent("FAULT", detail);
    EndProcess();
}

void InstallFaultHandler()
{
    static std::once_flag once;
    std::call_once(once, [] { AddVectoredExceptionHandler(1, OnException); });
}

void* GuardedCopy(const Bytes& input)
{
    void* block = CGuardPageHeap::Instance().Allocate(input.size(), 1);
    if (block != nullptr && !input.empty())
        memcpy(block, input.data(), input.size());
    return block;
}
void FreeGuarded(void* block, const Bytes&) { CGuardPageHeap::Instance().Free(block); }
#else
void InstallFaultHandler() {}
void* GuardedCopy(const Bytes& input)
{
    // The block has no spare octet, so a memory checker can notice a read one past the input.
    uint8_t* block = new uint8_t[input.empty() ? 1 : input.size()];
    if (!input.empty())
        memcpy(block, input.data(), input.size());
    return input.empty() ? block + 1 : block;  // an empty input points past its block
}
// Needs the same input that GuardedCopy was given: its emptiness decides whether the pointer was
// shifted by one and must be moved back for delete[].
void FreeGuarded(void* block, const Bytes& input)
{
    uint8_t* p = static_cast<uint8_t*>(block);
    delete[] (input.empty() ? p - 1 : p);
}
#endif

// The watchdog: one thread for the process, which ends it when one input keeps a
// parser longer than the hang limit.
void WatchLoop()
{
    const unsigned limit = HangLimitMs();
    uint64_t seen = 0;
    unsigned busyMs = 0;
    for (;;) {
#ifdef _WIN32
        Sleep(100);
#else
        usleep(100 * 1000);
#endif
        const uint64_t started = g_started.load();
        // An idle parser or a new count restarts the clock, so many quick inputs in a row are not
        // taken for one slow one. With a limit of 10000 the sample that first sees an input sets
        // the count to 0, and the hundredth after it ends the process, about ten seconds in.
        if (!g_inParser.load() || started != seen) {
            seen = started;
            busyMs = 0;
            continue;
        }
        busyMs += 100;
        if (busyMs >= limit) {
            PrintCurrent("HANG", "the parser did not return within the hang limit");
            EndProcess();
        }
    }
}

#ifdef _WIN32
DWORD WINAPI WatchThread(LPVOID)
{
    WatchLoop();
    return 0;
}
#endif

void StartWatchdog()
{
    static std::once_flag once;
    std::call_once(once, [] {
#ifdef _WIN32
        HANDLE thread = CreateThread(NULL, 0, WatchThread, NULL, 0, NULL);
        if (thread != NULL)
            CloseHandle(thread);
#else
        std::thread(WatchLoop).detach();
#endif
    });
}

Verdict FeedGuarded(const Bytes& input, const Feed& feed)
{
    void* block = GuardedCopy(input);
    if (block == nullptr) {
        fprintf(stderr, "FUZZ the guard-page heap has no room for %zu octets\n", input.size());
        EndProcess();
    }
    // The flag covers the feed call alone, so copying and freeing the block are neither timed nor
    // reported as the parser's faults.
    g_started.fetch_add(1);
    g_inParser.store(true);
    Verdict verdict = feed(static_cast<const uint8_t*>(block), input.size());
    g_inParser.store(false);
    FreeGuarded(block, input);
    return verdict;
}

uint64_t EnvironmentNumber(const char* name, uint64_t fallback)
{
    const char* v = getenv(name);
    return v != nullptr && *v ? strtoull(v, nullptr, 10) : fallback;
}

}  // namespace

Budget BudgetFromEnvironment(uint64_t defaultSeed, uint64_t defaultInputs)
{
    Budget b;
    b.seed = EnvironmentNumber("FUZZ_SEED", defaultSeed);
    // A time budget lifts the default input limit: FUZZ_SECONDS=60 alone gives inputs 0, meaning
    // no limit, and 60 seconds. With FUZZ_INPUTS set as well, whichever is reached first stops the
    // run.
    b.inputs = EnvironmentNumber("FUZZ_INPUTS", getenv("FUZZ_SECONDS") ? 0 : defaultInputs);
    const char* seconds = getenv("FUZZ_SECONDS");
    b.seconds = seconds != nullptr && *seconds ? atof(seconds) : 0;
    return b;
}

// The seed in the budget is only recorded and printed here; the mutator arrives already built, so
// the caller must seed it with the same value for a report to be repeatable. Time is checked
// between inputs, so the last one may overrun the budget.
Result RunCampaign(const char* name, Mutator& mutator, const Budget& budget, const Feed& feed)
{
    InstallFaultHandler();
    StartWatchdog();
    Result result;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    g_current.campaign = name;
    g_current.seed = budget.seed;
    while ((budget.inputs == 0 || result.inputs < budget.inputs) && (budget.seconds <= 0 || elapsed() < budget.seconds)) {
        if (budget.inputs == 0 && budget.seconds <= 0)
            break;  // no budget at all: nothing to run
        // Taken before the increment, so reports number inputs from 0.
        g_current.number = result.inputs;
        g_current.octets = mutator.Next(&g_current.how);
        ++result.inputs;
        if (FeedGuarded(g_current.octets, feed) == Verdict::Taken)
            ++result.taken;
        else
            ++result.refused;
    }
    result.seconds = elapsed();
    // The zero is fixed text: a fault or a hang ends the process before this line is reached.
    printf("FUZZ %s seed=%llu inputs=%llu taken=%llu refused=%llu seconds=%.1f faults=0\n", name,
           (unsigned long long)budget.seed, (unsigned long long)result.inputs, (unsigned long long)result.taken,
           (unsigned long long)result.refused, result.seconds);
    fflush(stdout);
    return result;
}

Verdict FeedOne(const char* name, const Bytes& input, const Feed& feed)
{
    InstallFaultHandler();
    StartWatchdog();
    g_current.campaign = name;
    g_current.seed = 0;
    g_current.number = 0;
    g_current.how = "fixed";
    g_current.octets = input;
    return FeedGuarded(input, feed);
}

}  // namespace fuzz
