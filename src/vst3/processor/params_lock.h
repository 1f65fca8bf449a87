// The one-byte test-and-set lock over paramValuesSync, paramsSynced and
// paramsFromState. The audio thread tries once per pass and goes on without it;
// the state side tries until it succeeds, yielding the thread in between.
#pragma once

#include "abi/system.h"
#include "atomic_field.h"
#include "processor/plugin_object.h"

#if defined(QUORVEL_SYSTEM_WINDOWS)
#include <windows.h>
#else
#include <sched.h>
#endif

// Both exchanges are sequentially consistent, so whatever the holder wrote is
// visible to the next holder.
inline bool paramsLockTry(pluginObject& record) { return atomicExchange(record.paramsLock, std::uint8_t{1}) == 0; }

inline void paramsLockRelease(pluginObject& record) { atomicExchange(record.paramsLock, std::uint8_t{0}); }

// [host thread] Spins, yielding, until it holds the lock: the holder is either a
// processParams pass or another state call, both a few loads and stores long.
inline void paramsLockWait(pluginObject& record) {
  while (!paramsLockTry(record)) {
#if defined(QUORVEL_SYSTEM_WINDOWS)
    SwitchToThread();
#else
    sched_yield();
#endif
  }
}
