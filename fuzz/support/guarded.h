// Memory handed to the module between two guard zones. ASan treats the zones
// as unaddressable, so a read or a write past either end is reported where it
// happens instead of yielding a silent garbage value; the zones also hold a
// pattern, so that a write the sanitizer cannot see still shows when the
// harness compares them. The harness unpoisons a zone before it reads it and
// the whole storage before freeing it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

// A signaling NaN as floats: the filter's arithmetic only ever yields quiet ones.
inline constexpr std::uint32_t guardPattern = 0x7FA5A5A5;

// Raw bytes between two poisoned zones of at least guardBytes each.
class GuardedStorage {
 public:
  static constexpr std::size_t guardBytes = 64;

  GuardedStorage(std::size_t bytes, std::uint32_t pattern);
  ~GuardedStorage();
  GuardedStorage(GuardedStorage&& other) noexcept;
  GuardedStorage(const GuardedStorage&) = delete;
  GuardedStorage& operator=(const GuardedStorage&) = delete;
  GuardedStorage& operator=(GuardedStorage&& other) noexcept;

  void* span() const { return base_ + guardBytes; }
  // Both zones still hold the pattern; they stay poisoned.
  bool guardsIntact() const;

 private:
  void poisonGuards(bool poisoned) const;

  std::byte* base_ = nullptr;
  std::size_t bytes_ = 0;
  std::size_t total_ = 0;
  std::uint32_t pattern_ = 0;
};

// count values of a trivially copyable type, each set to fill. With no values
// data() points at the second zone, so that any access through it is reported.
template <typename T>
class GuardedArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  explicit GuardedArray(std::size_t count, const T& fill = T{}, std::uint32_t pattern = guardPattern)
      : storage_(count * sizeof(T), pattern), count_(count) {
    for (std::size_t i = 0; i < count; ++i) new (data() + i) T(fill);
  }

  T* data() const { return static_cast<T*>(storage_.span()); }
  std::size_t size() const { return count_; }
  T& operator[](std::size_t i) const { return data()[i]; }
  T* begin() const { return data(); }
  T* end() const { return data() + count_; }
  bool guardsIntact() const { return storage_.guardsIntact(); }

 private:
  GuardedStorage storage_;
  std::size_t count_;
};

// One object of any type, built in place from the arguments.
template <typename T>
class Guarded {
 public:
  template <typename... Args>
  explicit Guarded(Args&&... args) : storage_(sizeof(T), guardPattern) {
    new (storage_.span()) T(std::forward<Args>(args)...);
  }
  ~Guarded() { get()->~T(); }
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  T* get() const { return std::launder(static_cast<T*>(storage_.span())); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  bool guardsIntact() const { return storage_.guardsIntact(); }

 private:
  GuardedStorage storage_;
};

// A record with every byte 0xA5, so that one the module leaves alone can be
// told from one it wrote.
template <typename Record>
Record filledRecord() {
  Record r;
  std::memset(&r, 0xA5, sizeof(r));
  return r;
}
