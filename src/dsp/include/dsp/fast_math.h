// Fast binary32 approximations, each a fixed sequence of separately rounded operations:
//   recip(x) ~ 1/x (bit seed + two Newton steps y' = 2y - x*y*y),   floor(x) exact,
//   sin(2*pi*x) ~ s*(w - 0.05738534 w^2 - 0.11073982 w^3) on a folded quarter wave.
// Reference form: fast_math_lanes.h is the optimised, lane-wise form of the same routines.
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>

// Every result below depends on each operation being rounded to binary32 on its own.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must not use wider intermediates (x87)");
#if defined(__FAST_MATH__)
#error "the signal path must not be built with fast-math"
#endif

// ---- constants (each written once; the bit patterns are the definition) ----

inline constexpr std::uint32_t zk_recip_seed = 0x7EF0E840u;
inline constexpr float zk_one_over_two_pi = 0.15915494f;
inline constexpr float zk_half_pi = 1.5707964f;
inline constexpr float zk_minus_half_pi = -1.5707964f;
inline constexpr float zk_sin_c2 = -0.05738534f;  // square-term coefficient
inline constexpr float zk_sin_c3 = -0.11073982f;  // cube-term coefficient
inline constexpr float zk_quarter_turn = 0.25f;
inline constexpr float zk_one = 1.0f;
inline constexpr float zk_minus_one = -1.0f;

static_assert(std::bit_cast<std::uint32_t>(zk_one_over_two_pi) == 0x3E22F983u);
static_assert(std::bit_cast<std::uint32_t>(zk_half_pi) == 0x3FC90FDBu);
static_assert(std::bit_cast<std::uint32_t>(zk_minus_half_pi) == 0xBFC90FDBu);
static_assert(std::bit_cast<std::uint32_t>(zk_sin_c2) == 0xBD6B0CE4u);
static_assert(std::bit_cast<std::uint32_t>(zk_sin_c3) == 0xBDE2CB8Fu);
static_assert(std::bit_cast<std::uint32_t>(zk_quarter_turn) == 0x3E800000u);
static_assert(std::bit_cast<std::uint32_t>(zk_one) == 0x3F800000u);
static_assert(std::bit_cast<std::uint32_t>(zk_minus_one) == 0xBF800000u);

inline constexpr std::uint32_t zk_sign_bit = 0x80000000u;

// ---- bit helpers: reinterpretations, not conversions ----

inline std::uint32_t zk_bits(float x) { return std::bit_cast<std::uint32_t>(x); }
inline float zk_from_bits(std::uint32_t n) { return std::bit_cast<float>(n); }

// Value selection on a full-width mask (all ones picks a, zero picks b): no branch.
inline std::uint32_t zk_select_bits(std::uint32_t mask, std::uint32_t a, std::uint32_t b) {
  return (a & mask) | (b & ~mask);
}

// ---- routines ----

// 1/x: seed from the bit pattern, then exactly two Newton-Raphson steps.
inline float zk_recip(float x) {
  float y = zk_from_bits(zk_recip_seed - zk_bits(x));  // modulo 2^32
  y = (y + y) - ((x * y) * y);
  y = (y + y) - ((x * y) * y);
  return y;
}

// floor(x), exact for every finite x; infinities and NaN come back unchanged.
inline float zk_floor(float x) {
  const std::uint32_t u = zk_bits(x);
  const std::int32_t e = static_cast<std::int32_t>((u >> 23) & 0xFFu);
  // Truncation toward zero: clear the n = 150 - e fraction bits (n limited to 0..23);
  // below one (e < 127, i.e. n > 23) keep the sign bit only.
  const std::int32_t n_raw = 150 - e;
  const std::int32_t n = n_raw < 0 ? 0 : (n_raw > 23 ? 23 : n_raw);
  const std::uint32_t below_one = 0u - static_cast<std::uint32_t>(e < 127);
  const std::uint32_t keep = zk_select_bits(below_one, zk_sign_bit, ~((1u << n) - 1u));
  const float t = zk_from_bits(u & keep);
  const float d = x - t;
  const float t_minus_one = t - zk_one;
  // Both sign bits set: a negative non-integer, so step down by one.
  const std::uint32_t lower = 0u - ((zk_bits(d) & u) >> 31);
  return zk_from_bits(zk_select_bits(lower, zk_bits(t_minus_one), zk_bits(t)));
}

// sin(2*pi*x) for a phase x in turns.
inline float zk_sin_turns(float x) {
  const float r = x - zk_floor(x);
  const float u = (r + r) - zk_one;
  // s = +1 if u's sign bit is set, else -1: flip the sign bit of -1.
  const float s = zk_from_bits(zk_bits(zk_minus_one) ^ (zk_bits(u) & zk_sign_bit));
  const float a = zk_from_bits(zk_bits(u) & ~zk_sign_bit);
  const float b = zk_from_bits(zk_bits((a + a) - zk_one) & ~zk_sign_bit);
  const float w = (b * zk_minus_half_pi) + zk_half_pi;
  const float p = (((w * zk_sin_c3) + zk_sin_c2) * (w * w)) + w;
  return p * s;
}

// cos(2*pi*x) = sin(2*pi*(x + 1/4)).
inline float zk_cos_turns(float x) { return zk_sin_turns(x + zk_quarter_turn); }

// tan(2*pi*x); the caller keeps x away from odd quarter turns.
inline float zk_tan_turns(float x) { return zk_sin_turns(x) * zk_recip(zk_cos_turns(x)); }

// tan(x) for an angle in radians.
inline float zk_tan(float x) { return zk_tan_turns(zk_one_over_two_pi * x); }
