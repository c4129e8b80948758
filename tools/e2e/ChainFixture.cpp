/*
 * Sets up the serial chain for end-to-end tests and collects the tables they compare. StartChain
 * has to come before StartCore, which asks the chain for its socket port, and StartCore before
 * LogIn and MustStep, which send steps to that core. The cores belong to the test that passes them
 * in, while TearDown stops the chain itself. Reference and SimulatorStore both return a DumpTable,
 * the form that Compare takes.
 */
#include "ChainFixture.h"

#include <cstdio>

void ChainTest::SetUp() {}

void ChainTest::TearDown() { m_chain.Stop(); }

void ChainTest::StartChain(const std::string& simulatorOptions)
{
    ChainOptions options;
    options.password = Password();
    options.simulatorOptions = simulatorOptions;
    std::string error;
    // ASSERT_TRUE leaves only this helper, not the calling test, which goes on after a failed
    // start unless it checks for one.
    ASSERT_TRUE(m_chain.Start(options, error)) << error;
}

void ChainTest::StartCore(CoreProcess& core, const char* password)
{
    // A reply time-out well above what a retransmitted answer takes, and well below
    // the default, so that a lost line ends a step soon.
    const std::string options =
        "--server 127.0.0.1:" + std::to_string(m_chain.SocketPort()) + " --reply-timeout 10000 --timeout 60000";
    std::string error;
    ASSERT_TRUE(core.Start(options, password ? password : Password(), error)) << error;
}

bool ChainTest::LogIn(CoreProcess& core)
{
    std::vector<std::string> lines;
    if (core.Step("login", lines))
        return true;
    // ADD_FAILURE records the failure without returning, so the caller still gets false and can
    // end the test, as LOGIN_OR_END does.
    ADD_FAILURE() << "login:\n" << Joined(lines) << "simulator: " << m_chain.Simulator().Command("stats");
    return false;
}

std::vector<std::string> ChainTest::MustStep(CoreProcess& core, const std::string& step)
{
    std::vector<std::string> lines;
    EXPECT_TRUE(core.Step(step, lines)) << step << ":\n"
                                        << Joined(lines) << "simulator: " << m_chain.Simulator().Command("stats");
    return lines;
}

const DumpTable& ChainTest::Reference()
{
    // Built on first use and shared by later tests in the process. If the core cannot start,
    // RunCore's "error" line is skipped by DumpTable and the reference stays empty.
    static const DumpTable reference(RunCore("--demo", {"login", "read-all", "dump"}));
    return reference;
}

std::vector<std::string> LinesStarting(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
    return found;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

DumpTable SimulatorStore(ChainHarness& chain)
{
    // The process id keeps test processes running side by side from writing the same file.
    const std::string unixPath =
        ChainHarness::BinFolder() + "/e2e-store-" + std::to_string(::GetCurrentProcessId()) + ".txt";
    const std::string answer = chain.Simulator().Command("store " + unixPath);
    EXPECT_EQ(0u, answer.find("OK")) << answer;
    std::vector<std::string> lines;
    const std::string windowsPath = WindowsPathOf(unixPath);
    if (FILE* file = std::fopen(windowsPath.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, file)) {
            std::string line = buffer;
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            lines.push_back(line);
        }
        std::fclose(file);
    }
    std::remove(windowsPath.c_str());
    return DumpTable(lines);
}

bool WaitForStat(ChainHarness& chain, const std::string& name, long long value, DWORD timeoutMs)
{
    // Each question is a round trip to the simulator, so the loop paces itself.
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < timeoutMs)
        if (chain.Simulator().Stat(name) >= value)
            return true;
    return false;
}
