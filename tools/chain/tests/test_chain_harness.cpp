// The harness itself: chains side by side, what it leaves behind, and the server
// stopped, killed and started again under it.
#include <gtest/gtest.h>
#include "ChainHarness.h"
#include "PbxSimulator.h"
#include "PortQuery.h"
#include "ScopedEnvironment.h"
#include "TestPorts.h"
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

std::string ReadSetting(const std::string& keyName, const char* name) {
  char value[256] = "";
  DWORD size = sizeof value;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "(no key)";
  LONG found = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  return found == ERROR_SUCCESS ? value : "(absent)";
}

bool KeyExists(const std::string& keyName) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

bool FileExists(const std::string& windowsPath) {
  return GetFileAttributesA(windowsPath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

ChainOptions EchoChain() {
  ChainOptions options;
  options.handler = "echo";  // no data set needed to bring the server up
  return options;
}

// The simulator answers its commands in order: an answer that comes after its
// command's time (here a time of none at all) is that command's, and the next command
// gets its own answer, not the one before.
TEST(ChainHarness, ACommandThatRanOutOfTimeDoesNotTakeTheNextOnesAnswer) {
  PbxSimulator simulator;
  std::string error;
  ASSERT_TRUE(simulator.Start("--com none --handler echo", error)) << error;
  EXPECT_EQ("", simulator.Command("stats", 0)) << "no time to answer";
  EXPECT_EQ("", simulator.Command("stats", 0)) << "no time to answer";
  EXPECT_EQ("ERR unknown command nonsense", simulator.Command("nonsense"));
  EXPECT_EQ("STATS ", simulator.Command("stats").substr(0, 6));
  EXPECT_EQ("OK quit", simulator.Command("quit"));
}

// The normal server's settings are left alone by a side-by-side chain, and used (then
// put back) by a chain without an instance name; a named instance's settings are put
// back too. Both are the Wine prefix's own: this case runs in a prefix of its own.
TEST(ChainHarness, TheServersSettingsAreTheChainsWhileItRunsAndPutBackAfterwards) {
  const std::string normal = ServerSettingsKey::kKeyName;
  const std::string instance = ServerSettingsKey::InstanceKeyName("chain");
  struct Case {
    const char* instanceName;
    std::string usedKey;
  } cases[] = {{"chain", instance}, {"", normal}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("instance \"") + c.instanceName + "\"");
    ServerSettingsKey before(c.usedKey), normalBefore(normal);
    ASSERT_TRUE(before.Set("SocketPort", "4711"));
    ASSERT_TRUE(before.Set("ComPort", "COM3"));
    ASSERT_TRUE(before.Set("Application Directory", "C:\\Installed"));
    ASSERT_TRUE(normalBefore.Set("ComPort", "COM3"));
    {
      ChainHarness chain;
      ChainOptions options = EchoChain();
      options.instance = c.instanceName;
      std::string error;
      ASSERT_TRUE(chain.Start(options, error)) << error;
      EXPECT_EQ(chain.SettingsKey(), c.usedKey);
      EXPECT_EQ(ReadSetting(c.usedKey, "SocketPort"), std::to_string(chain.SocketPort()));
      EXPECT_EQ(ReadSetting(c.usedKey, "ComPort"), "COM" + std::to_string(chain.ComPort()));
      EXPECT_EQ(ReadSetting(c.usedKey, "ConnectionType"), "0");
      if (c.usedKey != normal) {
        EXPECT_EQ(ReadSetting(normal, "ComPort"), "COM3") << "the normal server's own";
      }
      EXPECT_GE(AskPortQuery(chain.QueryPort(), 5000), 0) << "the server reads the key written for it";
    }
    EXPECT_EQ(ReadSetting(c.usedKey, "SocketPort"), "4711");
    EXPECT_EQ(ReadSetting(c.usedKey, "ComPort"), "COM3");
    EXPECT_EQ(ReadSetting(c.usedKey, "Application Directory"), "C:\\Installed") << "the server records its folder";
  }
}

// Two chains of one test at once, each with an instance of its own: both servers
// answer, each on its own line and ports, from a folder of its own; at Stop each
// leaves no settings key and no folder behind.
TEST(ChainHarness, ChainsSideBySideHaveInstancesOfTheirOwnAndLeaveNothingBehind) {
  ChainHarness first, second;
  std::string error;
  ASSERT_TRUE(first.Start(EchoChain(), error)) << error;
  ASSERT_TRUE(second.Start(EchoChain(), error)) << error;
  EXPECT_NE(first.Instance(), second.Instance());
  EXPECT_NE(first.ComPort(), second.ComPort());
  EXPECT_NE(first.SocketPort(), second.SocketPort());
  EXPECT_NE(first.ServerFile("brenlo.mdb"), second.ServerFile("brenlo.mdb"));
  EXPECT_GE(AskPortQuery(first.QueryPort(), 5000), 0);
  EXPECT_GE(AskPortQuery(second.QueryPort(), 5000), 0);
  const std::string keys[] = {ServerSettingsKey::InstanceKeyName(first.Instance()),
                              ServerSettingsKey::InstanceKeyName(second.Instance())};
  const std::string folders[] = {first.ServerFile(""), second.ServerFile("")};
  EXPECT_EQ(ReadSetting(keys[0], "Application Directory") + "\\", folders[0]);
  first.Stop();
  EXPECT_GE(AskPortQuery(second.QueryPort(), 5000), 0) << "the second chain is untouched";
  second.Stop();
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(KeyExists(keys[i].substr(0, keys[i].rfind('\\')))) << keys[i];
    EXPECT_FALSE(FileExists(folders[i])) << folders[i];
  }
}

