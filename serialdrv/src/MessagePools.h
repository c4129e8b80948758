// The driver's three pools of fixed-size elements. Every take, release and walk
// runs under one process-wide lock, which the byte level also uses for its slots.
#pragma once
#include <windows.h>
#include <stdint.h>
#include <vector>

typedef uint8_t* Element;

class ElementPool {
public:
  ElementPool(unsigned elementSize, unsigned count);
  void Rebuild();                    // every element free
  Element Take();                    // null when none is free
  bool Owns(const uint8_t* p) const; // p is the start of one of this pool's elements
  bool Release(Element e);           // false when e is no element start or already free
  unsigned FreeCount() const { return freeCount_; }
  unsigned ElementSize() const { return size_; }
  unsigned Count() const { return count_; }

private:
  unsigned size_, count_;
  std::vector<uint8_t> storage_;
  // The hidden link word of each element: next free index + 1, not 0 exactly while free.
  std::vector<uint32_t> link_;
  int firstFree_;
  unsigned freeCount_;
};

class MessagePools {
public:
  enum { kLargeSize = 268, kLargeCount = 50, kMediumSize = 100, kMediumCount = 50,
         kSmallSize = 20, kSmallCount = 50, kLowMark = 10 };
  MessagePools();
  ~MessagePools();

  void Rebuild();
  Element TakeLarge() { return Take(large_); }
  Element TakeSmall() { return Take(small_); }
  void Release(Element e);  // ignores null, foreign addresses and free elements
  unsigned FreeLarge() const { return large_.FreeCount(); }
  unsigned FreeMedium() const { return medium_.FreeCount(); }
  unsigned FreeSmall() const { return small_.FreeCount(); }
  bool PoolsLow() const;

  void Lock() { EnterCriticalSection(&lock_); }
  void Unlock() { LeaveCriticalSection(&lock_); }

private:
  Element Take(ElementPool& pool);
  ElementPool large_, medium_, small_;
  CRITICAL_SECTION lock_;
};

class PoolLock {
public:
  explicit PoolLock(MessagePools& p) : pools_(p) { pools_.Lock(); }
  ~PoolLock() { pools_.Unlock(); }
private:
  MessagePools& pools_;
};

// Element field access (layout shared by all pools).
inline uint16_t ElementLength(const uint8_t* e) { return (uint16_t)(e[3] | (e[4] << 8)); }
inline void SetElementLength(uint8_t* e, unsigned length) {
  e[3] = (uint8_t)length;
  e[4] = (uint8_t)(length >> 8);
}
