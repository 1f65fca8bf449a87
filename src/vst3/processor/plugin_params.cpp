// Parameter intake, audio thread: the reconciliation with the state side under
// paramsLock, then the host's changes of the block. One lock attempt per pass;
// a pass without the lock updates paramValues alone and leaves the rest to the
// next pass that gets it. The pass before the block marks the queues that may
// hold a point for the pass after it, which reads only those; params_intake.h
// leaves out a pass with no queue to read while the two sides agree.
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "abi/result.h"
#include "data/value_rules.h"
#include "processor/params_intake.h"

namespace {

void applyToEffect(pluginObject& record, int j, float value) {
  effect_set_parameter(record.effect, parameterInData[j].index, value);
}

// Holding the lock, after a state call: a restored state replaces the audio
// side's values whole; otherwise the audio side's own changes since the last
// holding pass go to the exchange slots. Either way the effect hears of them.
void reconcile(pluginObject& record) {
  if (record.paramsFromState != 0) {
    for (int j = 0; j < parameterCount; ++j) {
      record.paramValues[j] = record.paramValuesSync[j];
      applyToEffect(record, j, record.paramValues[j]);
    }
    return;
  }
  for (int j = 0; j < parameterCount; ++j) {
    if (record.paramValues[j] == record.paramValuesSync[j]) continue;  // a NaN differs
    record.paramValuesSync[j] = record.paramValues[j];
    applyToEffect(record, j, record.paramValues[j]);
  }
}

// Holding the lock: reconciled if a state call has run, and both flags then
// say that the two sides agree. A state call clears paramsSynced whenever it
// sets paramsFromState, so with paramsSynced set there is nothing to do.
void settle(pluginObject& record) {
  if (record.paramsSynced != 0) return;
  reconcile(record);
  paramsSyncedSet(record, 1);
  record.paramsFromState = 0;
}

// One point of a queue. A NaN value is refused like a failed read: it would
// make every later output sample NaN.
bool readPoint(Steinberg_Vst_IParamValueQueue* queue, Steinberg_int32 index, Steinberg_int32* offset, double* value) {
  if (queue->lpVtbl->getPoint(queue, index, offset, value) != Steinberg_kResultOk) return false;
  return !std::isnan(*value);
}

// The entry for a normalized value: its conformed plain value.
pluginPlainCache plainCacheEntry(const parameterData& p, double normalized) {
  return {normalized, conformPlain(p, normalizedToPlain(p, normalized))};
}

// The conformed plain value of a normalized one; the same bits as last time give the
// same value without the mapping's exp.
double cachedPlain(pluginPlainCache& cache, const parameterData& p, double normalized) {
  if (std::bit_cast<std::uint64_t>(cache.normalized) != std::bit_cast<std::uint64_t>(normalized))
    cache = plainCacheEntry(p, normalized);
  return cache.plain;
}

// A point taken in for parameter j: stored when it differs, and while the
// pass holds the lock also put in the exchange slot and handed to the effect.
template <int j, bool holding>
void takeValue(pluginObject& record, double normalized) {
  const double plain = cachedPlain(record.plainCache[j], parameterInData[j], normalized);
  // Double against the stored float: a value that float cannot hold counts as
  // a change each time, which costs one store and keeps the rule simple.
  if (plain == static_cast<double>(record.paramValues[j])) return;
  const float value = static_cast<float>(plain);
  record.paramValues[j] = value;
  if (!holding) return;
  record.paramValuesSync[j] = value;
  applyToEffect(record, j, value);
}

// The mark of queue i in laterQueues; the queues from 63 on share one.
std::uint64_t queueBit(Steinberg_int32 i) { return std::uint64_t{1} << (i < 63 ? i : 63); }

// Queue i of the block and its number of points; null when the host gives no
// queue there or one without points.
Steinberg_Vst_IParamValueQueue* queueWithPoints(Steinberg_Vst_IParameterChanges* changes, Steinberg_int32 i,
                                                Steinberg_int32* points) {
  Steinberg_Vst_IParamValueQueue* queue = changes->lpVtbl->getParameterData(changes, i);
  if (queue == nullptr) return nullptr;
  *points = queue->lpVtbl->getPointCount(queue);
  return *points > 0 ? queue : nullptr;
}

// step.template operator()<js>() for the js that equals j, if one does.
template <typename Step, int... js>
[[gnu::always_inline]] inline void withIndex(int j, Step& step, std::integer_sequence<int, js...>) {
  (void)((j == js && (step.template operator()<js>(), true)) || ...);
}

// Runs step.template operator()<j>() with the queue's parameter's parameterInData
// index j, compiled for each j so that its record slots, cache and setter are
// constants; nothing for a queue of a parameter we do not have.
template <typename Step>
[[gnu::always_inline]] inline void forQueueParameter(Steinberg_Vst_IParamValueQueue* queue, Step step) {
  const int j = parameterDataIndex(queue->lpVtbl->getParameterId(queue));
  withIndex(j, step, std::make_integer_sequence<int, parameterCount>{});
}

// Before the block, each queue's first point, only at offset 0. A queue whose
// last point may lie past offset 0 (it has more than one, or its only point
// lies there) is marked for the pass after the block.
template <bool holding>
void takeBefore(pluginObject& record, Steinberg_Vst_IParameterChanges* changes, Steinberg_int32 count) {
  for (Steinberg_int32 i = 0; i < count; ++i) {
    Steinberg_int32 points = 0;
    Steinberg_Vst_IParamValueQueue* queue = queueWithPoints(changes, i, &points);
    if (queue == nullptr) continue;
    forQueueParameter(queue, [&]<int j>() {
      Steinberg_int32 offset = 0;
      double normalized = 0;
      const bool read = readPoint(queue, 0, &offset, &normalized);
      if (points > 1 || (read && offset > 0)) record.laterQueues |= queueBit(i);
      if (read && offset == 0) takeValue<j, holding>(record, normalized);
    });
  }
}

// After the block, the last point of each marked queue, only past offset 0: so
// no point is taken in both passes, and the points between never are.
template <bool holding>
void takeAfter(pluginObject& record, Steinberg_Vst_IParameterChanges* changes) {
  const Steinberg_int32 count = changes != nullptr ? changes->lpVtbl->getParameterCount(changes) : 0;
  for (Steinberg_int32 i = 0; i < count; ++i) {
    if ((record.laterQueues & queueBit(i)) == 0) continue;
    Steinberg_int32 points = 0;
    Steinberg_Vst_IParamValueQueue* queue = queueWithPoints(changes, i, &points);
    if (queue == nullptr) continue;
    forQueueParameter(queue, [&]<int j>() {
      Steinberg_int32 offset = 0;
      double normalized = 0;
      if (readPoint(queue, points - 1, &offset, &normalized) && offset > 0) takeValue<j, holding>(record, normalized);
    });
  }
}

// One pass, with its one try of the lock: holding it, the reconciliation,
// then take(holding) either way, holding a compile-time constant so that each
// form of the loop has no test of it.
template <typename Take>
[[gnu::always_inline]] inline void pass(pluginObject& record, Take take) {
  const bool holding = paramsLockTry(record);
  record.heldLast = holding;
  if (!holding) {
    take(std::false_type{});
    return;
  }
  settle(record);
  take(std::true_type{});
  paramsLockRelease(record);
}

}  // namespace

void paramsPlainCacheStart(pluginObject& record) {
  for (int j = 0; j < parameterCount; ++j) record.plainCache[j] = plainCacheEntry(parameterInData[j], 0.0);
}

// Flattened: the per-queue steps compile into each of these, without calls of
// their own between the host's.
[[gnu::flatten]] void paramsPassBefore(pluginObject& record, Steinberg_Vst_IParameterChanges* changes,
                                       Steinberg_int32 count) {
  pass(record, [&](auto holding) { takeBefore<holding>(record, changes, count); });
}

[[gnu::flatten]] void paramsPassAfter(pluginObject& record, Steinberg_Vst_IParameterChanges* changes) {
  pass(record, [&](auto holding) {
    if (record.laterQueues != 0) takeAfter<holding>(record, changes);
  });
}
