/*
 * Puts a counting layer in front of glibc's allocator and sched_yield: each replacement updates
 * atomic counters, then forwards to the __libc_ entry point or to the kernel. open() zeroes the
 * window's counters before it raises counting, and close() lowers counting before it reads them.
 * The watched address has a separate counter that neither of them touches.
 */
#include "allocation_probe.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}

namespace {

std::atomic<bool> counting{false};
// Constant initialization gives these atomics their values before any code runs, so a malloc
// during program startup finds them ready.
std::atomic<long> allocations{0}, frees{0}, yields{0}, watchedFreeCount{0};
std::atomic<const void*> watched{nullptr};

void countAllocation() {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  countAllocation();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  countAllocation();
  return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) {
  countAllocation();
  return __libc_realloc(p, size);
}

void free(void* p) {
  if (p != nullptr) {
    if (p == watched.load(std::memory_order_relaxed)) watchedFreeCount.fetch_add(1, std::memory_order_relaxed);
    if (counting.load(std::memory_order_relaxed)) frees.fetch_add(1, std::memory_order_relaxed);
  }
  __libc_free(p);
}

int sched_yield() {
  if (counting.load(std::memory_order_relaxed)) yields.fetch_add(1, std::memory_order_relaxed);
  // Calling sched_yield() here would only re-enter this function.
  return static_cast<int>(syscall(SYS_sched_yield));
}

}  // extern "C"

namespace probe {

void open() {
  allocations = 0;
  frees = 0;
  yields = 0;
  counting = true;
}

Counts close() {
  counting = false;
  return Counts{allocations.load(), frees.load(), yields.load()};
}

void watch(const void* address) {
  watchedFreeCount = 0;
  watched = address;
}

long watchedFrees() { return watchedFreeCount.load(); }

}  // namespace probe
