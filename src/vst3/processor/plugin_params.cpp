// Parameter intake, audio thread: the reconciliation with the state side under
// paramsLock, then the host's changes of the block. One lock attempt per pass;
// a pass without the lock updates paramValues alone and leaves the rest to the
// next pass that gets it.
#include <bit>
#include <cmath>
#include <cstdint>

#include "abi/result.h"
#include "data/value_rules.h"
#include "processor/params_lock.h"
#include "processor/plugin_methods.h"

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

// The one point of a queue that this pass uses: before the block the first,
// only at offset 0; after it the last, only past offset 0, so that no point is
// taken twice and the points between never are. A NaN value is refused like a
// failed read: it would make every later output sample NaN.
bool pointOfPass(Steinberg_Vst_IParamValueQueue* queue, bool before, double* value) {
  const Steinberg_int32 points = queue->lpVtbl->getPointCount(queue);
  if (points <= 0) return false;
  Steinberg_int32 offset = 0;
  if (queue->lpVtbl->getPoint(queue, before ? 0 : points - 1, &offset, value) != Steinberg_kResultOk) return false;
  if (std::isnan(*value)) return false;
  return before ? offset == 0 : offset > 0;
}

// The conformed plain value of a normalized one; the same bits as last time give the
// same value without the mapping's exp.
double cachedPlain(pluginPlainCache& cache, const parameterData& p, double normalized) {
  if (cache.valid == 0 || std::bit_cast<std::uint64_t>(cache.normalized) != std::bit_cast<std::uint64_t>(normalized)) {
    cache.normalized = normalized;
    cache.plain = conformPlain(p, normalizedToPlain(p, normalized));
    cache.valid = 1;
  }
  return cache.plain;
}

void takeQueue(pluginObject& record, Steinberg_Vst_IParamValueQueue* queue, bool before, bool holding) {
  double normalized = 0;
  if (!pointOfPass(queue, before, &normalized)) return;
  const int j = parameterDataIndex(queue->lpVtbl->getParameterId(queue));
  if (j < 0) return;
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

}  // namespace

void processParams(pluginObject& record, const Steinberg_Vst_ProcessData& data, bool before) {
  const bool holding = paramsLockTry(record);
  if (holding) {
    if (record.paramsSynced == 0) reconcile(record);
    record.paramsSynced = 1;
    record.paramsFromState = 0;
  }
  Steinberg_Vst_IParameterChanges* changes = data.inputParameterChanges;
  const Steinberg_int32 count = changes != nullptr ? changes->lpVtbl->getParameterCount(changes) : 0;
  for (Steinberg_int32 i = 0; i < count; ++i) {
    Steinberg_Vst_IParamValueQueue* queue = changes->lpVtbl->getParameterData(changes, i);
    if (queue != nullptr) takeQueue(record, queue, before, holding);
  }
  if (holding) paramsLockRelease(record);
}
