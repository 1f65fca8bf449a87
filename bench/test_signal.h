// The benchmarks' input: deterministic full-scale noise, so that nothing
// decays toward subnormals and every run sees the same samples.
#pragma once

#include <cstdint>
#include <vector>

inline std::vector<float> benchSignal(std::int64_t n) {
  std::vector<float> v(static_cast<std::size_t>(n));
  std::uint32_t r = 0x12345678u;
  for (float& x : v) {
    r = r * 1664525u + 1013904223u;
    x = static_cast<float>(static_cast<std::int32_t>(r)) * 0x1p-31f;
  }
  return v;
}
