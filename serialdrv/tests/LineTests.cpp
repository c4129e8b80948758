// The driver on a COM port against the telephone-system simulator.
#include "LineHarness.h"
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>

namespace {

class LineTest : public ::testing::Test {
protected:
  void StartBoth(const std::string& simulatorOptions = "", const std::string& log = "") {
    std::string error;
    ASSERT_TRUE(sim.Start(simulatorOptions, error)) << error;
    // The simulator has to be running first, because it supplies the port number.
    ASSERT_TRUE(driver.Start(sim.ComPort(), log));
  }
  // Runs after a failed assertion too, and stops the driver while the simulator behind its port is
  // still there.
  void TearDown() override {
    driver.Stop();
    sim.Stop();
  }
  // Sends count messages with at most `window` unanswered, and waits for every echo.
  void EchoMessages(uint32_t count, size_t size, DWORD timeoutMs) {
    uint32_t sent = 0;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs) {
      // With 4 sent and none echoed the loop pauses; the first echo makes it 4 - 1 = 3 and lets
      // message 4 go.
      while (sent < count && sent - driver.Received().size() < kWindow) {
        // Lengths cycle through size, size - 1 and size - 2, so an echo with a neighbour's length
        // shows. Keep size at 6 or more, as SequencedMessage raises anything under 4 octets to 4.
        ASSERT_TRUE(driver.Send(SequencedMessage(sent, size - (sent % 3)))) << sent;
        ++sent;
      }
      if (driver.Received().size() >= count) break;
      // True once the window has room. After the last send it already holds with up to 3 echoes
      // outstanding, so the outer loop keeps pumping for those. The 500 ms limit lets the
      // lost-link check and the overall deadline run while nothing arrives.
      driver.WaitFor([&] { return driver.Received().size() + kWindow > sent; }, 500);
      ASSERT_EQ(driver.Count(DV_CLO_IND), 0u) << "link lost";
    }
    ExpectInOrder(driver.Received(), count, size);
  }
  static void ExpectInOrder(const std::vector<Bytes>& got, uint32_t count, size_t size) {
    // An exact count catches duplicates as well as losses, and stopping here keeps the loop from
    // indexing past the end.
    ASSERT_EQ(got.size(), count);
    for (uint32_t i = 0; i < count; ++i) {
      // Position and number must agree from 0, so EchoMessages has to carry the first data of a
      // session: Received returns everything since the session was made.
      EXPECT_EQ(SequenceOf(got[i]), i);
      EXPECT_TRUE(SequencedMessageIntact(got[i])) << i;
      EXPECT_EQ(got[i].size(), size - (i % 3)) << i;
    }
  }
  static const uint32_t kWindow = 4;
  Simulator sim;
  DriverSession driver;
};

TEST_F(LineTest, LinkComesUpAndDataPassesBothWaysInOrder) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  // The process id keeps test processes that run at the same time from sharing a log.
  std::string log = std::string(dir) + "sl_drv_line_" + std::to_string(GetCurrentProcessId()) + ".log";
  std::ofstream(log).close();  // the log is written only into a file that exists
  StartBoth("--handler echo", log);
  ASSERT_TRUE(driver.WaitForPrimitive(DV_L2_RDY, 5000));
  ASSERT_TRUE(driver.Open());
  EXPECT_EQ(sim.Stat("establishments"), 1);

  EchoMessages(40, 256, 60000);
  EXPECT_EQ(sim.Stat("rx_data"), 40);

  // The telephone system's own messages.
  ASSERT_EQ(sim.Command("handler sink"), "OK");
  // The 40 echoes stay in the list, so the simulator's messages, numbered from 0 again, are found
  // at before + i.
  size_t before = driver.Received().size();
  ASSERT_EQ(sim.Command("sendseq 10 200"), "OK");
  ASSERT_TRUE(driver.WaitFor([&] { return driver.Received().size() >= before + 10; }, 20000));
  auto got = driver.Received();
  for (size_t i = 0; i < 10; ++i) {
    const Bytes& m = got[before + i];
    EXPECT_EQ(SequenceOf(m), i);
    EXPECT_TRUE(SequencedMessageIntact(m));
  }

  // Orderly close: DISC/UA, then the line is locked again.
  dev_send_data_msg(0, AP_CLO_REQ);
  ASSERT_TRUE(driver.WaitForPrimitive(DV_CLO_CNF, 10000));
  ASSERT_TRUE(driver.WaitFor([&] { return sim.Stat("releases") == 1; }, 5000));
  // The driver is stopped before the log is read, because the final report is among the texts
  // looked for.
  driver.Stop();
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("Starting LOG File"), std::string::npos);
  EXPECT_NE(text.str().find("L2VF --- Final Report ---"), std::string::npos);
  // Windows refuses to delete the file while this stream holds it open.
  in.close();
  DeleteFileA(log.c_str());
}

