// A block of any shape, as a careless host may hand it to process: any count
// of buses in either direction, any channel count, the bus array and each
// channel array present or not, each channel pointer present or not, the
// first output channel now and then the first input channel itself (in
// place), and parameter changes of every shape or none. Every buffer, array
// and record sits between guard zones (guarded.h).
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <vector>

#include "abi/ihost.h"
#include "abi/records.h"
#include "guarded.h"
#include "host/parameter_changes.h"

// numSamples as hosts send it, and as they should not: 0, 1, odd counts,
// 4096, any up to 600, and negative ones.
std::int32_t fuzzedSampleCount(FuzzedDataProvider& in);

class FuzzedBlock {
 public:
  // Samples of the output before the call, so that samples left alone can be told apart.
  static constexpr float untouched = 0.25f;

  FuzzedBlock(FuzzedDataProvider& in, std::int32_t numSamples);
  FuzzedBlock(const FuzzedBlock&) = delete;
  FuzzedBlock& operator=(const FuzzedBlock&) = delete;

  Steinberg_Vst_ProcessData* data() const { return data_.get(); }
  // The block as it was before the first call, for the same block once more:
  // output fed back in place would otherwise grow without bound.
  void refill() const;
  bool sendsChanges() const { return data_->inputParameterChanges != nullptr; }

  // After process, for a processor whose buses were both on at its last
  // activation or not: the input as it was, nothing written outside the
  // buffers; the effect's output finite and every other output channel left
  // alone when the effect runs, otherwise silence in every output channel the
  // block brings.
  void check(bool busesActive) const;

 private:
  struct Bus {
    std::vector<GuardedArray<float>> channels;
    GuardedArray<float*> pointers{0};
    bool nullArray = false;
  };
  struct Direction {
    std::vector<Bus> buses;
    GuardedArray<Steinberg_Vst_AudioBusBuffers> records{0};
    bool nullArray = false;
  };

  void addBuses(FuzzedDataProvider& in, Direction& d, bool input);
  // The first channel of the first bus that has any, as the module takes it; null when none.
  static float* firstChannel(const Direction& d, std::int32_t numBuses, bool arrayGiven);

  std::size_t n_ = 0;
  Direction inputs_, outputs_;
  Guarded<vst3host::ScriptedChanges> changes_;
  Guarded<Steinberg_Vst_ProcessData> data_;
  std::vector<std::vector<float>> inputsBefore_;
  bool inPlace_ = false;
};
