// The one-byte test-and-set lock over paramValuesSync, paramsSynced and
// paramsFromState. The audio thread tries once per pass and goes on without it;
// the state side tries until it succeeds, yielding the thread in between.
#pragma once

#include <atomic>

#include "abi/system.h"
#include "atomic_field.h"
#include "processor/plugin_object.h"

#if defined(QUORVEL_SYSTEM_WINDOWS)
#include <windows.h>
#else
#include <sched.h>
#endif

// Taken by an acquiring exchange, released by a releasing store: whatever the
// holder wrote is visible to the next holder, and nothing the holder does
// moves out of its hold. A release needs no exchange: only the holder stores
// the 0.
inline bool paramsLockTry(pluginObject& record) {
  return atomicExchange<std::memory_order_acquire>(record.paramsLock, std::uint8_t{1}) == 0;
}

inline void paramsLockRelease(pluginObject& record) {
  atomicStore<std::memory_order_release>(record.paramsLock, std::uint8_t{0});
}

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

// paramsSynced is written only under the lock, but the audio thread also reads
// it without the lock after a block, to see whether a state call came since
// its pass before the block; so every write of it is atomic. Relaxed: a 0 seen
// there leads to a pass that takes the lock, which orders the rest, and a 1
// seen where a state call has just written 0 is the same as that call coming
// a moment later.
inline void paramsSyncedSet(pluginObject& record, std::uint8_t synced) {
  atomicStore<std::memory_order_relaxed>(record.paramsSynced, synced);
}

// [audio thread] Without the lock: false once a state call has run since the
// last pass that held it.
inline bool paramsSyncedNow(pluginObject& record) {
  return atomicLoad<std::memory_order_relaxed>(record.paramsSynced) != 0;
}
