// The server on the serial chain: a scripted manager asks the query slot, opens a
// channel and exchanges data messages with the simulated telephone system through
// Brenlo.exe, SL_DRV.dll and the pseudo-terminal line; then the same on a line that
// corrupts and drops octets.
#include <gtest/gtest.h>
#include "ChainHarness.h"
#include "ManagerClient.h"
#include <algorithm>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

typedef CManagerClient::Bytes Bytes;

const unsigned kControl = 0, kData = 1;
const unsigned char kGroupChannel = 0, kOpenChannel = 20, kOpenChannelAck = 21, kCloseChannel = 23;
const unsigned char kGroupPort = 2, kPortQuery = 60, kPortAnswer = 61;
const unsigned short DC_LOGIN = 0, DC_LOGIN_ACCEPTED = 2, DC_READ_PARAMS = 5, DC_PARAMS = 6, DC_READ_ITEMS = 7,
                     DC_ITEM_ROWS = 9, DC_ITEMS_END = 10;
const char kPassword[] = "24680";
// The link comes up on the first open: driver start, layer 2, version exchange.
const int kOpenTimeoutMs = 30000;
const int kAnswerTimeoutMs = 20000;

Bytes DataMessage(unsigned short code, const Bytes& data) {
  // Code and length big-endian, then the data.
  Bytes m;
  m.reserve(4 + data.size());
  for (unsigned word : {unsigned(code), unsigned(data.size())}) {
    m.push_back((unsigned char)(word >> 8));
    m.push_back((unsigned char)word);
  }
  m.insert(m.end(), data.begin(), data.end());
  return m;
}

unsigned short CodeOf(const Bytes& message) { return message.size() < 2 ? 0xFFFF : (message[0] << 8 | message[1]); }

// The next frame of the kind whose payload starts with the given bytes; other frames
// are skipped.
bool ReadUntil(CManagerClient& client, unsigned kind, const Bytes& prefix, Bytes& payload, int timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    int left = timeoutMs - int(GetTickCount() - start);
    unsigned got = 0;
    if (left <= 0 || !client.ReadFrame(payload, got, left)) return false;
    if (got == kind && payload.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), payload.begin()))
      return true;
  }
}

class SerialChain : public ::testing::Test {
protected:
  void SetUp() override {
    ChainOptions options = Options();
    options.password = kPassword;
    std::string error;
    ASSERT_TRUE(chain.Start(options, error)) << error;
  }
  // The simulator reports link and data events, so a test can see what reached it.
  virtual ChainOptions Options() const {
    ChainOptions options;
    options.simulatorOptions = "--events";
    return options;
  }

  // The manager's way in: the port query on the query slot, then the slot and its channel.
  void OpenChannel(CManagerClient& client, unsigned char slot) {
    CManagerClient query;
    ASSERT_TRUE(query.Connect(chain.QueryPort()));
    ASSERT_TRUE(query.SendFrame(kControl, Bytes{kGroupPort, kPortQuery, slot}));
    Bytes answer;
    ASSERT_TRUE(ReadUntil(query, kControl, Bytes{kGroupPort, kPortAnswer}, answer, 5000));
    ASSERT_EQ(answer.size(), 3u);
    EXPECT_EQ(answer[2], 0) << "slot " << int(slot) << " is free";

    ASSERT_TRUE(client.Connect((unsigned short)(chain.SocketPort() + 2 * slot)));
    ASSERT_TRUE(client.SendFrame(kControl, Bytes{kGroupChannel, kOpenChannel, 1, 0, 0, 0}));
    Bytes ack;
    ASSERT_TRUE(ReadUntil(client, kControl, Bytes{kGroupChannel, kOpenChannelAck}, ack, kOpenTimeoutMs))
        << chain.Simulator().Command("stats");
  }
  void OpenChannel() { OpenChannel(manager, 0); }

  // One request and the answer of the expected code.
  Bytes Ask(CManagerClient& client, unsigned short code, const Bytes& data, unsigned short answerCode) {
    Bytes answer;
    EXPECT_TRUE(client.SendFrame(kData, DataMessage(code, data)));
    EXPECT_TRUE(ReadUntil(client, kData, Bytes{(unsigned char)(answerCode >> 8), (unsigned char)answerCode}, answer,
                          kAnswerTimeoutMs))
        << "no answer " << answerCode << " to " << code << "; " << chain.Simulator().Command("stats");
    return answer;
  }
  Bytes Ask(unsigned short code, const Bytes& data, unsigned short answerCode) {
    return Ask(manager, code, data, answerCode);
  }

