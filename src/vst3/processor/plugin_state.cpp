// The component state: the three plain values as 12 bytes of little-endian
// float32, in parameterInData order, with nothing before or after. The state
// side reaches the audio side only through the exchange slots under paramsLock.
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "data/value_rules.h"
#include "vst3/abi/result.h"
#include "vst3/processor/params_lock.h"
#include "vst3/processor/plugin_methods.h"
#include "vst3/state_read.h"

static_assert(std::endian::native == std::endian::little, "the blob is the values' own bytes");

namespace {

constexpr Steinberg_int32 blobSize = parameterCount * sizeof(float);

}  // namespace

void paramsSyncSave(pluginObject& record, float values[parameterCount]) {
  std::memcpy(values, record.paramValuesSync, sizeof(record.paramValuesSync));
  record.paramsSynced = 0;
}

void paramsSyncRestore(pluginObject& record, const float values[parameterCount]) {
  std::memcpy(record.paramValuesSync, values, sizeof(record.paramValuesSync));
  record.paramsSynced = 0;
  record.paramsFromState = 1;
}

// Host thread. kResultOk when the stream took all 12 bytes in its one write
// call, kResultFalse otherwise (a short write is not retried).
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetState(void* thisInterface, Steinberg_IBStream* state) {
  pluginObject* record = recordOf<&pluginObject::vtblIComponent>(thisInterface);
  if (state == nullptr) return Steinberg_kResultFalse;
  record->stateStream = state;
  auto* blob = static_cast<float*>(std::malloc(blobSize));
  if (blob == nullptr) return Steinberg_kResultFalse;
  paramsLockWait(*record);
  paramsSyncSave(*record, blob);
  paramsLockRelease(*record);
  Steinberg_int32 written = 0;
  record->stateStream->lpVtbl->write(record->stateStream, blob, blobSize, &written);
  std::free(blob);
  return written == blobSize ? Steinberg_kResultOk : Steinberg_kResultFalse;
}

// Host thread. kResultOk when the stream holds exactly one blob without a NaN;
// the values, limited to their ranges, reach the effect at the next process
// call that gets the lock. kResultFalse, with nothing taken, otherwise.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetState(void* thisInterface, Steinberg_IBStream* state) {
  pluginObject* record = recordOf<&pluginObject::vtblIComponent>(thisInterface);
  if (state == nullptr) return Steinberg_kResultFalse;
  void* data = nullptr;
  std::int64_t length = 0;
  if (stateRead(state, &data, &length) != 0) return Steinberg_kResultFalse;
  float blob[parameterCount];
  const bool valid = length == blobSize;
  if (valid) std::memcpy(blob, data, sizeof(blob));
  std::free(data);
  if (!valid) return Steinberg_kResultFalse;
  for (float v : blob)
    if (std::isnan(v)) return Steinberg_kResultFalse;  // infinities are limited below

  float restored[parameterCount];
  for (int i = 0; i < parameterCount; ++i) {
    const auto j = parameterInfoToDataIndex[parameterInData[i].index];
    restored[j] = static_cast<float>(conformPlain(parameterInData[j], static_cast<double>(blob[i])));
  }
  paramsLockWait(*record);
  paramsSyncRestore(*record, restored);
  paramsLockRelease(*record);
  return Steinberg_kResultOk;
}
