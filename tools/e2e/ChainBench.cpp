// The benchmark of the whole configuration read: over the serial chain (core, Brenlo,
// SL_DRV, a pseudo-terminal line at 57,600 baud, the simulator) and from the
// demonstration system in memory. Prints the wall time, the octets on the line each
// way, the line's floor for them, the floor of the window of one frame and the
// retransmissions. Run by scripts/bench.sh.
//   e2e_bench RUNS [TIMING-FOLDER]
// With a timing folder (a Unix path) the simulator and the driver write the times of
// every frame there (line.txt, driver.txt) and the bench the times of each read
// (reads.txt), and after the reads the times of an idle link (idle.txt), for
// tools/e2e/turnaround.py.
#include "CoreProcess.h"

#include <ChainHarness.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Octets a second on the line: 57,600 baud at 10 bits an octet.
constexpr double kLineOctetsPerSecond = 5760.0;

struct LineCounters {
    long long toManager = 0, fromManager = 0;  // octets the simulator sent / received
    long long retransmitted = 0, badFrames = 0, rejects = 0, timeouts = 0;
    long long framesToManager = 0, framesFromManager = 0, answers = 0, polls = 0;

    static LineCounters Read(PbxSimulator& simulator)
    {
        LineCounters c;
        c.toManager = simulator.Stat("octets_sent");
        c.fromManager = simulator.Stat("octets_received");
        c.retransmitted = simulator.Stat("tx_i_retransmitted");
        c.badFrames = simulator.Stat("rx_bad_fcs");
        c.rejects = simulator.Stat("rej_sent") + simulator.Stat("rx_rej");
        c.timeouts = simulator.Stat("t1_expiries");
        c.framesToManager = simulator.Stat("tx_i");
        c.framesFromManager = simulator.Stat("rx_i");
        c.polls = simulator.Stat("polls");
        c.answers = simulator.Stat("pbx_answers");
        return c;
    }
    LineCounters operator-(const LineCounters& o) const
    {
        LineCounters d;
        d.toManager = toManager - o.toManager;
        d.fromManager = fromManager - o.fromManager;
        d.retransmitted = retransmitted - o.retransmitted;
        d.badFrames = badFrames - o.badFrames;
        d.rejects = rejects - o.rejects;
        d.timeouts = timeouts - o.timeouts;
        d.framesToManager = framesToManager - o.framesToManager;
        d.framesFromManager = framesFromManager - o.framesFromManager;
        d.polls = polls - o.polls;
        d.answers = answers - o.answers;
        return d;
    }
};

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

long long Microseconds(LARGE_INTEGER at)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return (long long)(at.QuadPart / (frequency.QuadPart / 1000000));
}

// Where the times of the frames go (empty: nowhere).
std::string g_timingFolder;

// The "read done ..." line of a report; empty when there is none.
std::string ReadLine(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        if (line.compare(0, 10, "read done ") == 0)
            return line;
    return std::string();
}

// Appends "NUMBER START END" (microseconds) to a file of the timing folder.
void NoteTimes(const char* name, int number, LARGE_INTEGER start, LARGE_INTEGER end)
{
    if (g_timingFolder.empty())
        return;
    FILE* file = std::fopen(WindowsPathOf(g_timingFolder + "/" + name).c_str(), number == 1 ? "w" : "a");
    if (!file)
        return;
    std::fprintf(file, "%d %lld %lld\n", number, Microseconds(start), Microseconds(end));
    std::fclose(file);
}

// With the timing folder: the link stays up without traffic for a while, so that
// the driver's marks show what an idle line costs (only the T3 polls should wake it).
void IdleLink(ChainHarness& chain)
{
    const DWORD idleMs = 25000;
    CoreProcess core;
    std::string error;
    std::vector<std::string> lines;
    if (!core.Start("--server 127.0.0.1:" + std::to_string(chain.SocketPort()), "24680", error) ||
        !core.Step("login", lines)) {
        std::printf("idle line: no log-in: %s\n", error.c_str());
        return;
    }
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    ::Sleep(idleMs);
    ::QueryPerformanceCounter(&end);
    NoteTimes("idle.txt", 1, start, end);
    core.Step("logout", lines);
    core.Finish();
    std::printf("idle line: %.0f s logged in without traffic\n", Seconds(start, end));
}