TEST(ChainHarness, TheServerAnswersAgainAfterAKillAndEndsWhenAsked) {
  ChainHarness chain;
  std::string error;
  ASSERT_TRUE(chain.Start(EchoChain(), error)) << error;
  chain.KillServer();
  EXPECT_FALSE(chain.ServerRunning());
  EXPECT_LT(AskPortQuery(chain.QueryPort(), 1000), 0) << "nobody answers after the kill";
  ASSERT_TRUE(chain.RestartServer(error)) << error;
  EXPECT_GE(AskPortQuery(chain.QueryPort(), 5000), 0);
  EXPECT_TRUE(chain.StopServer()) << "the server ends by itself when asked";
  EXPECT_FALSE(chain.ServerRunning());
}

// One server per instance: a second chain's server of the same instance name cannot
// come up beside the first, and the second start says so instead of waiting for ever.
TEST(ChainHarness, ASecondServerIsReportedNotAwaited) {
  struct KeysRemovedAtTheEnd {
    std::string instance;
    ~KeysRemovedAtTheEnd() { ServerSettingsKey::RemoveInstanceKeys(instance); }
  } named{"twice-" + std::to_string(GetCurrentProcessId())};
  ChainHarness first, second;
  std::string error;
  ChainOptions options = EchoChain();
  options.instance = named.instance;
  ASSERT_TRUE(first.Start(options, error)) << error;
  options.serverReadyTimeoutMs = 10000;
  EXPECT_FALSE(second.Start(options, error));
  EXPECT_NE(error.find("server"), std::string::npos) << error;
  EXPECT_FALSE(second.ServerRunning());
  EXPECT_GE(AskPortQuery(first.QueryPort(), 5000), 0) << "the first chain is untouched";
}

const char kHoldPortVariable[] = "CHAIN_TEST_HOLD_PORT";

// Run only as the child of the test below: holds a chain on the port it is given
// until it is ended from outside (bounded).
TEST(ChainHarness, DISABLED_HoldsAChainUntilEnded) {
  const char* port = getenv(kHoldPortVariable);
  ASSERT_NE(port, nullptr);
  ChainHarness chain;
  ChainOptions options = EchoChain();
  options.socketPort = (unsigned short)atoi(port);
  std::string error;
  ASSERT_TRUE(chain.Start(options, error)) << error;
  Sleep(60000);
}

// A test that dies (crash, ctest's time-out) takes its server with it, so the next
// test can start one.
TEST(ChainHarness, AServerDoesNotOutliveItsTest) {
  unsigned short port = ReserveTestPortBlock(3200, 4980);  // the child's server listens there
  ASSERT_NE(port, 0);
  char self[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string command = std::string("\"") + self +
                        "\" --gtest_also_run_disabled_tests --gtest_filter=ChainHarness.DISABLED_HoldsAChainUntilEnded";
  std::vector<char> line(command.begin(), command.end());
  line.push_back(0);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION child{};
  {
    ScopedEnvironment environment({{kHoldPortVariable, std::to_string(port)}});
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &child));
  }
  const unsigned short queryPort = (unsigned short)(port + 14);
  bool up = false;
  for (DWORD start = GetTickCount(); !up && GetTickCount() - start < 60000;) {
    up = AskPortQuery(queryPort, 1000) >= 0;
    if (!up && WaitForSingleObject(child.hProcess, 200) == WAIT_OBJECT_0) break;  // the child failed
  }
  TerminateProcess(child.hProcess, 1);
  WaitForSingleObject(child.hProcess, 5000);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  ASSERT_TRUE(up) << "the child's chain did not come up";

  bool gone = false;
  for (DWORD start = GetTickCount(); !gone && GetTickCount() - start < 10000;) {
    gone = AskPortQuery(queryPort, 500) < 0;
    if (!gone) Sleep(200);  // the server's end is another process's; nothing to wait on
  }
  EXPECT_TRUE(gone) << "the server ended with its test";
  ChainHarness::RemoveLeftoversOf(child.dwProcessId);  // its instance's keys, its server's folder
  ChainHarness next;
  std::string error;
  EXPECT_TRUE(next.Start(EchoChain(), error)) << error;
}

}  // namespace
