// The lane-wise fast-math routines against their scalar definitions on a sampled set
// of inputs, in both flush modes. The separate command dsp_fast_math_exhaustive covers
// all 2^32 inputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "dsp/lowpass1.h"
#include "flush_modes.h"
#include "lanes_check.h"

namespace {

struct sample_range {
  const char* name;
  std::uint32_t first, stride;
  std::uint64_t count;
};

// An odd stride through every binade and sign, then dense runs where the filter
// evaluates the routines: tangent arguments up to the limit and phases around the
// quarter turn, and the integers where the floor changes its mask.
const sample_range ranges[] = {
    {"all patterns, stride 4099", 0u, 4099u, 1u << 20},
    {"tangent arguments", 0x38000000u, 61u, (std::bit_cast<std::uint32_t>(zk_lp1_max_tan_arg) - 0x38000000u) / 61u},
    {"phases by the quarter turn", std::bit_cast<std::uint32_t>(0.2494f), 1u, 1u << 16},
    {"around 2^23", std::bit_cast<std::uint32_t>(8388608.0f) - (1u << 15), 1u, 1u << 16},
    {"negatives around -1", std::bit_cast<std::uint32_t>(-1.0f) - (1u << 15), 1u, 1u << 16},
    {"subnormals", 1u, 257u, 1u << 15},
    {"negative subnormals", 0x80000001u, 257u, 1u << 15},
    {"infinities and NaNs", 0x7F7FFFF0u, 1u, 64u},
};

// Each lane set of the architecture, in both flush modes.
class FastMathLanes : public ::testing::TestWithParam<std::tuple<lanes_set, bool>> {};

void expect_all_ranges_match(lanes_scanner scan) {
  for (const lanes_routine& r : lanes_routines)
    for (const sample_range& s : ranges) {
      const lanes_mismatch m = scan(r, s.first, s.stride, s.count);
      EXPECT_FALSE(m.found) << r.name << " over " << s.name << ": input 0x" << std::hex << m.input << " gives 0x"
                            << m.lanes << ", scalar 0x" << m.scalar;
    }
}

TEST_P(FastMathLanes, MatchTheScalarRoutines) {
  const auto [set, flush] = GetParam();
  if (!set.available()) GTEST_SKIP() << "no " << set.name << " on this CPU";
  const FlushModesScope modes(flush);
  expect_all_ranges_match(set.scan);
}

INSTANTIATE_TEST_SUITE_P(LaneSets, FastMathLanes,
                         ::testing::Combine(::testing::ValuesIn(lanes_sets), ::testing::Values(false, true)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "FtzDazOn" : "FtzDazOff");
                         });

}  // namespace
