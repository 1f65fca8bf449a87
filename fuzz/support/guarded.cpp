/*
 * Lays out one malloc block as front zone, payload and back zone, writes a repeating pattern into
 * both zones and poisons them. A check lifts the poison, compares every zone byte with the pattern
 * and poisons again. Ownership goes with base_, which is null once the storage has been moved
 * from.
 */
#include "guarded.h"

#include <sanitizer/asan_interface.h>

#include <cstdlib>
#include <new>
#include <utility>

namespace {

// ASan tracks addressability in 8-byte granules: a zone that starts inside
// one keeps the bytes before it addressable, and one that ends on a granule
// boundary poisons exactly.
constexpr std::size_t granule = 8;

std::size_t roundUp(std::size_t n) { return (n + granule - 1) / granule * granule; }

// Least significant byte first: for 0x7FA5A5A5, offset 3 holds 0x7F and offset 4 starts over with
// 0xA5.
std::byte patternByte(std::uint32_t pattern, std::size_t at) {
  return static_cast<std::byte>(pattern >> (8 * (at % 4)));
}

}  // namespace

// With 10 payload bytes, roundUp(74) gives 80 and the total is 144, so the back zone covers
// offsets 74 to 143, no shorter than guardBytes and ending on a granule boundary. The payload is
// left uninitialized.
GuardedStorage::GuardedStorage(std::size_t bytes, std::uint32_t pattern)
    : bytes_(bytes), total_(roundUp(guardBytes + bytes) + guardBytes), pattern_(pattern) {
  base_ = static_cast<std::byte*>(std::malloc(total_));
  if (base_ == nullptr) throw std::bad_alloc();
  for (std::size_t i = 0; i < total_; ++i)
    if (i < guardBytes || i >= guardBytes + bytes_) base_[i] = patternByte(pattern_, i);
  poisonGuards(true);
}

GuardedStorage::GuardedStorage(GuardedStorage&& other) noexcept
    : base_(other.base_), bytes_(other.bytes_), total_(other.total_), pattern_(other.pattern_) {
  other.base_ = nullptr;
}

// The swap leaves this object's old block with other, whose destructor frees it.
GuardedStorage& GuardedStorage::operator=(GuardedStorage&& other) noexcept {
  std::swap(base_, other.base_);
  std::swap(bytes_, other.bytes_);
  std::swap(total_, other.total_);
  std::swap(pattern_, other.pattern_);
  return *this;
}

GuardedStorage::~GuardedStorage() {
  if (base_ == nullptr) return;
  ASAN_UNPOISON_MEMORY_REGION(base_, total_);
  std::free(base_);
}

void GuardedStorage::poisonGuards(bool poisoned) const {
  std::byte* after = base_ + guardBytes + bytes_;
  const std::size_t afterBytes = static_cast<std::size_t>(base_ + total_ - after);
  if (poisoned) {
    ASAN_POISON_MEMORY_REGION(base_, guardBytes);
    ASAN_POISON_MEMORY_REGION(after, afterBytes);
  } else {
    ASAN_UNPOISON_MEMORY_REGION(base_, guardBytes);
    ASAN_UNPOISON_MEMORY_REGION(after, afterBytes);
  }
}

bool GuardedStorage::guardsIntact() const {
  poisonGuards(false);
  bool intact = true;
  for (std::size_t i = 0; i < total_; ++i)
    if ((i < guardBytes || i >= guardBytes + bytes_) && base_[i] != patternByte(pattern_, i)) intact = false;
  poisonGuards(true);
  return intact;
}
