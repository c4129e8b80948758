/*
 * Collects timestamps in a preallocated array and writes them out as text at the end. Begin must
 * succeed before Mark stores anything. Each Mark claims its own index from an atomic counter, so
 * threads marking at once need no lock. End switches marking off first and then prints the entries
 * in index order.
 */
#include "TurnaroundProbe.h"
#include <windows.h>
#include <atomic>
#include <stdio.h>
#include <stdlib.h>

namespace turnaround {
namespace {

struct Entry {
  LONGLONG ticks;
  uint8_t point;
  uint16_t value;
};

const unsigned kCapacity = 1u << 16;  // a whole read takes about 5,000 marks
Entry* g_entries = nullptr;
std::atomic<unsigned> g_next(0);
std::atomic<bool> g_on(false);
char g_file[MAX_PATH];

}  // namespace

void Begin() {
  DWORD n = GetEnvironmentVariableA("SLDRV_TIMING", g_file, sizeof g_file);
  if (n == 0 || n >= sizeof g_file) return;
  if (!g_entries) g_entries = static_cast<Entry*>(malloc(sizeof(Entry) * kCapacity));
  if (!g_entries) return;
  g_next = 0;
  g_on = true;
}

void Mark(Point point, unsigned value) {
  if (!g_on.load(std::memory_order_relaxed)) return;
  unsigned i = g_next.fetch_add(1, std::memory_order_relaxed);
  // The counter runs on past the capacity: later marks are dropped, and End clamps the count.
  if (i >= kCapacity) return;
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  g_entries[i] = Entry{now.QuadPart, point, (uint16_t)value};
}

void End() {
  if (!g_on.exchange(false)) return;
  FILE* f = fopen(g_file, "w");
  if (!f) return;
  // At 10,000,000 ticks a second the divisor below is 10, so 12,345 ticks are written as 1234.
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  unsigned n = g_next < kCapacity ? g_next.load() : kCapacity;
  for (unsigned i = 0; i < n; ++i) {
    const Entry& e = g_entries[i];
    // Microseconds of the same clock as the simulator's (the system's monotonic one).
    long long us = (long long)(e.ticks / (frequency.QuadPart / 1000000));
    fprintf(f, "%lld %u %u\n", us, e.point, e.value);
  }
  fclose(f);
}

}  // namespace turnaround
