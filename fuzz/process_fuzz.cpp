// Blocks of every shape with parameter changes of every kind: sample rates
// from 1 Hz to 768 kHz, bus flags on or off, block sizes of 0 and below, no
// buses, several buses and channels, null arrays and pointers, and queues with
// any count, null slots, unknown IDs, any offsets, any normalized value
// (NaN, infinities, far outside 0..1) and failing getPoint calls. Every block
// must answer kResultOk, hand back the floating-point modes as they were,
// leave the input alone, write nothing outside the buffers, give silence while
// a bus is off, and finite output for finite input unless a NaN was sent.
#include <fuzzer/FuzzedDataProvider.h>

#include <xmmintrin.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "abi/constants.h"
#include "abi/fpu_modes.h"
#include "abi/result.h"
#include "fuzz_bundle.h"
#include "fuzz_check.h"
#include "host/instance.h"
#include "host/parameter_changes.h"
#include "host/parameter_ids.h"

namespace {

// A signaling NaN: the filter's arithmetic only ever yields quiet ones.
constexpr std::uint32_t guardBits = 0x7FA5A5A5;
constexpr std::size_t guard = 16;
constexpr float untouched = 0.25f;
constexpr unsigned exceptionFlags = 0x3F;

// One channel's samples between two guard zones.
struct Channel {
  Channel(std::size_t n, float fill) : storage(guard + n + guard, std::bit_cast<float>(guardBits)) {
    for (std::size_t i = 0; i < n; ++i) storage[guard + i] = fill;
  }
  float* samples() { return storage.data() + guard; }
  bool guardsIntact() const {
    for (std::size_t i = 0; i < storage.size(); ++i)
      if ((i < guard || i >= storage.size() - guard) && std::bit_cast<std::uint32_t>(storage[i]) != guardBits)
        return false;
    return true;
  }
  std::vector<float> storage;
};

// A bus as a careless host may give it: any channel count, the pointer
// array present or not, each pointer present or not.
struct Bus {
  std::vector<Channel> channels;
  std::vector<float*> pointers;
  bool nullArray = false;
};

struct Direction {
  std::vector<Bus> buses;
  std::vector<Steinberg_Vst_AudioBusBuffers> records;
  bool nullArray = false;
};

double normalizedFrom(FuzzedDataProvider& in, bool& sentNaN) {
  constexpr double specials[] = {0,
                                 1,
                                 0.5,
                                 -0.5,
                                 1.5,
                                 -1e300,
                                 1e300,
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
  const double v = in.ConsumeBool() ? in.PickValueInArray(specials) : in.ConsumeFloatingPoint<double>();
  sentNaN = sentNaN || std::isnan(v);
  return v;
}

void addChanges(FuzzedDataProvider& in, ScriptedChanges& changes, bool& sentNaN) {
  for (int q = in.ConsumeIntegralInRange(0, 4); q > 0; --q) {
    if (in.ConsumeIntegralInRange(0, 7) == 0) {
      changes.addEmptySlot();
      continue;
    }
    const Steinberg_Vst_ParamID id =
        in.ConsumeBool() ? in.PickValueInArray(parameterIds) : in.ConsumeIntegral<std::uint32_t>();
    std::vector<std::pair<std::int32_t, double>> points;
    for (int p = in.ConsumeIntegralInRange(0, 3); p > 0; --p) {
      constexpr std::int32_t offsets[] = {
          0, 1, -1, 31, 4096, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
      const std::int32_t offset = in.ConsumeBool() ? in.PickValueInArray(offsets) : in.ConsumeIntegral<std::int32_t>();
      points.emplace_back(offset, normalizedFrom(in, sentNaN));
    }
    changes.add(id, std::move(points)).failGetPoint = in.ConsumeIntegralInRange(0, 7) == 0;
  }
  if (in.ConsumeIntegralInRange(0, 5) == 0) changes.countOverride = in.ConsumeIntegralInRange(-3, 8);
}

void addBuses(FuzzedDataProvider& in, Direction& d, std::size_t n, bool input) {
  d.nullArray = in.ConsumeIntegralInRange(0, 15) == 0;
  for (int b = in.ConsumeIntegralInRange(0, 3); b > 0; --b) {
    Bus& bus = d.buses.emplace_back();
    bus.nullArray = in.ConsumeIntegralInRange(0, 15) == 0;
    for (int c = in.ConsumeIntegralInRange(0, 3); c > 0; --c) {
      bus.channels.emplace_back(n, input ? in.ConsumeFloatingPointInRange<float>(-4, 4) : untouched);
    }
    for (Channel& c : bus.channels)
      bus.pointers.push_back(in.ConsumeIntegralInRange(0, 15) == 0 ? nullptr : c.samples());
  }
  for (Bus& bus : d.buses) {
    Steinberg_Vst_AudioBusBuffers r{};
    r.numChannels = static_cast<Steinberg_int32>(bus.channels.size());
    r.channelBuffers32 = bus.nullArray ? nullptr : bus.pointers.data();
    d.records.push_back(r);
  }
}

// Bus flags as given, then the rate and an activation, active or not before.
void start(Instance& p, bool inputOn, bool outputOn, double rate) {
  FUZZ_CHECK(p.activateBus(Steinberg_Vst_BusDirections_kInput, inputOn) == Steinberg_kResultOk);
  FUZZ_CHECK(p.activateBus(Steinberg_Vst_BusDirections_kOutput, outputOn) == Steinberg_kResultOk);
  FUZZ_CHECK(p.setup({.sampleRate = rate, .maxBlock = 4096}) == Steinberg_kResultOk);
  FUZZ_CHECK(p.setActive(true) == Steinberg_kResultOk);
}

// A block of any shape, so the raw call: Instance::process takes a mono block.
void checkBlock(FuzzedDataProvider& in, Instance& p, bool busesActive, bool& sentNaN) {
  constexpr std::int32_t counts[] = {0, -1, 1, 32, std::numeric_limits<std::int32_t>::min()};
  const std::int32_t numSamples = in.ConsumeBool() ? in.PickValueInArray(counts) : in.ConsumeIntegralInRange(-8, 600);
  const std::size_t n = numSamples > 0 ? static_cast<std::size_t>(numSamples) : 0;
  Direction inputs, outputs;
  addBuses(in, inputs, n, true);
  addBuses(in, outputs, n, false);
  ScriptedChanges changes;
  addChanges(in, changes, sentNaN);

  Steinberg_Vst_ProcessData data{};
  data.processMode = Steinberg_Vst_ProcessModes_kRealtime;
  data.symbolicSampleSize = Steinberg_Vst_SymbolicSampleSizes_kSample32;
  data.numSamples = numSamples;
  data.numInputs = static_cast<Steinberg_int32>(inputs.records.size());
  data.numOutputs = static_cast<Steinberg_int32>(outputs.records.size());
  data.inputs = inputs.nullArray ? nullptr : inputs.records.data();
  data.outputs = outputs.nullArray ? nullptr : outputs.records.data();
  data.inputParameterChanges = in.ConsumeIntegralInRange(0, 7) == 0 ? nullptr : changes.changes();
  if (data.inputs == nullptr) data.numInputs = in.ConsumeIntegralInRange(0, 2);
  if (data.outputs == nullptr) data.numOutputs = in.ConsumeIntegralInRange(0, 2);

  std::vector<std::vector<float>> inputsBefore;
  for (Bus& bus : inputs.buses)
    for (Channel& c : bus.channels) inputsBefore.push_back(c.storage);

  // Any rounding mode and flush setting a host may run with.
  const unsigned modes = in.ConsumeIntegralInRange(0, 3) << 13 | (in.ConsumeBool() ? mxcsrFlushToZero : 0) |
                         (in.ConsumeBool() ? mxcsrDenormalsAreZero : 0);
  const unsigned saved = _mm_getcsr();
  _mm_setcsr((saved & ~(0x6000u | mxcsrFlushModes)) | modes);  // rounding bits 13-14
  const unsigned entry = _mm_getcsr();
  const Steinberg_tresult answer = p.audio->lpVtbl->process(p.audio, &data);
  const unsigned exit = _mm_getcsr();
  _mm_setcsr(saved);
  FUZZ_CHECK(answer == Steinberg_kResultOk);
  FUZZ_CHECK((exit & ~exceptionFlags) == (entry & ~exceptionFlags));

  std::size_t k = 0;
  for (Bus& bus : inputs.buses)
    for (Channel& c : bus.channels) {
      FUZZ_CHECK(std::memcmp(c.storage.data(), inputsBefore[k].data(), c.storage.size() * sizeof(float)) == 0);
      ++k;
    }
  for (Bus& bus : outputs.buses) {
    for (std::size_t c = 0; c < bus.channels.size(); ++c) {
      Channel& channel = bus.channels[c];
      FUZZ_CHECK(channel.guardsIntact());
      const bool reachable = !outputs.nullArray && !bus.nullArray && bus.pointers[c] != nullptr;
      for (std::size_t i = 0; i < n; ++i) {
        const float x = channel.samples()[i];
        if (!busesActive && reachable) FUZZ_CHECK(std::bit_cast<std::uint32_t>(x) == 0);
        if (!sentNaN) FUZZ_CHECK(std::isfinite(x));
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Instance p(fuzzedBundle(), processorClass());
  FUZZ_CHECK(p.created());
  FUZZ_CHECK(p.initialize() == Steinberg_kResultOk);
  constexpr double rates[] = {1, 8000, 44100, 48000, 192000, 768000};
  const double rate = in.ConsumeBool() ? in.PickValueInArray(rates) : in.ConsumeFloatingPointInRange<double>(1, 768000);
  bool inputOn = in.ConsumeBool(), outputOn = in.ConsumeBool();
  start(p, inputOn, outputOn, rate);
  bool sentNaN = false;
  for (int block = in.ConsumeIntegralInRange(1, 6); block > 0 && in.remaining_bytes() > 0; --block) {
    // Now and then a host switches a bus and activates again between blocks.
    if (in.ConsumeIntegralInRange(0, 7) == 0) {
      inputOn = in.ConsumeBool();
      outputOn = in.ConsumeBool();
      start(p, inputOn, outputOn, rate);
    }
    checkBlock(in, p, inputOn && outputOn, sentNaN);
  }
  FUZZ_CHECK(p.close());
  return 0;
}
