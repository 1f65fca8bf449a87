// What the processor tests share: the built bundle, loaded once per test
// program, a processor of it for each test (the host library's instance,
// bound to the factory's processor class), and the state blob as its plain
// values compared by their bits.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "abi/constants.h"
#include "abi/result.h"
#include "contract/quorvel_contract.h"
#include "host/instance.h"
#include "host/loaded_module.h"
#include "host/memory_stream.h"
#include "host/process_block.h"
#include "tested_paths.h"
#include "tested_setup.h"

// One load per test program: entry and exit are covered by the module tests.
inline vst3host::LoadedModule& hostModule() {
  static vst3host::LoadedModule module(testedBundle());
  return module;
}

// The processor's class, found in the factory's list as a host finds it.
inline Steinberg_UidImage processorCid() { return hostModule().classId(0); }

struct Processor : vst3host::Instance {
  Processor() : Instance(hostModule(), processorCid()) {}
};

// The plain values of a state blob, in blob order.
using Values = quorvel::StateValues;

inline std::vector<std::uint8_t> blobOf(const Values& values) {
  std::vector<std::uint8_t> bytes(quorvel::stateBlobSize);
  std::memcpy(bytes.data(), values.data(), quorvel::stateBlobSize);
  return bytes;
}

// The bit patterns, so that failures print them and comparisons are exact.
inline std::array<std::uint32_t, quorvel::parameterCount> valueBits(const Values& values) {
  std::array<std::uint32_t, quorvel::parameterCount> bits{};
  for (int j = 0; j < quorvel::parameterCount; ++j) bits[j] = std::bit_cast<std::uint32_t>(values[j]);
  return bits;
}

inline std::vector<std::uint32_t> bitsOf(const std::vector<float>& samples) {
  std::vector<std::uint32_t> bits;
  for (float x : samples) bits.push_back(std::bit_cast<std::uint32_t>(x));
  return bits;
}

// What getState writes, which it must accept to write.
inline std::vector<std::uint8_t> stateBytesOf(const vst3host::Instance& p) {
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(p.save(bytes), Steinberg_kResultOk);
  return bytes;
}

// The saved values; zeros where getState wrote no whole blob.
inline Values stateOf(const vst3host::Instance& p) {
  const std::vector<std::uint8_t> bytes = stateBytesOf(p);
  Values values{};
  if (bytes.size() == quorvel::stateBlobSize) std::memcpy(values.data(), bytes.data(), quorvel::stateBlobSize);
  return values;
}
