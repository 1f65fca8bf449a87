// A host's block for a mono processor: one input and one output bus of one
// channel each, over buffers owned here. Tests may rewire any field to play a
// careless host; the block holds pointers into itself, so it does not move.
#pragma once

#include <cstdint>
#include <vector>

#include "abi/ihost.h"
#include "abi/records.h"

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
