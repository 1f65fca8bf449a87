/*
 * Builds the data for one mono, 32-bit, realtime process call: two buffers of equal length, linked
 * through channel arrays and bus records to data. These links point into the object itself, so it
 * must stay in place while data is used.
 */
#include "host/process_block.h"

#include <utility>

#include "abi/constants.h"

MonoBlock::MonoBlock(std::vector<float> samples, Steinberg_Vst_IParameterChanges* changes)
    : input(std::move(samples)), output(input.size(), untouched) {
  inputChannels[0] = input.data();
  outputChannels[0] = output.data();
  inputBus.numChannels = 1;
  inputBus.channelBuffers32 = inputChannels;
  outputBus.numChannels = 1;
  outputBus.channelBuffers32 = outputChannels;
  data.processMode = Steinberg_Vst_ProcessModes_kRealtime;
  data.symbolicSampleSize = Steinberg_Vst_SymbolicSampleSizes_kSample32;
  data.numSamples = static_cast<Steinberg_int32>(input.size());
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &inputBus;
  data.outputs = &outputBus;
  data.inputParameterChanges = changes;
}
