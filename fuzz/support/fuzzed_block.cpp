/*
 * Builds the block handed to process out of the fuzzer's bytes and afterwards judges what process
 * left in it. The constructor fills the channels, lays pointer arrays and records over them, may
 * point an output at an input buffer, and last copies the inputs aside. refill restores the
 * channels from that copy and check compares against it, so both must walk buses and channels in
 * the order the copy was made. firstChannel models which channel the module takes: the constructor
 * uses it to set up in-place processing, check to predict where the effect's output lands.
 */
#include "fuzzed_block.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "abi/constants.h"
#include "fuzz_check.h"
#include "fuzzed_changes.h"
#include "host/signal.h"

using namespace vst3host;

namespace {

// Compares bits because == would let a 0 that turned into -0 pass as unchanged.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// A channel's input: a constant or noise, finite and within ±4.
std::vector<float> inputSamples(FuzzedDataProvider& in, std::size_t n) {
  const float level = in.ConsumeFloatingPointInRange<float>(-4, 4);
  if (!in.ConsumeBool()) return std::vector<float>(n, level);
  std::vector<float> samples = noise(n, in.ConsumeIntegral<std::uint32_t>());
  for (float& x : samples) x *= level;
  return samples;
}

}  // namespace

std::int32_t fuzzedSampleCount(FuzzedDataProvider& in) {
  constexpr std::int32_t counts[] = {0, 1, 4096, 32, -1, std::numeric_limits<std::int32_t>::min()};
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: return in.PickValueInArray(counts);
    case 1: return 2 * in.ConsumeIntegralInRange(0, 299) + 1;
    default: return in.ConsumeIntegralInRange(-8, 600);
  }
}

void FuzzedBlock::addBuses(FuzzedDataProvider& in, Direction& d, bool input) {
  d.nullArray = in.ConsumeIntegralInRange(0, 15) == 0;
  for (int b = in.ConsumeIntegralInRange(0, 3); b > 0; --b) {
    Bus& bus = d.buses.emplace_back();
    bus.nullArray = in.ConsumeIntegralInRange(0, 15) == 0;
    for (int c = in.ConsumeIntegralInRange(0, 3); c > 0; --c) {
      GuardedArray<float>& channel = bus.channels.emplace_back(n_, untouched);
      if (input) {
        const std::vector<float> samples = inputSamples(in, n_);
        std::copy(samples.begin(), samples.end(), channel.begin());
      }
    }
    // Taken only after the bus's last emplace_back, which may relocate the channels.
    bus.pointers = GuardedArray<float*>(bus.channels.size());
    for (std::size_t c = 0; c < bus.channels.size(); ++c)
      bus.pointers[c] = in.ConsumeIntegralInRange(0, 15) == 0 ? nullptr : bus.channels[c].data();
  }
  d.records = GuardedArray<Steinberg_Vst_AudioBusBuffers>(d.buses.size());
  for (std::size_t b = 0; b < d.buses.size(); ++b) {
    Steinberg_Vst_AudioBusBuffers& r = d.records[b];
    // The count stays true even beside a null array, so a bus may claim 2 channels and give no
    // pointers.
    r.numChannels = static_cast<Steinberg_int32>(d.buses[b].channels.size());
    r.channelBuffers32 = d.buses[b].nullArray ? nullptr : d.buses[b].pointers.data();
  }
}

float* FuzzedBlock::firstChannel(const Direction& d, std::int32_t numBuses, bool arrayGiven) {
  if (!arrayGiven) return nullptr;
  for (std::int32_t b = 0; b < numBuses; ++b) {
    const Steinberg_Vst_AudioBusBuffers& r = d.records[static_cast<std::size_t>(b)];
    // Buses without channels are skipped, but the first with one decides: a null pointer there is
    // the answer, and no later bus is tried.
    if (r.numChannels < 1) continue;
    return r.channelBuffers32 != nullptr ? r.channelBuffers32[0] : nullptr;
  }
  return nullptr;
}

