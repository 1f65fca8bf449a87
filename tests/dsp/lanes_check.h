// Compares each lane-wise fast-math routine with its scalar definition over a range of
// input bit patterns, four different inputs per call so that every lane is exercised.
#pragma once

#include <bit>
#include <cstdint>

#include "dsp/fast_math.h"
#include "dsp/fast_math_lanes.h"
#include "dsp/lanes_sse2.h"

template <class F>
struct lanes_routine {
  const char* name;
  float (*scalar)(float);
  F (*lanes)(F);
};

template <class F>
inline constexpr lanes_routine<F> lanes_routines[] = {
    {"recip", zk_recip, zk_recip_lanes<F>},
    {"floor", zk_floor, zk_floor_lanes<F>},
    {"sin_turns", zk_sin_turns, zk_sin_turns_lanes<F>},
    {"cos_turns", zk_cos_turns, zk_cos_turns_lanes<F>},
    {"tan_turns", zk_tan_turns, zk_tan_turns_lanes<F>},
    {"tan", zk_tan, zk_tan_lanes<F>},
};

struct lanes_mismatch {
  bool found;
  std::uint32_t input, scalar, lanes;
};

// Patterns first, first + stride, ... up to count of them (the sequence wraps modulo
// 2^32); the first pattern whose lane result differs from the scalar one in any bit.
template <class F>
lanes_mismatch lanes_first_mismatch(const lanes_routine<F>& r, std::uint32_t first, std::uint32_t stride,
                                    std::uint64_t count) {
  constexpr int n = F::lanes;
  alignas(32) float in[n];
  alignas(32) float out[n];
  for (std::uint64_t i = 0; i < count; i += n) {
    for (int k = 0; k < n; ++k)
      in[k] = std::bit_cast<float>(first + static_cast<std::uint32_t>(i + static_cast<std::uint64_t>(k)) * stride);
    zk_store(out, r.lanes(zk_load(in)));
    for (int k = 0; k < n; ++k) {
      const std::uint32_t want = std::bit_cast<std::uint32_t>(r.scalar(in[k]));
      const std::uint32_t got = std::bit_cast<std::uint32_t>(out[k]);
      if (want != got) return {true, std::bit_cast<std::uint32_t>(in[k]), want, got};
    }
  }
  return {false, 0, 0, 0};
}