TEST_F(LineTest, FaultyLineStillDeliversEveryMessageOnceInOrder) {
  // 1% of the octets on the line, both ways, corrupted or dropped.
  StartBoth("--handler echo --seed 7 --corrupt 0.005 --drop 0.005");
  ASSERT_TRUE(driver.Open(0, 30000));
  dev_set_l2_retries(10);  // a noisy line: more polls before giving the link up
  // Short messages keep the repeats bearable: with 1% of octets hit, 24 octets pass untouched
  // about 79% of the time, 256 octets only about 8%.
  EchoMessages(40, 24, 100000);
  long long driverRepeats = sim.Stat("rx_i_out_of_sequence");
  long long simRetransmissions = sim.Stat("tx_i_retransmitted");
  BYTE rfo, ffo, rab, xdu, txo, rdo, crc;
  ASSERT_TRUE(dev_get_l1v_rx_tx_errors(&rfo, &ffo, &rab, &xdu, &txo, &rdo, &crc));
  printf("faults: corrupted %lld dropped %lld; simulator: bad FCS %lld, retransmitted %lld, "
         "out of sequence %lld, polls %lld; driver: CRC %u\n",
         sim.Stat("corrupted"), sim.Stat("dropped"), sim.Stat("rx_bad_fcs"), simRetransmissions,
         driverRepeats, sim.Stat("polls"), crc);
  // Without faults on the line and a recovery from them, the ordered echoes above would prove
  // nothing, so these checks demand both. Recovery may show as a retransmission, a poll or a timer
  // expiry, hence the sum.
  EXPECT_GT(sim.Stat("corrupted") + sim.Stat("dropped"), 0);
  EXPECT_GT(simRetransmissions + sim.Stat("polls") + sim.Stat("t1_expiries"), 0);
  EXPECT_GT(crc, 0);
  EXPECT_EQ(sim.Stat("rx_data"), 40);  // the simulator, too, took each message once
}

TEST_F(LineTest, LinkSurvivesACutLine) {
  StartBoth("--handler echo");
  ASSERT_TRUE(driver.Open());
  dev_set_l2_retries(10);
  EchoMessages(5, 64, 20000);
  ASSERT_EQ(sim.Command("cut 1500"), "OK");
  // Sent without the window of EchoMessages, so all ten are handed over without waiting for an
  // echo. Numbers go on from the five already echoed, which lets one check cover 0 to 14.
  for (uint32_t i = 5; i < 15; ++i) ASSERT_TRUE(driver.Send(SequencedMessage(i, 64 - (i % 3))));
  ASSERT_TRUE(driver.WaitFor([&] { return driver.Received().size() >= 15; }, 30000));
  ExpectInOrder(driver.Received(), 15, 64);
  // Shows that the cut really destroyed something, so delivery of all 15 needed a repeat.
  EXPECT_GT(sim.Stat("lost_in_cut"), 0);
  printf("%s\n", sim.Command("stats").c_str());
}

