// The session's ends on the serial chain: the server killed in the middle of a read,
// and a wrong password, with no password in any trace or log of the run.
#include "ChainFixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The text of a file as Wine sees it; empty when it cannot be read.
std::string FileText(const std::string& windowsPath)
{
    std::ifstream file(windowsPath.c_str(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A file that exists and is empty, so that the program that finds it writes its trace.
void CreateEmpty(const std::string& windowsPath)
{
    FILE* file = std::fopen(windowsPath.c_str(), "w");
    EXPECT_NE(nullptr, file) << windowsPath;
    if (file)
        std::fclose(file);
}

// The forms a password could take in a trace: as typed, and as the digit bytes of the
// log-in message, in hex with and without spaces.
std::vector<std::string> PasswordForms(const std::string& password)
{
    std::string spaced, packed;
    for (char c : password) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", c - '0');
        spaced += (spaced.empty() ? "" : " ") + std::string(hex);
        packed += hex;
    }
    return {password, spaced, packed};
}

// The server's trace and the driver's log switched on for one test, and off again
// (the chain stopped, the log removed) however the test ends. The server's trace is
// its own, in its folder; the driver's log is the Wine prefix's, where this case runs
// alone.
class TracesOn {
public:
    explicit TracesOn(ChainHarness& chain) : m_chain(chain), m_driverLog("C:\\TEMP\\DV_DLL.LOG")
    {
        ::CreateDirectoryA("C:\\TEMP", NULL);
        CreateEmpty(m_driverLog);
    }
    ~TracesOn()
    {
        m_chain.Stop();
        std::remove(m_driverLog.c_str());
    }
    std::string ServerTrace() const { return FileText(m_chain.ServerFile("trace.txt")); }
    std::string DriverLog() const { return FileText(m_driverLog); }

private:
    ChainHarness& m_chain;
    std::string m_driverLog;
};

} // namespace

TEST_F(ChainTest, TheServerKilledDuringAReadLosesNoEditAndANewLogInReadsAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartChain());
    CoreProcess core;
    ASSERT_NO_FATAL_FAILURE(StartCore(core));
    LOGIN_OR_END(core);
    MustStep(core, "read 7,14");
    MustStep(core, "set 7 0 0 text Ansel");
    MustStep(core, "set 14 0 0 number 25");

    const long long answered = m_chain.Simulator().Stat("pbx_answers");
    ASSERT_TRUE(core.Send("read-all"));
    ASSERT_TRUE(WaitForStat(m_chain, "pbx_answers", answered + 20, 30000)) << "the read is under way";
    m_chain.KillServer();
    std::vector<std::string> lost;
    EXPECT_FALSE(core.Await(lost)) << Joined(lost);
    EXPECT_EQ(1u, LinesStarting(lost, "connection lost").size()) << Joined(lost);

    const std::vector<std::string> kept = MustStep(core, "pending");
    EXPECT_EQ(1u, LinesStarting(kept, "pending changes 2").size()) << Joined(kept);
    EXPECT_EQ(1u, LinesStarting(kept, "pending 7 0 0 text \"Ansel\"").size()) << Joined(kept);
    EXPECT_EQ(1u, LinesStarting(kept, "pending 14 0 0 number 25").size()) << Joined(kept);

    std::string error;
    ASSERT_TRUE(m_chain.RestartServer(error)) << error;
    const std::vector<std::string> login = MustStep(core, "login");
    EXPECT_EQ(1u, LinesStarting(login, "login accepted").size()) << Joined(login);
    const std::vector<std::string> read = MustStep(core, "read-all");
    EXPECT_EQ(1u, LinesStarting(read, "read done items 190").size()) << Joined(read);
    const std::vector<std::string> after = MustStep(core, "pending");
    EXPECT_EQ(1u, LinesStarting(after, "pending changes 2").size()) << Joined(after);
    const DumpTable shown(MustStep(core, "dump-item 7"));
    EXPECT_EQ("text \"Ansel\"", shown.Value(7, 0, 0)) << "the kept edit is shown over the fresh read";
    MustStep(core, "logout");
}

TEST_F(ChainTest, AWrongPasswordIsRefusedAndNoPasswordIsTraced)
{
    TracesOn traces(m_chain);
    ChainOptions options;
    options.password = Password();
    options.serverTrace = true;
    std::string error;
    ASSERT_TRUE(m_chain.Start(options, error)) << error;
    const std::string wrong = "13579";

    std::vector<std::string> output;
    {
        CoreProcess refused;
        ASSERT_NO_FATAL_FAILURE(StartCore(refused, wrong.c_str()));
        std::vector<std::string> lines;
        EXPECT_FALSE(refused.Step("login", lines));
        EXPECT_EQ(1u, LinesStarting(lines, "login refused reason 1 text \"The password is incorrect. Please try "
                                           "again.\"").size())
            << Joined(lines);
        refused.Finish();
        output = refused.Output();
    }
    {
        CoreProcess accepted;
        ASSERT_NO_FATAL_FAILURE(StartCore(accepted));
        LOGIN_OR_END(accepted);
        MustStep(accepted, "read 7");
        MustStep(accepted, "logout");
        EXPECT_EQ(0, accepted.Finish());
        const std::vector<std::string> more = accepted.Output();
        output.insert(output.end(), more.begin(), more.end());
    }
    m_chain.StopServer();  // the server and the driver write out what they hold

    const std::string traced = traces.ServerTrace(), logged = traces.DriverLog();
    EXPECT_FALSE(traced.empty()) << "the server's trace was on";
    EXPECT_FALSE(logged.empty()) << "the driver's log was on";
    const std::string reported = Joined(output);
    for (const std::string& password : {std::string(Password()), wrong}) {
        for (const std::string& form : PasswordForms(password)) {
            EXPECT_EQ(std::string::npos, traced.find(form)) << form << " in the server's trace";
            EXPECT_EQ(std::string::npos, logged.find(form)) << form << " in the driver's log";
            EXPECT_EQ(std::string::npos, reported.find(form)) << form << " in the core's report";
        }
    }
}
