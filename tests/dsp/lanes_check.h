// Compares each lane-wise fast-math routine with its scalar definition over a range of
// input bit patterns, a different input in every lane of a call so that each lane is exercised.
#pragma once

#include <bit>
#include <cstdint>

#include "dsp/fast_math.h"
#include "dsp/fast_math_lanes.h"
#include "dsp/lanes.h"

// Which routine, so that the lane forms are reached inlined: an eight-lane value must
// not cross a call (the return through a call can lose its upper half).
enum class lanes_fn { recip, floor, sin_turns, cos_turns, tan_turns, tan };

struct lanes_routine {
  const char* name;
  float (*scalar)(float);
  lanes_fn fn;
};

inline constexpr lanes_routine lanes_routines[] = {
    {"recip", zk_recip, lanes_fn::recip},
    {"floor", zk_floor, lanes_fn::floor},
    {"sin_turns", zk_sin_turns, lanes_fn::sin_turns},
    {"cos_turns", zk_cos_turns, lanes_fn::cos_turns},
    {"tan_turns", zk_tan_turns, lanes_fn::tan_turns},
    {"tan", zk_tan, lanes_fn::tan},
};

template <class F>
[[gnu::always_inline]] inline F lanes_apply(lanes_fn fn, F x) {
  switch (fn) {
    case lanes_fn::recip: return zk_recip_lanes(x);
    case lanes_fn::floor: return zk_floor_lanes(x);
    case lanes_fn::sin_turns: return zk_sin_turns_lanes(x);
    case lanes_fn::cos_turns: return zk_cos_turns_lanes(x);
    case lanes_fn::tan_turns: return zk_tan_turns_lanes(x);
    case lanes_fn::tan: break;
  }
  return zk_tan_lanes(x);
}

struct lanes_mismatch {
  bool found;
  std::uint32_t input, scalar, lanes;
};

// Patterns first, first + stride, ... for count of them, rounded up to whole calls (the
// sequence wraps modulo 2^32); the first pattern whose lane result differs from the scalar one in any bit.
template <class F>
[[gnu::always_inline]] inline lanes_mismatch lanes_scan(const lanes_routine& r, std::uint32_t first,
                                                        std::uint32_t stride, std::uint64_t count) {
  constexpr int n = F::lanes;
  alignas(32) float in[n];
  alignas(32) float out[n];
  for (std::uint64_t i = 0; i < count; i += n) {
    for (int k = 0; k < n; ++k)
      in[k] = std::bit_cast<float>(first + static_cast<std::uint32_t>(i + static_cast<std::uint64_t>(k)) * stride);
    lanes_apply(r.fn, F::load(in)).store(out);
    for (int k = 0; k < n; ++k) {
      const std::uint32_t want = std::bit_cast<std::uint32_t>(r.scalar(in[k]));
      const std::uint32_t got = std::bit_cast<std::uint32_t>(out[k]);
      if (want != got) return {true, std::bit_cast<std::uint32_t>(in[k]), want, got};
    }
  }
  return {false, 0, 0, 0};
}

// The first mismatch of routine r through each lane set of the architecture.
inline lanes_mismatch lanes_first_mismatch_x4(const lanes_routine& r, std::uint32_t first, std::uint32_t stride,
                                              std::uint64_t count) {
  return lanes_scan<zk_f32x4>(r, first, stride, count);
}

#if defined(ZK_LANES_X86_64)
[[gnu::target("avx2"), gnu::flatten]] inline lanes_mismatch lanes_first_mismatch_avx2(const lanes_routine& r,
                                                                                      std::uint32_t first,
                                                                                      std::uint32_t stride,
                                                                                      std::uint64_t count) {
  return lanes_scan<zk_f32x8>(r, first, stride, count);
}
#endif

using lanes_scanner = lanes_mismatch (*)(const lanes_routine&, std::uint32_t, std::uint32_t, std::uint64_t);

struct lanes_set {
  const char* name;
  lanes_scanner scan;
  bool (*available)();
};

inline constexpr lanes_set lanes_sets[] = {
#if defined(ZK_LANES_X86_64)
    {"sse2", lanes_first_mismatch_x4, zk_lanes_always},
    {"avx2", lanes_first_mismatch_avx2, zk_avx2_available},
#else
    {"neon", lanes_first_mismatch_x4, zk_lanes_always},
#endif
};
