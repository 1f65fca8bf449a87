#include "host/process_block.h"

#include <utility>

#include "abi/constants.h"

namespace vst3host {

AudioBlock::AudioBlock(const std::vector<std::int32_t>& inputWidths, const std::vector<std::int32_t>& outputWidths,
                       std::int32_t samples, Steinberg_Vst_IParameterChanges* changes) {
  lay({inputs_, inputPointers_, inputBuses_}, inputWidths, samples, 0.0f);
  lay({outputs_, outputPointers_, outputBuses_}, outputWidths, samples, untouched);
  data.processMode = Steinberg_Vst_ProcessModes_kRealtime;
  data.symbolicSampleSize = Steinberg_Vst_SymbolicSampleSizes_kSample32;
  data.numSamples = samples;
  data.numInputs = static_cast<Steinberg_int32>(inputBuses_.size());
  data.numOutputs = static_cast<Steinberg_int32>(outputBuses_.size());
  data.inputs = inputBuses_.data();
  data.outputs = outputBuses_.data();
  data.inputParameterChanges = changes;
}

void AudioBlock::lay(Side side, const std::vector<std::int32_t>& widths, std::int32_t samples, float fill) {
  side.samples.resize(widths.size());
  side.pointers.resize(widths.size());
  side.buses.resize(widths.size());
  for (std::size_t b = 0; b < widths.size(); ++b) {
    side.samples[b].assign(static_cast<std::size_t>(widths[b]),
                           std::vector<float>(static_cast<std::size_t>(samples), fill));
    for (std::vector<float>& channel : side.samples[b]) side.pointers[b].push_back(channel.data());
    side.buses[b].numChannels = widths[b];
    side.buses[b].channelBuffers32 = side.pointers[b].data();
  }
}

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

}  // namespace vst3host
