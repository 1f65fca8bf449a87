// Activation and the block: the audio thread's whole path. Nothing here
// allocates, waits or calls the system.
#include <cstdlib>
#include <cstring>

#include "abi/fpu_modes.h"
#include "abi/result.h"
#include "processor/params_intake.h"
#include "processor/plugin_methods.h"

namespace {

// The first channel of the first bus that has any; null when the block brings
// no such channel, or that bus no array. Further channels are ignored.
float* firstChannel(const Steinberg_Vst_AudioBusBuffers* buses, Steinberg_int32 numBuses) {
  if (buses == nullptr) return nullptr;
  for (Steinberg_int32 b = 0; b < numBuses; ++b)
    if (buses[b].numChannels > 0) return buses[b].channelBuffers32 != nullptr ? buses[b].channelBuffers32[0] : nullptr;
  return nullptr;
}

// Zeroes every output channel the block brings, skipping missing arrays and pointers.
void writeSilence(const Steinberg_Vst_ProcessData& data, Steinberg_int32 count) {
  if (data.outputs == nullptr) return;
  for (Steinberg_int32 b = 0; b < data.numOutputs; ++b) {
    const Steinberg_Vst_AudioBusBuffers& bus = data.outputs[b];
    if (bus.channelBuffers32 == nullptr) continue;
    for (Steinberg_int32 c = 0; c < bus.numChannels; ++c)
      if (bus.channelBuffers32[c] != nullptr)
        std::memset(bus.channelBuffers32[c], 0, static_cast<std::size_t>(count) * sizeof(float));
  }
}

}  // namespace

Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetActive(void* thisInterface, Steinberg_TBool state) {
  pluginObject* record = recordOf<&pluginObject::vtblIComponent>(thisInterface);
  std::free(record->effectMemory);
  record->effectMemory = nullptr;
  if (state == 0) return Steinberg_kResultOk;
  record->busesActive = record->inputBusActive != 0 && record->outputBusActive != 0;
  effect_set_sample_rate(record->effect, record->sampleRate);
  effect_reset(record->effect);
  return Steinberg_kResultOk;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginProcess(void* thisInterface, Steinberg_Vst_ProcessData* data) {
  pluginObject* record = recordOf<&pluginObject::vtblIAudioProcessor>(thisInterface);
  // Subnormals cost hundreds of cycles each and mean nothing audible: flushed
  // for the whole call, the host's own setting given back at the end. At most one
  // register write each way, none when the host has the flush modes set already
  // (FTZ and DAZ on x86-64, FZ on AArch64): a write costs more than the rest of
  // the call's overhead, and setting or restoring the bits together ends the same.
  const FpuControl entry = fpuControlRead();
  const bool hostFlushes = (entry & fpuFlushModes) == fpuFlushModes;
  if (!hostFlushes) fpuControlWrite(entry | fpuFlushModes);

  processParams(*record, *data, true);
  // A negative count is outside the host contract: an empty block.
  const Steinberg_int32 count = data->numSamples > 0 ? data->numSamples : 0;
  const float* const inputs[1] = {firstChannel(data->inputs, data->numInputs)};
  float* const outputs[1] = {firstChannel(data->outputs, data->numOutputs)};
  const bool haveChannels = inputs[0] != nullptr && outputs[0] != nullptr;
  // An empty block still runs the effect when active (it reads no sample, and
  // its once-per-call refresh keeps pace); a block without buffers does not.
  if (record->busesActive != 0 && (haveChannels || count == 0))
    effect_process(record->effect, inputs, outputs, count);
  else
    writeSilence(*data, count);
  processParams(*record, *data, false);

  // Exception flags raised in the call stay raised; only the flush modes go back.
  if (!hostFlushes) fpuControlWrite((fpuControlRead() & ~fpuFlushModes) | (entry & fpuFlushModes));
  return Steinberg_kResultOk;
}