bool SerialRead(ChainHarness& chain, int run)
{
    CoreProcess core;
    std::string error;
    const std::string options = "--server 127.0.0.1:" + std::to_string(chain.SocketPort());
    std::vector<std::string> lines;
    if (!core.Start(options, "24680", error) || !core.Step("login", lines)) {
        std::printf("serial run %d: no log-in: %s\n", run, error.c_str());
        return false;
    }
    const LineCounters before = LineCounters::Read(chain.Simulator());
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    const bool read = core.Step("read-all", lines);
    ::QueryPerformanceCounter(&end);
    const LineCounters used = LineCounters::Read(chain.Simulator()) - before;
    NoteTimes("reads.txt", run, start, end);
    core.Step("logout", lines);
    core.Finish();
    if (!read) {
        std::printf("serial run %d: the read failed\n", run);
        return false;
    }
    const double wall = Seconds(start, end);
    const double floorToManager = used.toManager / kLineOctetsPerSecond;
    const double floorFromManager = used.fromManager / kLineOctetsPerSecond;
    // The line carries both ways at once: its floor is the busier direction.
    const double floor = floorToManager > floorFromManager ? floorToManager : floorFromManager;
    // With a window of one frame nothing goes both ways at once: every I frame waits
    // for its acknowledgement, and every request of the manager for its answer, so
    // the floor of the protocol is every octet of the frames and of their
    // acknowledgements one after the other.
    const double protocolFloor = floorToManager + floorFromManager;
    std::printf("serial run %d: %s\n", run, ReadLine(core.Output()).c_str());
    std::printf("  wall time            %.2f s\n", wall);
    std::printf("  octets on the line   %lld to the manager, %lld from the manager\n", used.toManager,
                used.fromManager);
    std::printf("  line floor           %.2f s to the manager, %.2f s from the manager (at %.0f octets/s)\n",
                floorToManager, floorFromManager, kLineOctetsPerSecond);
    std::printf("  wall / floor         %.2f\n", floor > 0 ? wall / floor : 0.0);
    std::printf("  k = 1 protocol floor %.2f s: %lld I frames to the manager and %lld from it, each after the "
                "acknowledgement of the one before, with their acknowledgements%s\n",
                protocolFloor, used.framesToManager, used.framesFromManager,
                used.retransmitted || used.polls ? " (and the frames resent and polls below)" : "");
    std::printf("  wall / protocol floor %.2f\n", protocolFloor > 0 ? wall / protocolFloor : 0.0);
    std::printf("  frames               %lld I frames to the manager (%lld answers), each waited for its "
                "acknowledgement; %.1f ms a frame beyond the protocol floor\n",
                used.framesToManager, used.answers,
                used.framesToManager > 0 ? (wall - protocolFloor) * 1000.0 / double(used.framesToManager) : 0.0);
    std::printf("  retransmissions      %lld I frames resent by the system, %lld frames from the driver with a bad "
                "check sequence, %lld rejects, %lld T1 expiries\n",
                used.retransmitted, used.badFrames, used.rejects, used.timeouts);
    return true;
}

void MemoryRead()
{
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    const std::vector<std::string> lines = RunCore("--demo", {"login", "read-all", "logout"});
    ::QueryPerformanceCounter(&end);
    std::printf("demonstration system in memory: %s\n", ReadLine(lines).c_str());
    std::printf("  whole core run (start, log-in, read, log-out, exit) %.2f s\n", Seconds(start, end));
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 1;
    ChainHarness chain;
    ChainOptions options;
    options.password = "24680";
    if (argc > 2) {
        g_timingFolder = argv[2];
        options.simulatorOptions = "--timing " + QuotedArgument(g_timingFolder + "/line.txt");
        // Brenlo, and the driver in it, inherit the variable.
        ::SetEnvironmentVariableA("SLDRV_TIMING", WindowsPathOf(g_timingFolder + "/driver.txt").c_str());
    }
    std::string error;
    if (!chain.Start(options, error)) {
        std::printf("the chain did not start: %s\n", error.c_str());
        return 1;
    }
    bool ok = true;
    for (int run = 1; run <= runs && ok; ++run)
        ok = SerialRead(chain, run);
    if (ok && !g_timingFolder.empty())
        IdleLink(chain);
    chain.Stop();
    MemoryRead();
    return ok ? 0 : 1;
}