  void LogIn(CManagerClient& client) {
    Bytes digits;
    for (const char* p = kPassword; *p; ++p) digits.push_back((unsigned char)(*p - '0'));
    Bytes accepted = Ask(client, DC_LOGIN, digits, DC_LOGIN_ACCEPTED);
    ASSERT_EQ(CodeOf(accepted), DC_LOGIN_ACCEPTED);
  }
  void LogIn() { LogIn(manager); }

  // Waits (bounded) until the simulator's counter has the value; each question is a
  // round trip to it, so the loop paces itself.
  bool WaitForStat(const std::string& name, long long value, DWORD timeoutMs) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs;) {
      if (chain.Simulator().Stat(name) == value) return true;
    }
    return false;
  }

  ChainHarness chain;
  CManagerClient manager;
};

TEST_F(SerialChain, DataMessagesReachTheTelephoneSystemAndAnswersComeBack) {
  ASSERT_NO_FATAL_FAILURE(OpenChannel());
  PbxSimulator& sim = chain.Simulator();
  EXPECT_TRUE(sim.WaitEvent("link-up", 1000)) << "the server's driver brought the line up";
  EXPECT_TRUE(sim.WaitEvent("data ", 1000)) << "the version exchange and the open reached the system";
  ASSERT_NO_FATAL_FAILURE(LogIn());
  Bytes params = Ask(DC_READ_PARAMS, Bytes(), DC_PARAMS);
  const std::string text(params.begin(), params.end());
  EXPECT_NE(text.find("OrtaviK470"), std::string::npos) << "the system type from the data set";

  Bytes item = Ask(DC_READ_ITEMS, Bytes{7}, DC_ITEM_ROWS);
  ASSERT_GT(item.size(), 4u);
  EXPECT_EQ(item[4], 7) << "the rows of the item asked for";

  EXPECT_EQ(sim.Stat("pbx_requests"), 3);
  EXPECT_EQ(sim.Stat("pbx_channels"), 1);
  EXPECT_EQ(sim.Stat("rx_bad_fcs"), 0);
  EXPECT_FALSE(sim.WaitEvent("link-down", 0)) << "the line stayed up";
}

// An open, then the first answer to it (the acknowledgement or a refusal).
Bytes OpenAnswer(CManagerClient& client, int timeoutMs) {
  Bytes answer;
  if (!client.SendFrame(kControl, Bytes{kGroupChannel, kOpenChannel, 1, 0, 0, 0})) return {};
  ReadUntil(client, kControl, Bytes{kGroupChannel}, answer, timeoutMs);
  return answer;
}

// A system that never answers the version: the open is refused once the version
// was asked for three times (not left waiting for ever), and once the system
// answers again the next open works.
TEST_F(SerialChain, AMissingVersionAnswerRefusesTheOpenAndTheNextOpenWorks) {
  PbxSimulator& sim = chain.Simulator();
  ASSERT_EQ(sim.Command("version hold"), "OK");
  ASSERT_TRUE(manager.Connect(chain.SocketPort()));
  const DWORD start = GetTickCount();
  EXPECT_EQ(OpenAnswer(manager, kOpenTimeoutMs), Bytes({kGroupChannel, 22, 30}));
  EXPECT_LT(GetTickCount() - start, 20000u);
  EXPECT_EQ(sim.Stat("pbx_versions_withheld"), 3);
  ASSERT_EQ(sim.Command("version answer"), "OK");
  Bytes ack = OpenAnswer(manager, kOpenTimeoutMs);
  ASSERT_GE(ack.size(), 2u);
  EXPECT_EQ(ack[1], kOpenChannelAck);
  ASSERT_NO_FATAL_FAILURE(LogIn());
}

