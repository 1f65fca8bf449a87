// Counts what the module asks of the C library while a probe window is open.
// The test program defines and exports malloc, calloc, realloc, free and
// sched_yield, so that the loaded module binds to these and not to libc's.
#pragma once

#include <atomic>

namespace probe {

struct Counts {
  long allocations = 0;  // malloc, calloc, realloc
  long frees = 0;        // free of a non-null pointer
  long yields = 0;       // sched_yield
};

void open();     // zeroes the counts and starts counting
Counts close();  // stops counting and tells what was seen

// Frees of one address, counted whether a window is open or not.
void watch(const void* address);
long watchedFrees();

}  // namespace probe
