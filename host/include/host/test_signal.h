// An input a host feeds a plug-in: deterministic full-scale noise, so that
// nothing decays toward subnormals and every run sees the same samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline std::vector<float> noise(std::size_t n, std::uint32_t seed = 0x2545F491u) {
  std::vector<float> v(n);
  for (float& x : v) {
    seed = seed * 1664525u + 1013904223u;
    x = static_cast<float>(static_cast<std::int32_t>(seed)) * 0x1p-31f;
  }
  return v;
}