// The system re-establishes the link while the server's CTI_VERSION is still
// unacknowledged, and the driver drops that frame: the open is answered all the
// same, and the channel works.
TEST_F(SerialChain, AReEstablishmentThatDropsTheVersionLeavesNoOpenUnanswered) {
  PbxSimulator& sim = chain.Simulator();
  ASSERT_EQ(sim.Command("establish on-next-i"), "OK");
  ASSERT_TRUE(manager.Connect(chain.SocketPort()));
  Bytes answer = OpenAnswer(manager, kOpenTimeoutMs);
  ASSERT_GE(answer.size(), 2u) << "no answer to the open; " << sim.Command("stats");
  if (answer[1] != kOpenChannelAck) {
    EXPECT_EQ(answer, Bytes({kGroupChannel, 22, 30})) << "the link was lost: refused";
    answer = OpenAnswer(manager, kOpenTimeoutMs);
    ASSERT_GE(answer.size(), 2u);
  }
  EXPECT_EQ(answer[1], kOpenChannelAck);
  EXPECT_GE(sim.Stat("establishments"), 2) << "the system's own SABM came";
  ASSERT_NO_FATAL_FAILURE(LogIn());
}

// The server's two ways to the port of the line: its setting alone, or its command
// line alone (the setting empty).
class SerialChainPortChoice : public SerialChain, public ::testing::WithParamInterface<PortChoice> {
protected:
  ChainOptions Options() const override {
    ChainOptions options = SerialChain::Options();
    options.port = GetParam();
    return options;
  }
};

TEST_P(SerialChainPortChoice, TheServerFindsTheLine) {
  ASSERT_NO_FATAL_FAILURE(OpenChannel());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  EXPECT_EQ(CodeOf(Ask(DC_READ_PARAMS, Bytes(), DC_PARAMS)), DC_PARAMS);
}

std::string PortChoiceName(const ::testing::TestParamInfo<PortChoice>& info) {
  return info.param == PortChoice::SettingOnly ? "Setting" : "CommandLine";
}

INSTANTIATE_TEST_SUITE_P(PortFrom, SerialChainPortChoice,
                         ::testing::Values(PortChoice::SettingOnly, PortChoice::CommandLineOnly), PortChoiceName);

// The longest data message a manager may send (250 bytes) makes a channel frame of
// 256 bytes, the most the line carries: it reaches the telephone system whole.
TEST_F(SerialChain, TheLongestDataMessageReachesTheTelephoneSystemWhole) {
  ASSERT_NO_FATAL_FAILURE(OpenChannel());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  PbxSimulator& sim = chain.Simulator();
  sim.Command("stats");  // takes the events that came so far
  while (sim.WaitEvent("", 0)) {
  }
  const unsigned short kUnknownCode = 99;  // the system takes it and answers nothing
  const long long requests = sim.Stat("pbx_requests");
  ASSERT_TRUE(manager.SendFrame(kData, DataMessage(kUnknownCode, Bytes(246, 0x5A))));
  EXPECT_TRUE(sim.WaitEvent("data 256", kAnswerTimeoutMs)) << "one information field of 256 octets";
  EXPECT_TRUE(WaitForStat("pbx_requests", requests + 1, 10000));
  EXPECT_EQ(sim.Stat("pbx_ignored"), 0) << "the frame decoded whole";
}

// Two managers on two slots: each slot is its own channel on the one line, and each
// manager gets the answers to its own requests only, even when they cross.
TEST_F(SerialChain, TwoManagersOnTwoSlotsGetTheirOwnAnswers) {
  CManagerClient second;
  ASSERT_NO_FATAL_FAILURE(OpenChannel(manager, 0));
  ASSERT_NO_FATAL_FAILURE(OpenChannel(second, 1));
  ASSERT_NO_FATAL_FAILURE(LogIn(manager));
  ASSERT_NO_FATAL_FAILURE(LogIn(second));
  EXPECT_EQ(chain.Simulator().Stat("pbx_channels"), 2);

  ASSERT_TRUE(manager.SendFrame(kData, DataMessage(DC_READ_ITEMS, Bytes{7})));
  ASSERT_TRUE(second.SendFrame(kData, DataMessage(DC_READ_ITEMS, Bytes{8})));
  struct Expected {
    CManagerClient* client;
    unsigned char item;
  } expected[] = {{&manager, 7}, {&second, 8}};
  for (const Expected& e : expected) {
    Bytes payload;
    unsigned kind = 0;
    do {
      ASSERT_TRUE(e.client->ReadFrame(payload, kind, kAnswerTimeoutMs)) << "no answer for item " << int(e.item);
    } while (kind != kData);
    ASSERT_GT(payload.size(), 4u);
    EXPECT_EQ(CodeOf(payload), DC_ITEM_ROWS);
    EXPECT_EQ(payload[4], e.item) << "the first data a manager receives answers its own request";
  }
}

