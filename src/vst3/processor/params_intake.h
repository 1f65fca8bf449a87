// Parameter intake around a block, audio thread. Whether a pass is needed is
// decided here, inline in process(), so that a block that needs none makes no
// call for it; the two passes are in plugin_params.cpp.
#pragma once

#include "abi/ihost.h"
#include "abi/records.h"
#include "processor/params_lock.h"
#include "processor/plugin_object.h"

// The two passes, each with its one try of the lock: holding it, the
// reconciliation with the state side, then the queues either way. Before the
// block, each of the first count queues' points at offset 0, marking the
// queues that may hold a later point; after it, the last point of each marked queue.
void paramsPassBefore(pluginObject& record, Steinberg_Vst_IParameterChanges* changes, Steinberg_int32 count);
void paramsPassAfter(pluginObject& record, Steinberg_Vst_IParameterChanges* changes);

// [any thread] The plain-value caches at their start, before the first pass.
void paramsPlainCacheStart(pluginObject& record);

// A pass with no queue to read changes nothing while the two sides agree: the
// last pass held the lock and no state call has run since.
inline bool paramsAgreed(pluginObject& record) { return record.heldLast != 0 && paramsSyncedNow(record); }

// [audio thread] Parameter intake around a block: before is true for the pass
// ahead of the block, false for the one after it, which reads only the queues
// that the pass before marked in the record. A pass with nothing to do is left
// out, lock try and all: the same as a pass that got the lock just before a
// state call came.
inline void processParams(pluginObject& record, const Steinberg_Vst_ProcessData& data, bool before) {
  Steinberg_Vst_IParameterChanges* changes = data.inputParameterChanges;
  if (before) {
    const Steinberg_int32 count = changes != nullptr ? changes->lpVtbl->getParameterCount(changes) : 0;
    record.laterQueues = 0;
    if (count > 0 || !paramsAgreed(record)) paramsPassBefore(record, changes, count);
    return;
  }
  if (record.laterQueues != 0 || !paramsAgreed(record)) paramsPassAfter(record, changes);
}
