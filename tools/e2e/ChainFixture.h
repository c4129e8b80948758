// An end-to-end test on the serial chain: the telephone-system simulator, Brenlo and
// SL_DRV started by the chain harness, the manager's core (tavrelcore) as a child
// process, and the demonstration system's read of the same data set as reference.
#pragma once
#include "CoreProcess.h"
#include "DumpTable.h"

#include <ChainHarness.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

class ChainTest : public ::testing::Test {
protected:
    // The telephone system's log-in password in these tests; digits, as the log-in
    // carries them.
    static const char* Password() { return "24680"; }

    void SetUp() override;
    void TearDown() override;

    // Starts the chain with more simulator options.
    void StartChain(const std::string& simulatorOptions = std::string());
    // Starts a core on the chain with `password` (the right one unless given).
    void StartCore(CoreProcess& core, const char* password = nullptr);
    // Logs the core in; false when it could not (a failure is recorded).
    bool LogIn(CoreProcess& core);
    // A step that must succeed; its report lines.
    std::vector<std::string> MustStep(CoreProcess& core, const std::string& step);
    // The demonstration system's whole read, as the reference.
    static const DumpTable& Reference();

    ChainHarness m_chain;
};

// Logs in, or ends the test (failed) when that is not possible.
#define LOGIN_OR_END(core)        \
    do {                          \
        if (!LogIn(core))         \
            return;               \
    } while (0)

// The lines of `lines` that start with `prefix`.
std::vector<std::string> LinesStarting(const std::vector<std::string>& lines, const std::string& prefix);
std::string Joined(const std::vector<std::string>& lines);

// The telephone system's store as the simulator holds it now, in the core's notation.
DumpTable SimulatorStore(ChainHarness& chain);
// Waits (bounded) until the simulator's counter `name` reaches `value`.
bool WaitForStat(ChainHarness& chain, const std::string& name, long long value, DWORD timeoutMs);