// A manager that goes away closes its channel at the telephone system; the next one
// on the slot opens it afresh and must log in again.
TEST_F(SerialChain, AManagerThatGoesAwayClosesItsChannel) {
  ASSERT_NO_FATAL_FAILURE(OpenChannel());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  manager.Close();
  EXPECT_TRUE(WaitForStat("pbx_channels", 0, 10000)) << chain.Simulator().Command("stats");

  ASSERT_NO_FATAL_FAILURE(OpenChannel());
  const long long requests = chain.Simulator().Stat("pbx_requests");
  ASSERT_TRUE(manager.SendFrame(kData, DataMessage(DC_READ_PARAMS, Bytes())));
  EXPECT_TRUE(WaitForStat("pbx_requests", requests + 1, 10000));
  Bytes payload;
  unsigned kind = 0;
  EXPECT_FALSE(manager.ReadFrame(payload, kind, 500)) << "nothing is served before the log-in";
  ASSERT_NO_FATAL_FAILURE(LogIn());
  EXPECT_EQ(CodeOf(Ask(DC_READ_PARAMS, Bytes(), DC_PARAMS)), DC_PARAMS);
}

// The whole configuration in one read: every answer the telephone system sends
// arrives, in order, up to the end of the read.
TEST_F(SerialChain, AWholeReadArrivesComplete) {
  ASSERT_NO_FATAL_FAILURE(OpenChannel());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  const long long answersBefore = chain.Simulator().Stat("pbx_answers");
  ASSERT_TRUE(manager.SendFrame(kData, DataMessage(DC_READ_ITEMS, Bytes{0xFF})));
  long long received = 0;
  bool ended = false;
  const DWORD start = GetTickCount();
  while (!ended && GetTickCount() - start < 120000u) {
    Bytes payload;
    unsigned kind = 0;
    ASSERT_TRUE(manager.ReadFrame(payload, kind, kAnswerTimeoutMs)) << "after " << received << " answers";
    if (kind != kData) continue;
    ++received;
    ended = CodeOf(payload) == DC_ITEMS_END;
  }
  ASSERT_TRUE(ended);
  // The end is the system's last answer: none lost before it, none repeated.
  EXPECT_EQ(received, chain.Simulator().Stat("pbx_answers") - answersBefore);
  printf("whole read: %lld answers in %lu ms; %s\n", received, GetTickCount() - start,
         chain.Simulator().Command("stats").c_str());
}

// The telephone system polls after 300 ms without an acknowledgement instead of a
// second, so that a line that loses many frames is recovered from quickly.
class SerialChainQuickRecovery : public SerialChain {
protected:
  ChainOptions Options() const override {
    ChainOptions options = SerialChain::Options();
    options.simulatorOptions += " --t1 300";
    return options;
  }
};

// 1% of the octets corrupted or dropped, both ways, from a fixed seed: layer 2
// repeats what was lost and every answer arrives whole and once. (Short answers: on
// such a line most long frames need several tries, each after a time-out.)
TEST_F(SerialChainQuickRecovery, AnswersStayIntactOnALineWithFaults) {
  ASSERT_NO_FATAL_FAILURE(OpenChannel());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  const unsigned char kSmallItem = 51;
  const Bytes cleanItem = Ask(DC_READ_ITEMS, Bytes{kSmallItem}, DC_ITEM_ROWS);
  const Bytes cleanParams = Ask(DC_READ_PARAMS, Bytes(), DC_PARAMS);

  ASSERT_TRUE(chain.SetFaults(0.005, 0.005, 20261217));
  const int kRounds = 4;
  for (int round = 0; round < kRounds; ++round) {
    EXPECT_EQ(Ask(DC_READ_ITEMS, Bytes{kSmallItem}, DC_ITEM_ROWS), cleanItem) << "round " << round;
    EXPECT_EQ(Ask(DC_READ_PARAMS, Bytes(), DC_PARAMS), cleanParams) << "round " << round;
  }
  ASSERT_TRUE(chain.FaultsOff());

  PbxSimulator& sim = chain.Simulator();
  const std::string stats = sim.Command("stats");
  EXPECT_GT(sim.Stat("corrupted") + sim.Stat("dropped"), 0) << stats;
  EXPECT_GT(sim.Stat("tx_i_retransmitted") + sim.Stat("rej_sent") + sim.Stat("polls") + sim.Stat("t1_expiries"), 0)
      << stats;
  // Every request reached the telephone system once: no loss, no repeat.
  EXPECT_EQ(sim.Stat("pbx_requests"), 1 + 2 * (kRounds + 1)) << stats;
  printf("%s\n", stats.c_str());
}

