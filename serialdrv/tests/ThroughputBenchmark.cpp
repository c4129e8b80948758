// How fast the link carries data at 57,600 baud (5,760 octets a second on the
// line): full-size messages one way, the other way, and both ways at once.
// Not a test: run it by hand under the build's Wine, it prints its figures.
#include "LineHarness.h"
#include <stdio.h>
#include <string.h>
#include <stdlib.h>

namespace {

const uint32_t kMessages = 60;
const size_t kSize = 256;
const uint32_t kQueued = 8;  // messages handed to the driver ahead of the line

double Seconds(DWORD start) { return (GetTickCount() - start) / 1000.0; }

bool Run(const char* handler, bool driverSends, bool simulatorSends) {
  Simulator sim;
  std::string error;
  if (!sim.Start(std::string("--handler ") + handler, error)) {
    printf("simulator: %s\n", error.c_str());
    return false;
  }
  DriverSession driver;
  std::string log = getenv("SLDRV_BENCH_LOG") ? getenv("SLDRV_BENCH_LOG") : "";
  if (!log.empty()) CloseHandle(CreateFileA(log.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  if (!driver.Start(sim.ComPort(), log) || !driver.Open()) {
    printf("the link did not come up\n");
    return false;
  }
  DWORD start = GetTickCount();
  if (simulatorSends) sim.Command("sendseq " + std::to_string(kMessages) + " " + std::to_string(kSize));
  uint32_t sent = 0;
  size_t expectedAtDriver = simulatorSends ? kMessages : 0;
  if (!strcmp(handler, "echo")) expectedAtDriver += kMessages;
  bool ok = driver.WaitFor([&] {
    // Like the server: a bounded number of messages handed over and not yet confirmed.
    size_t confirmed = 0;
    for (auto& e : driver.events) confirmed += e.primitive == DV_DAT_CNF ? e.p1 : 0;
    while (driverSends && sent < kMessages && sent - confirmed < kQueued) {
      if (!driver.Send(SequencedMessage(sent, kSize))) break;
      ++sent;
    }
    bool simulatorDone = !driverSends || sim.Stat("rx_data") >= (long long)kMessages;
    return sent == (driverSends ? kMessages : 0) && driver.Received().size() >= expectedAtDriver &&
           simulatorDone;
  }, 120000);
  double s = Seconds(start);
  double octets = (double)kMessages * kSize;
  printf("%-28s %s in %.2f s:", driverSends && simulatorSends ? "both ways" : driverSends ? "driver to telephone system" : "telephone system to driver",
         ok ? "done" : "NOT DONE", s);
  printf(" %.0f information octets/s per direction (%.0f%% of 5760)\n", octets / s, 100.0 * octets / s / 5760);
  if (getenv("SLDRV_BENCH_STATS")) printf("  %s\n", sim.Command("stats").c_str());
  return ok;
}

}  // namespace

int main() {
  printf("%u messages of %u octets, window k = 1, 57600 baud\n", kMessages, (unsigned)kSize);
  bool ok = Run("sink", true, false);
  ok = Run("sink", false, true) && ok;
  ok = Run("sink", true, true) && ok;
  return ok ? 0 : 1;
}