TEST_F(LineTest, TelephoneSystemOpensFirst) {
  StartBoth("--handler echo");
  ASSERT_TRUE(driver.WaitForPrimitive(DV_LNK_IND, 5000));
  // Here the simulator asks first: its request reaches the program as DV_OPE_REQ, and the program
  // answers with its own AP_OPE_REQ on channel 1.
  ASSERT_EQ(sim.Command("establish"), "OK");
  ASSERT_TRUE(driver.WaitForPrimitive(DV_OPE_REQ, 5000));
  EXPECT_EQ(driver.events.back().channel, 1);  // channel = the line
  dev_send_data_msg2(1, AP_OPE_REQ, 0x80, 0);
  ASSERT_TRUE(driver.WaitForPrimitive(DV_OPE_CNF, 10000));
  std::string stats;
  // The predicate stores each reply in stats, so a failure prints the last one seen.
  EXPECT_TRUE(driver.WaitFor([&] { return (stats = sim.Command("stats")).find("link=up") != std::string::npos; }, 5000))
      << stats;
  ASSERT_TRUE(driver.Send(SequencedMessage(0, 32)));
  ASSERT_TRUE(driver.WaitFor([&] { return driver.Received().size() == 1; }, 5000));
}

TEST_F(LineTest, DsrIsSettableOnALineWithoutModemLines) {
  StartBoth("--handler echo");
  ASSERT_TRUE(driver.WaitForPrimitive(DV_LNK_IND, 5000));
  ASSERT_TRUE(dev_set_dsr_state(1));
  ASSERT_TRUE(driver.WaitForPrimitive(DV_OPE_REQ, 3000));  // DSR on, after its debounce
  dev_send_data_msg2(0, AP_OPE_REQ, 0x80, 0);
  ASSERT_TRUE(driver.WaitForPrimitive(DV_OPE_CNF, 10000));
  ASSERT_TRUE(dev_set_dsr_state(0));
  ASSERT_TRUE(driver.WaitForPrimitive(DV_CLO_IND, 3000));
  // The wait above guarantees at least one DV_CLO_IND, so this loop cannot pass without checking
  // anything.
  for (auto& e : driver.events) {
    if (e.primitive == DV_CLO_IND) {
      EXPECT_EQ(e.p1, 1);
      EXPECT_EQ(e.p2, 1);
    }
  }
}

// Uses no fixture, since the first calls must meet a driver that has not been started.
TEST(DriverInterface, StartStopAndRefusals) {
  EXPECT_EQ(dev_send_data_msg2(0, AP_OPE_REQ, 0x80, 0), 0);  // not running
  EXPECT_EQ(dev_get_DV_thread_id(), 0u);
  DriverSession session;
  // A failed start leaves started_ false, so the same session can be started again below.
  EXPECT_FALSE(session.Start(199));  // no such port
  Simulator sim;
  std::string error;
  ASSERT_TRUE(sim.Start("", error)) << error;
  ASSERT_TRUE(session.Start(sim.ComPort()));
  EXPECT_NE(dev_get_DV_thread_id(), 0u);
  // Refused while running, and it must not redirect the running driver's messages.
  EXPECT_EQ(dev_start_threads(session.window(), GetCurrentThreadId(), DriverSession::kBase + 0x100,
                              sim.ComPort(), 57600), 0);
  ASSERT_TRUE(session.WaitForPrimitive(DV_LNK_IND, 5000));
  WORD v[13];
  ASSERT_TRUE(dev_get_pool_status(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                                  &v[10], &v[11], &v[12]));
  EXPECT_EQ(v[0], 268);
  EXPECT_EQ(v[5], 50);  // the medium pool is never used
  Bytes big(300, 0x11);
  WORD free = 0;
  EXPECT_TRUE(dev_send_pool_msg(3, AP_DAT_OUT, big.data(), 300, &free));  // cut to 261; channel 3 has no slot
  // The send itself is accepted; the refusal arrives later as a message, so it has to be waited
  // for.
  ASSERT_TRUE(session.WaitForPrimitive(DV_ERR_IND, 3000));
  session.Stop();
  EXPECT_EQ(dev_get_DV_thread_id(), 0u);
  ASSERT_TRUE(session.Start(sim.ComPort()));  // a new start after a stop
  EXPECT_TRUE(session.WaitForPrimitive(DV_LNK_IND, 5000));
}

}  // namespace
