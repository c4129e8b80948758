// The benchmark of the whole configuration read: over the serial chain (core, Brenlo,
// SL_DRV, a pseudo-terminal line at 57,600 baud, the simulator) and from the
// demonstration system in memory. Prints the wall time, the octets on the line each
// way, the line's floor for them and the retransmissions. Run by scripts/bench.sh.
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
    long long framesToManager = 0, answers = 0;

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

// The "read done ..." line of a report; empty when there is none.
std::string ReadLine(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        if (line.compare(0, 10, "read done ") == 0)
            return line;
    return std::string();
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
    std::printf("serial run %d: %s\n", run, ReadLine(core.Output()).c_str());
    std::printf("  wall time            %.2f s\n", wall);
    std::printf("  octets on the line   %lld to the manager, %lld from the manager\n", used.toManager,
                used.fromManager);
    std::printf("  line floor           %.2f s to the manager, %.2f s from the manager (at %.0f octets/s)\n",
                floorToManager, floorFromManager, kLineOctetsPerSecond);
    std::printf("  wall / floor         %.2f\n", floor > 0 ? wall / floor : 0.0);
    std::printf("  frames               %lld I frames to the manager (%lld answers), each waited for its "
                "acknowledgement; %.1f ms a frame beyond the floor\n",
                used.framesToManager, used.answers,
                used.framesToManager > 0 ? (wall - floor) * 1000.0 / double(used.framesToManager) : 0.0);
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
    std::string error;
    if (!chain.Start(options, error)) {
        std::printf("the chain did not start: %s\n", error.c_str());
        return 1;
    }
    bool ok = true;
    for (int run = 1; run <= runs && ok; ++run)
        ok = SerialRead(chain, run);
    chain.Stop();
    MemoryRead();
    return ok ? 0 : 1;
}
