// A host's blocks over buffers owned here. Each holds pointers into itself, so
// it does not move; callers may rewire any field of its record to play a
// careless host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "abi/ihost.h"
#include "abi/records.h"

namespace vst3host {

// Any buses of any widths: a channel count per input and per output bus (as
// Instance::channelWidths gives them), and a length in samples. Inputs start
// silent, outputs at `untouched`.
class AudioBlock {
 public:
  static constexpr float untouched = 7.0f;

  AudioBlock(const std::vector<std::int32_t>& inputWidths, const std::vector<std::int32_t>& outputWidths,
             std::int32_t samples, Steinberg_Vst_IParameterChanges* changes = nullptr);
  AudioBlock(const AudioBlock&) = delete;
  AudioBlock& operator=(const AudioBlock&) = delete;

  Steinberg_Vst_ProcessData* get() { return &data; }
  // The samples of one channel of one bus.
  std::span<float> input(std::size_t bus, std::size_t channel) { return inputs_[bus][channel]; }
  std::span<float> output(std::size_t bus, std::size_t channel) { return outputs_[bus][channel]; }

  Steinberg_Vst_ProcessData data{};

 private:
  struct Side {
    std::vector<std::vector<std::vector<float>>>& samples;
    std::vector<std::vector<float*>>& pointers;
    std::vector<Steinberg_Vst_AudioBusBuffers>& buses;
  };
  static void lay(Side side, const std::vector<std::int32_t>& widths, std::int32_t samples, float fill);

  std::vector<std::vector<std::vector<float>>> inputs_, outputs_;  // bus, channel, sample
  std::vector<std::vector<float*>> inputPointers_, outputPointers_;
  std::vector<Steinberg_Vst_AudioBusBuffers> inputBuses_, outputBuses_;
};

// One mono input and one mono output bus, over the given input samples.
struct MonoBlock {
  // The output is prefilled with this, so samples left alone can be told apart.
  static constexpr float untouched = 7.0f;

  explicit MonoBlock(std::vector<float> samples, Steinberg_Vst_IParameterChanges* changes = nullptr);
  MonoBlock(const MonoBlock&) = delete;
  MonoBlock& operator=(const MonoBlock&) = delete;

  Steinberg_Vst_ProcessData* get() { return &data; }

  std::vector<float> input;
  std::vector<float> output;
  float* inputChannels[1];
  float* outputChannels[1];
  Steinberg_Vst_AudioBusBuffers inputBus{};
  Steinberg_Vst_AudioBusBuffers outputBus{};
  Steinberg_Vst_ProcessData data{};
};

}  // namespace vst3host
