/*
 * Hands out fixed-size elements from preallocated storage. Free elements form a last-in, first-out
 * list threaded through link_, apart from the element bytes, so writing an element's content
 * within its size cannot disturb the list. MessagePools puts one lock around three such lists, and
 * its Release finds the owning pool from the address alone.
 */
#include "MessagePools.h"

ElementPool::ElementPool(unsigned elementSize, unsigned count)
    : size_(elementSize), count_(count), storage_((size_t)elementSize * count), link_(count),
      firstFree_(-1), freeCount_(0) {
  Rebuild();
}

void ElementPool::Rebuild() {
  for (unsigned i = 0; i < count_; ++i) link_[i] = i + 2;  // next index + 1; the last points past the end
  firstFree_ = count_ ? 0 : -1;
  freeCount_ = count_;
}

Element ElementPool::Take() {
  if (firstFree_ < 0) return nullptr;
  unsigned i = (unsigned)firstFree_;
  // Undoes the + 1. With 50 elements the last link after Rebuild is 51, so next is 50, not below
  // count_, and the list becomes empty.
  unsigned next = link_[i] - 1;
  firstFree_ = next < count_ ? (int)next : -1;
  link_[i] = 0;
  --freeCount_;
  return storage_.data() + (size_t)i * size_;
}

bool ElementPool::Owns(const uint8_t* p) const {
  const uint8_t* base = storage_.data();
  if (p < base || p >= base + storage_.size()) return false;
  return (size_t)(p - base) % size_ == 0;
}

bool ElementPool::Release(Element e) {
  if (!Owns(e)) return false;
  unsigned i = (unsigned)((size_t)(e - storage_.data()) / size_);
  if (link_[i] != 0) return false;  // already free
  link_[i] = (firstFree_ < 0 ? count_ : (unsigned)firstFree_) + 1;
  firstFree_ = (int)i;
  ++freeCount_;
  return true;
}

MessagePools::MessagePools()
    : large_(kLargeSize, kLargeCount), medium_(kMediumSize, kMediumCount), small_(kSmallSize, kSmallCount) {
  InitializeCriticalSection(&lock_);
}

MessagePools::~MessagePools() { DeleteCriticalSection(&lock_); }

void MessagePools::Rebuild() {
  PoolLock lock(*this);
  large_.Rebuild();
  medium_.Rebuild();
  small_.Rebuild();
}

Element MessagePools::Take(ElementPool& pool) {
  PoolLock lock(*this);
  return pool.Take();
}

void MessagePools::Release(Element e) {
  if (!e) return;
  PoolLock lock(*this);
  // The pools have separate storage, so at most one of them accepts the address.
  if (!large_.Release(e) && !medium_.Release(e)) small_.Release(e);
}

bool MessagePools::PoolsLow() const {
  return large_.FreeCount() <= kLowMark || medium_.FreeCount() <= kLowMark ||
         small_.FreeCount() <= kLowMark;
}
