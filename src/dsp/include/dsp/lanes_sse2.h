// Four binary32 lanes in one SSE2 register, with the scalar code's vocabulary
// (+, -, *, zk_bits, zk_from_bits, zk_select_bits), so that the lane-wise routines
// read like their scalar definitions. Every operator is one instruction that
// rounds each lane exactly as the scalar SSE operation does: no fused forms.
#pragma once

#include <emmintrin.h>

#include <bit>
#include <cstdint>

// x in every lane. GCC builds a float constant of equal lanes from a scalar load and
// a shuffle (SSE2 has no broadcasting load) and, where registers run short, rebuilds
// it at each use: in the moving loop a dozen shuffles per group, on the execution
// units the filter's chain needs. An integer constant it loads whole, in one
// instruction; the empty asm keeps it from being folded back into the float form.
// About 7 % faster with the cutoff moving; clang loads float constants whole already.
inline __m128 zk_broadcast(float x) {
#if defined(__GNUC__) && !defined(__clang__)
  if (__builtin_constant_p(x)) {
    __m128i bits = _mm_set1_epi32(std::bit_cast<std::int32_t>(x));
    asm("" : "+x"(bits));
    return _mm_castsi128_ps(bits);
  }
#endif
  return _mm_set1_ps(x);
}

struct zk_f32x4 {
  __m128 v;
  static constexpr int lanes = 4;
  zk_f32x4() = default;
  explicit zk_f32x4(__m128 x) : v(x) {}
  explicit zk_f32x4(float x) : v(zk_broadcast(x)) {}
  static zk_f32x4 load(const float* p) { return zk_f32x4(_mm_load_ps(p)); }  // p 16-byte aligned
  void store(float* p) const { _mm_store_ps(p, v); }
};

struct zk_u32x4 {
  __m128i v;
  zk_u32x4() = default;
  explicit zk_u32x4(__m128i x) : v(x) {}
  explicit zk_u32x4(std::uint32_t x) : v(_mm_set1_epi32(static_cast<int>(x))) {}
};

inline zk_f32x4 operator+(zk_f32x4 a, zk_f32x4 b) { return zk_f32x4(_mm_add_ps(a.v, b.v)); }
inline zk_f32x4 operator-(zk_f32x4 a, zk_f32x4 b) { return zk_f32x4(_mm_sub_ps(a.v, b.v)); }
inline zk_f32x4 operator*(zk_f32x4 a, zk_f32x4 b) { return zk_f32x4(_mm_mul_ps(a.v, b.v)); }
// a < b ? a : b per lane, as the scalar expression (a NaN a takes b).
inline zk_f32x4 zk_less_or(zk_f32x4 a, zk_f32x4 b) { return zk_f32x4(_mm_min_ps(a.v, b.v)); }

inline zk_u32x4 operator+(zk_u32x4 a, zk_u32x4 b) { return zk_u32x4(_mm_add_epi32(a.v, b.v)); }
inline zk_u32x4 operator-(zk_u32x4 a, zk_u32x4 b) { return zk_u32x4(_mm_sub_epi32(a.v, b.v)); }
inline zk_u32x4 operator&(zk_u32x4 a, zk_u32x4 b) { return zk_u32x4(_mm_and_si128(a.v, b.v)); }
inline zk_u32x4 operator|(zk_u32x4 a, zk_u32x4 b) { return zk_u32x4(_mm_or_si128(a.v, b.v)); }
inline zk_u32x4 operator^(zk_u32x4 a, zk_u32x4 b) { return zk_u32x4(_mm_xor_si128(a.v, b.v)); }
inline zk_u32x4 operator~(zk_u32x4 a) { return zk_u32x4(_mm_xor_si128(a.v, _mm_set1_epi32(-1))); }
inline zk_u32x4 operator>>(zk_u32x4 a, int n) { return zk_u32x4(_mm_srli_epi32(a.v, n)); }
inline zk_u32x4 operator<<(zk_u32x4 a, int n) { return zk_u32x4(_mm_slli_epi32(a.v, n)); }

inline zk_u32x4 zk_bits(zk_f32x4 x) { return zk_u32x4(_mm_castps_si128(x.v)); }
inline zk_f32x4 zk_from_bits(zk_u32x4 n) { return zk_f32x4(_mm_castsi128_ps(n.v)); }

inline zk_u32x4 zk_select_bits(zk_u32x4 mask, zk_u32x4 a, zk_u32x4 b) {
  return (a & mask) | zk_u32x4(_mm_andnot_si128(mask.v, b.v));
}

// All ones where the lane's sign bit is set: the arithmetic shift of the scalar
// 0u - (n >> 31).
inline zk_u32x4 zk_sign_mask(zk_u32x4 n) { return zk_u32x4(_mm_srai_epi32(n.v, 31)); }

// All ones where a < b, both read as signed 32-bit integers.
inline zk_u32x4 zk_less_mask(zk_u32x4 a, zk_u32x4 b) { return zk_u32x4(_mm_cmplt_epi32(a.v, b.v)); }

// All ones where a <= b as floats (false where either is NaN).
inline zk_u32x4 zk_less_equal_mask(zk_f32x4 a, zk_f32x4 b) {
  return zk_u32x4(_mm_castps_si128(_mm_cmple_ps(a.v, b.v)));
}

inline bool zk_all_set(zk_u32x4 mask) { return _mm_movemask_ps(_mm_castsi128_ps(mask.v)) == 0xF; }
inline bool zk_any_set(zk_u32x4 mask) { return _mm_movemask_ps(_mm_castsi128_ps(mask.v)) != 0; }

// Lanes 0 and 1 as scalars.
inline float zk_lane0(zk_f32x4 x) { return _mm_cvtss_f32(x.v); }
inline float zk_lane1(zk_f32x4 x) { return _mm_cvtss_f32(_mm_shuffle_ps(x.v, x.v, _MM_SHUFFLE(1, 1, 1, 1))); }

// ~((1 << n) - 1) per lane for n in 0..23, which is -(2^n): SSE2 has no per-lane
// shift, so 2^n is built as a float and converted, exactly, to an integer.
inline zk_u32x4 zk_clear_low_bits_mask(zk_u32x4 n) {
  const zk_u32x4 two_to_n = zk_u32x4(_mm_cvttps_epi32(zk_from_bits((n + zk_u32x4(127u)) << 23).v));
  return zk_u32x4(0u) - two_to_n;
}

// Lane-wise limit of a signed integer to [lo, hi] (SSE2 has no pminsd/pmaxsd).
inline zk_u32x4 zk_clamp_signed(zk_u32x4 n, std::int32_t lo, std::int32_t hi) {
  const zk_u32x4 low(static_cast<std::uint32_t>(lo));
  const zk_u32x4 high(static_cast<std::uint32_t>(hi));
  const zk_u32x4 at_least_low = zk_select_bits(zk_less_mask(n, low), low, n);
  return zk_select_bits(zk_less_mask(high, at_least_low), high, at_least_low);
}
