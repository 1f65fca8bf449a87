// What the processor tests share: the built bundle, loaded once per test
// program, a processor of it for each test (the host library's instance,
// bound to the factory's processor class), and the state blob as three plain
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
#include "host/instance.h"
#include "host/loaded_module.h"
#include "host/memory_stream.h"
#include "host/parameter_ids.h"
#include "host/process_block.h"
#include "tested_paths.h"

// One load per test program: entry and exit are covered by the module tests.
inline LoadedModule& hostModule() {
  static LoadedModule module(testedBundle());
  return module;
}

// The processor's class, found in the factory's list as a host finds it.
inline Steinberg_UidImage processorCid() { return hostModule().classId(0); }

struct Processor : Instance {
  Processor() : Instance(hostModule(), processorCid()) {}
};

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

// What getState writes, which it must accept to write.
inline std::vector<std::uint8_t> stateBytesOf(const Instance& p) {
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(p.save(bytes), Steinberg_kResultOk);
  return bytes;
}

// The saved values; zeros where getState wrote no 12 bytes.
inline Values stateOf(const Instance& p) {
  const std::vector<std::uint8_t> bytes = stateBytesOf(p);
  Values values{};
  if (bytes.size() == 12) std::memcpy(values.data(), bytes.data(), 12);
  return values;
}