// A server that crashed while its channel was open: started again, it brings the line
// up anew and a manager gets the telephone system's answers as before.
TEST_F(SerialChain, AServerStartedAgainAfterACrashServesTheLine) {
  ASSERT_NO_FATAL_FAILURE(OpenChannel());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  const Bytes before = Ask(DC_READ_PARAMS, Bytes(), DC_PARAMS);

  chain.KillServer();
  EXPECT_TRUE(manager.WaitClosedByServer(5000));
  std::string error;
  ASSERT_TRUE(chain.RestartServer(error)) << error;
  ASSERT_NO_FATAL_FAILURE(OpenChannel());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  EXPECT_EQ(Ask(DC_READ_PARAMS, Bytes(), DC_PARAMS), before);
}

// Waits for the answer of the code or for the channel's close; false when neither came.
bool AnswerOrClose(CManagerClient& manager, unsigned short code, Bytes& payload, bool& closed, int timeoutMs) {
  const DWORD start = GetTickCount();
  unsigned kind = 0;
  closed = false;
  for (;;) {
    int left = timeoutMs - int(GetTickCount() - start);
    if (left <= 0 || !manager.ReadFrame(payload, kind, left)) return false;
    if (kind == kData && CodeOf(payload) == code) return true;
    closed = kind == kControl && payload.size() >= 2 && payload[0] == kGroupChannel && payload[1] == kCloseChannel;
    if (closed) return true;
  }
}

// A cut shorter than layer 2's patience (T1 1 s, three tries): the request sent into
// it is repeated and answered once the line is back.
TEST_F(SerialChain, ARequestSentIntoAShortCutIsAnsweredAfterIt) {
  ASSERT_NO_FATAL_FAILURE(OpenChannel());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  const Bytes clean = Ask(DC_READ_PARAMS, Bytes(), DC_PARAMS);
  ASSERT_TRUE(chain.CutLine(1500));
  ASSERT_TRUE(manager.SendFrame(kData, DataMessage(DC_READ_PARAMS, Bytes())));
  Bytes payload;
  bool closed = false;
  ASSERT_TRUE(AnswerOrClose(manager, DC_PARAMS, payload, closed, kAnswerTimeoutMs)) << chain.Simulator().Command("stats");
  EXPECT_FALSE(closed) << "the channel survives a short cut";
  EXPECT_EQ(payload, clean);
  EXPECT_GT(chain.Simulator().Stat("lost_in_cut"), 0);
}

// A long cut: the server gives the line up and tells the manager its channel closed;
// once the line is back, a new open brings it up again and a new log-in is served.
TEST_F(SerialChain, ALongCutClosesTheChannelAndANewOpenWorksAfterIt) {
  ASSERT_NO_FATAL_FAILURE(OpenChannel());
  ASSERT_NO_FATAL_FAILURE(LogIn());
  const Bytes clean = Ask(DC_READ_PARAMS, Bytes(), DC_PARAMS);
  const int kCutMs = 8000;
  const DWORD cutStart = GetTickCount();
  ASSERT_TRUE(chain.CutLine(kCutMs));
  ASSERT_TRUE(manager.SendFrame(kData, DataMessage(DC_READ_PARAMS, Bytes())));
  Bytes payload;
  bool closed = false;
  ASSERT_TRUE(AnswerOrClose(manager, DC_PARAMS, payload, closed, kCutMs + kAnswerTimeoutMs));
  EXPECT_TRUE(closed) << "the manager is told that the channel closed";

  // Past the cut (timed by the simulator, nothing to wait on), the channel opened again.
  const DWORD elapsed = GetTickCount() - cutStart;
  if (elapsed < DWORD(kCutMs)) Sleep(kCutMs - elapsed + 200);
  ASSERT_TRUE(manager.SendFrame(kControl, Bytes{kGroupChannel, kOpenChannel, 1, 0, 0, 0}));
  Bytes ack;
  ASSERT_TRUE(ReadUntil(manager, kControl, Bytes{kGroupChannel, kOpenChannelAck}, ack, kOpenTimeoutMs))
      << chain.Simulator().Command("stats");
  ASSERT_NO_FATAL_FAILURE(LogIn());
  EXPECT_EQ(Ask(DC_READ_PARAMS, Bytes(), DC_PARAMS), clean);
}

}  // namespace
