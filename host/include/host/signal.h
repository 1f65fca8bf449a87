// An input a host feeds a plug-in: deterministic full-scale noise, so that
// nothing decays toward subnormals and every run with the same seed sees the
// same samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vst3host {

// count samples in [-1, 1) from a linear congruential generator started at seed.
inline std::vector<float> noise(std::size_t count, std::uint32_t seed = 0x2545F491u) {
  std::vector<float> v(count);
  for (float& x : v) {
    seed = seed * 1664525u + 1013904223u;
    x = static_cast<float>(static_cast<std::int32_t>(seed)) * 0x1p-31f;
  }
  return v;
}

}  // namespace vst3host
