// The processor state (the blob of state_blob.h). The state side reaches the
// audio side only through the exchange slots under paramsLock.
#include <cstdlib>
#include <cstring>

#include "abi/result.h"
#include "processor/params_lock.h"
#include "processor/plugin_methods.h"
#include "state_blob.h"
#include "state_read.h"

void paramsSyncSave(pluginObject& record, float values[parameterCount]) {
  std::memcpy(values, record.paramValuesSync, sizeof(record.paramValuesSync));
  paramsSyncedSet(record, 0);
}

void paramsSyncRestore(pluginObject& record, const float values[parameterCount]) {
  std::memcpy(record.paramValuesSync, values, sizeof(record.paramValuesSync));
  paramsSyncedSet(record, 0);
  record.paramsFromState = 1;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetState(void* thisInterface, Steinberg_IBStream* state) {
  pluginObject* record = recordOf<&pluginObject::vtblIComponent>(thisInterface);
  if (state == nullptr) return Steinberg_kResultFalse;
  auto* blob = static_cast<std::uint8_t*>(std::malloc(stateBlobSize));
  if (blob == nullptr) return Steinberg_kResultFalse;
  float values[parameterCount];
  paramsLockWait(*record);
  record->stateStream = state;
  paramsSyncSave(*record, values);
  paramsLockRelease(*record);
  stateBlobEncode(values, blob);
  // The blob goes to this call's own stream: another getState on another
  // thread may have set stateStream since.
  Steinberg_int32 written = 0;
  state->lpVtbl->write(state, blob, stateBlobSize, &written);
  std::free(blob);
  return written == stateBlobSize ? Steinberg_kResultOk : Steinberg_kResultFalse;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetState(void* thisInterface, Steinberg_IBStream* state) {
  pluginObject* record = recordOf<&pluginObject::vtblIComponent>(thisInterface);
  double conformed[parameterCount];
  if (!stateRead(state, stateBlobLength::exact, conformed)) return Steinberg_kResultFalse;
  float restored[parameterCount];
  for (int j = 0; j < parameterCount; ++j) restored[j] = static_cast<float>(conformed[j]);
  paramsLockWait(*record);
  paramsSyncRestore(*record, restored);
  paramsLockRelease(*record);
  return Steinberg_kResultOk;
}
