// A host's ordinary block for the mono processor, one input and one output
// channel, with every buffer, array and record between guard zones.
#pragma once

#include <cstddef>
#include <vector>

#include "abi/constants.h"
#include "abi/records.h"
#include "guarded.h"

// Wires a vector of samples into a process record: data points at the two buses, each bus at its
// one-entry channel array, and that entry at the sample buffer. These links lead into storage the
// struct itself owns, but changes is only borrowed and must outlive the use of the record. The
// output starts out filled with a fixed finite value, and one check covers the zones around every
// piece.
struct GuardedMonoBlock {
  explicit GuardedMonoBlock(const std::vector<float>& samples, Steinberg_Vst_IParameterChanges* changes = nullptr)
      : input(samples.size()), output(samples.size(), untouched) {
    for (std::size_t i = 0; i < samples.size(); ++i) input[i] = samples[i];
    inputChannels[0] = input.data();
    outputChannels[0] = output.data();
    inputBus[0].numChannels = 1;
    inputBus[0].channelBuffers32 = inputChannels.data();
    outputBus[0].numChannels = 1;
    outputBus[0].channelBuffers32 = outputChannels.data();
    data->processMode = Steinberg_Vst_ProcessModes_kRealtime;
    data->symbolicSampleSize = Steinberg_Vst_SymbolicSampleSizes_kSample32;
    // An empty vector gives 0 here, and both channel pointers then point at a guard zone.
    data->numSamples = static_cast<Steinberg_int32>(samples.size());
    data->numInputs = 1;
    data->numOutputs = 1;
    data->inputs = inputBus.data();
    data->outputs = outputBus.data();
    data->inputParameterChanges = changes;
  }

  bool guardsIntact() const {
    return input.guardsIntact() && output.guardsIntact() && inputChannels.guardsIntact() &&
           outputChannels.guardsIntact() && inputBus.guardsIntact() && outputBus.guardsIntact() && data.guardsIntact();
  }

  static constexpr float untouched = 7.0f;
  GuardedArray<float> input;
  GuardedArray<float> output;
  GuardedArray<float*> inputChannels{1};
  GuardedArray<float*> outputChannels{1};
  GuardedArray<Steinberg_Vst_AudioBusBuffers> inputBus{1};
  GuardedArray<Steinberg_Vst_AudioBusBuffers> outputBus{1};
  Guarded<Steinberg_Vst_ProcessData> data;
};