// A count of -8 allocates channels of 0 samples, while the record still passes -8 on.
FuzzedBlock::FuzzedBlock(FuzzedDataProvider& in, std::int32_t numSamples)
    : n_(numSamples > 0 ? static_cast<std::size_t>(numSamples) : 0) {
  addBuses(in, inputs_, true);
  addBuses(in, outputs_, false);
  addFuzzedChanges(in, *changes_);
  Steinberg_Vst_ProcessData& d = *data_;
  d.processMode = in.ConsumeIntegralInRange(Steinberg_Vst_ProcessModes_kRealtime, Steinberg_Vst_ProcessModes_kOffline);
  d.symbolicSampleSize = Steinberg_Vst_SymbolicSampleSizes_kSample32;
  d.numSamples = numSamples;
  d.numInputs = static_cast<Steinberg_int32>(inputs_.records.size());
  d.numOutputs = static_cast<Steinberg_int32>(outputs_.records.size());
  d.inputs = inputs_.nullArray ? nullptr : inputs_.records.data();
  d.outputs = outputs_.nullArray ? nullptr : outputs_.records.data();
  d.inputParameterChanges = in.ConsumeIntegralInRange(0, 7) == 0 ? nullptr : changes_->changes();
  // A null array may claim up to 2 buses; firstChannel returns before indexing the records by such
  // a count.
  if (d.inputs == nullptr) d.numInputs = in.ConsumeIntegralInRange(0, 2);
  if (d.outputs == nullptr) d.numOutputs = in.ConsumeIntegralInRange(0, 2);
  // In place: the output channel the module takes is its input channel.
  if (in.ConsumeIntegralInRange(0, 3) == 0) {
    float* input = firstChannel(inputs_, d.numInputs, d.inputs != nullptr);
    float* output = firstChannel(outputs_, d.numOutputs, d.outputs != nullptr);
    if (input != nullptr && output != nullptr) {
      // Only the pointer is swapped. The records refer to this same pointer array, so firstChannel
      // returns the input buffer for the outputs from here on.
      for (Bus& bus : outputs_.buses)
        for (float*& p : bus.pointers)
          if (p == output) p = input;
      inPlace_ = true;
    }
  }
  for (const Bus& bus : inputs_.buses)
    for (const GuardedArray<float>& c : bus.channels) inputsBefore_.emplace_back(c.begin(), c.end());
}

void FuzzedBlock::refill() const {
  std::size_t k = 0;
  for (const Bus& bus : inputs_.buses)
    for (const GuardedArray<float>& c : bus.channels) {
      std::copy(inputsBefore_[k].begin(), inputsBefore_[k].end(), c.begin());
      ++k;
    }
  // Fills the channels' own buffers, not what the pointers name; in place, going through the
  // pointers would overwrite the input just restored.
  for (const Bus& bus : outputs_.buses)
    for (const GuardedArray<float>& c : bus.channels) std::fill(c.begin(), c.end(), untouched);
}

void FuzzedBlock::check(bool busesActive) const {
  const Steinberg_Vst_ProcessData& d = *data_;
  FUZZ_CHECK(data_.guardsIntact() && changes_.guardsIntact());
  const float* input = firstChannel(inputs_, d.numInputs, d.inputs != nullptr);
  const float* output = firstChannel(outputs_, d.numOutputs, d.outputs != nullptr);
  // Without samples a missing channel is no reason to expect silence, and the loops over samples
  // below check nothing.
  const bool effectRuns = busesActive && ((input != nullptr && output != nullptr) || n_ == 0);

  std::size_t k = 0;
  for (const Direction* dir : {&inputs_, &outputs_}) {
    FUZZ_CHECK(dir->records.guardsIntact());
    for (const Bus& bus : dir->buses) {
      FUZZ_CHECK(bus.pointers.guardsIntact());
      for (const GuardedArray<float>& c : bus.channels) FUZZ_CHECK(c.guardsIntact());
    }
  }
  for (const Bus& bus : inputs_.buses)
    for (const GuardedArray<float>& c : bus.channels) {
      // In place the module's output lands in this input channel, so its old samples are not
      // expected back.
      const bool written = inPlace_ && c.data() == output;
      if (!written) FUZZ_CHECK(std::equal(c.begin(), c.end(), inputsBefore_[k].begin(), sameBits));
      ++k;
    }

  // Each output channel as the module reaches it, through its pointer.
  for (const Bus& bus : outputs_.buses)
    for (std::size_t c = 0; c < bus.channels.size(); ++c) {
      const bool reachable = !outputs_.nullArray && !bus.nullArray && bus.pointers[c] != nullptr;
      const float* samples = reachable ? bus.pointers[c] : bus.channels[c].data();
      for (std::size_t i = 0; i < n_; ++i) {
        const float x = samples[i];
        // Silence means +0 to the bit, so -0 fails. An unreachable channel falls through to the
        // last test and must still hold 0.25, whether the effect runs or not.
        if (effectRuns && reachable && samples == output)
          FUZZ_CHECK(std::isfinite(x));
        else if (!effectRuns && reachable)
          FUZZ_CHECK(std::bit_cast<std::uint32_t>(x) == 0);
        else if (samples != output)
          FUZZ_CHECK(std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(untouched));
      }
    }
}
