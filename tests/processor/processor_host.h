// The host side of the processor tests: the loaded bundle, one processor
// instance with its two main interfaces, and the host calls the tests repeat.
// Everything goes through the ABI.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/loaded_module.h"
#include "host/memory_stream.h"
#include "host/parameter_ids.h"
#include "host/process_block.h"
#include "abi/constants.h"
#include "abi/result.h"

// One load per test program: entry and exit are covered by the module tests.
inline LoadedModule& hostModule() {
  static LoadedModule module(QUORVEL_BUNDLE_PATH);
  return module;
}

// The processor's class, found in the factory's list as a host finds it.
inline Steinberg_UidImage processorCid() { return hostModule().classId(0); }

// The three plain values of a state blob, in blob order.
using Values = std::array<float, 3>;

inline std::vector<std::uint8_t> blobOf(const Values& values) {
  std::vector<std::uint8_t> bytes(12);
  std::memcpy(bytes.data(), values.data(), 12);
  return bytes;
}

// The bit patterns, so that failures print them and comparisons are exact.
inline std::array<std::uint32_t, 3> valueBits(const Values& values) {
  return {std::bit_cast<std::uint32_t>(values[0]), std::bit_cast<std::uint32_t>(values[1]),
          std::bit_cast<std::uint32_t>(values[2])};
}

inline std::vector<std::uint32_t> bitsOf(const std::vector<float>& samples) {
  std::vector<std::uint32_t> bits;
  for (float x : samples) bits.push_back(std::bit_cast<std::uint32_t>(x));
  return bits;
}

class Processor {
 public:
  Processor() {
    component = hostModule().create<Steinberg_Vst_IComponent>(processorCid(), Steinberg_Vst_IComponent_iid);
    if (component != nullptr)
      audio = queryAs<Steinberg_Vst_IAudioProcessor>(component, Steinberg_Vst_IAudioProcessor_iid);
  }
  ~Processor() {
    if (audio != nullptr) audio->lpVtbl->release(audio);
    if (component != nullptr) {
      component->lpVtbl->terminate(component);
      component->lpVtbl->release(component);
    }
  }
  Processor(const Processor&) = delete;
  Processor& operator=(const Processor&) = delete;

  Steinberg_tresult initialize() { return component->lpVtbl->initialize(component, &context); }

  Steinberg_tresult activateBus(Steinberg_Vst_BusDirection dir, Steinberg_TBool state) {
    return component->lpVtbl->activateBus(component, Steinberg_Vst_MediaTypes_kAudio, dir, 0, state);
  }

  void setup(double sampleRate) {
    Steinberg_Vst_ProcessSetup s{Steinberg_Vst_ProcessModes_kRealtime, Steinberg_Vst_SymbolicSampleSizes_kSample32, 512,
                                 sampleRate};
    ASSERT_EQ(audio->lpVtbl->setupProcessing(audio, &s), Steinberg_kResultOk);
  }

  Steinberg_tresult setActive(bool state) { return component->lpVtbl->setActive(component, state ? 1 : 0); }

  // The usual host sequence up to the first block.
  void start(double sampleRate = 48000) {
    ASSERT_EQ(initialize(), Steinberg_kResultOk);
    ASSERT_EQ(activateBus(Steinberg_Vst_BusDirections_kInput, 1), Steinberg_kResultOk);
    ASSERT_EQ(activateBus(Steinberg_Vst_BusDirections_kOutput, 1), Steinberg_kResultOk);
    setup(sampleRate);
    ASSERT_EQ(setActive(true), Steinberg_kResultOk);
  }

  Steinberg_tresult process(MonoBlock& block) { return audio->lpVtbl->process(audio, block.get()); }

  Steinberg_tresult restore(const std::vector<std::uint8_t>& bytes) {
    MemoryStream stream(bytes);
    return component->lpVtbl->setState(component, stream.stream());
  }

  // Values restored, taken in by an empty block and made current by a new
  // activation: the effect starts from them at rest, with nothing gliding.
  void settleAt(const Values& values) {
    ASSERT_EQ(restore(blobOf(values)), Steinberg_kResultOk);
    MonoBlock empty({});
    ASSERT_EQ(process(empty), Steinberg_kResultOk);
    ASSERT_EQ(setActive(true), Steinberg_kResultOk);
  }

  std::vector<std::uint8_t> stateBytes() {
    MemoryStream stream;
    EXPECT_EQ(component->lpVtbl->getState(component, stream.stream()), Steinberg_kResultOk);
    return stream.bytes;
  }

  Values state() {
    const std::vector<std::uint8_t> bytes = stateBytes();
    Values values{};
    if (bytes.size() == 12) std::memcpy(values.data(), bytes.data(), 12);
    return values;
  }

  Steinberg_FUnknown context{nullptr};  // never called: only its address matters
  Steinberg_Vst_IComponent* component = nullptr;
  Steinberg_Vst_IAudioProcessor* audio = nullptr;
};
