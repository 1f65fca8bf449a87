// Four binary32 lanes in one NEON register, with the vocabulary of lanes_sse2.h, for
// AArch64, where NEON is always there. Every operator rounds each lane exactly as the
// scalar operation does: no fused forms. min is a compare and select, because NEON's
// own minimums answer differently for -0/+0 and NaN than the scalar a < b ? a : b.
#pragma once

#include <arm_neon.h>

#include <cstdint>

struct zk_f32x4 {
  float32x4_t v;
  static constexpr int lanes = 4;
  zk_f32x4() = default;
  explicit zk_f32x4(float32x4_t x) : v(x) {}
  explicit zk_f32x4(float x) : v(vdupq_n_f32(x)) {}
  static zk_f32x4 load(const float* p) { return zk_f32x4(vld1q_f32(p)); }
  void store(float* p) const { vst1q_f32(p, v); }
};

struct zk_u32x4 {
  uint32x4_t v;
  zk_u32x4() = default;
  explicit zk_u32x4(uint32x4_t x) : v(x) {}
  explicit zk_u32x4(std::uint32_t x) : v(vdupq_n_u32(x)) {}
};

inline zk_f32x4 operator+(zk_f32x4 a, zk_f32x4 b) { return zk_f32x4(vaddq_f32(a.v, b.v)); }
inline zk_f32x4 operator-(zk_f32x4 a, zk_f32x4 b) { return zk_f32x4(vsubq_f32(a.v, b.v)); }
inline zk_f32x4 operator*(zk_f32x4 a, zk_f32x4 b) { return zk_f32x4(vmulq_f32(a.v, b.v)); }
// a < b ? a : b per lane, as the scalar expression (a NaN a takes b).
inline zk_f32x4 zk_less_or(zk_f32x4 a, zk_f32x4 b) { return zk_f32x4(vbslq_f32(vcltq_f32(a.v, b.v), a.v, b.v)); }

inline zk_u32x4 operator+(zk_u32x4 a, zk_u32x4 b) { return zk_u32x4(vaddq_u32(a.v, b.v)); }
inline zk_u32x4 operator-(zk_u32x4 a, zk_u32x4 b) { return zk_u32x4(vsubq_u32(a.v, b.v)); }
inline zk_u32x4 operator&(zk_u32x4 a, zk_u32x4 b) { return zk_u32x4(vandq_u32(a.v, b.v)); }
inline zk_u32x4 operator|(zk_u32x4 a, zk_u32x4 b) { return zk_u32x4(vorrq_u32(a.v, b.v)); }
inline zk_u32x4 operator^(zk_u32x4 a, zk_u32x4 b) { return zk_u32x4(veorq_u32(a.v, b.v)); }
inline zk_u32x4 operator~(zk_u32x4 a) { return zk_u32x4(vmvnq_u32(a.v)); }
// NEON's immediate shifts need constant counts; a shift by a register takes any
// (negative counts shift right).
inline zk_u32x4 operator>>(zk_u32x4 a, int n) { return zk_u32x4(vshlq_u32(a.v, vdupq_n_s32(-n))); }
inline zk_u32x4 operator<<(zk_u32x4 a, int n) { return zk_u32x4(vshlq_u32(a.v, vdupq_n_s32(n))); }

inline zk_u32x4 zk_bits(zk_f32x4 x) { return zk_u32x4(vreinterpretq_u32_f32(x.v)); }
inline zk_f32x4 zk_from_bits(zk_u32x4 n) { return zk_f32x4(vreinterpretq_f32_u32(n.v)); }

inline zk_u32x4 zk_select_bits(zk_u32x4 mask, zk_u32x4 a, zk_u32x4 b) { return zk_u32x4(vbslq_u32(mask.v, a.v, b.v)); }

inline zk_u32x4 zk_sign_mask(zk_u32x4 n) {
  return zk_u32x4(vreinterpretq_u32_s32(vshrq_n_s32(vreinterpretq_s32_u32(n.v), 31)));
}

inline zk_u32x4 zk_less_mask(zk_u32x4 a, zk_u32x4 b) {
  return zk_u32x4(vcltq_s32(vreinterpretq_s32_u32(a.v), vreinterpretq_s32_u32(b.v)));
}

// All ones where a <= b as floats (false where either is NaN).
inline zk_u32x4 zk_less_equal_mask(zk_f32x4 a, zk_f32x4 b) { return zk_u32x4(vcleq_f32(a.v, b.v)); }

inline bool zk_all_set(zk_u32x4 mask) { return vminvq_u32(mask.v) == 0xFFFFFFFFu; }
inline bool zk_any_set(zk_u32x4 mask) { return vmaxvq_u32(mask.v) != 0; }

// Lanes 0 and 1 as scalars.
inline float zk_lane0(zk_f32x4 x) { return vgetq_lane_f32(x.v, 0); }
inline float zk_lane1(zk_f32x4 x) { return vgetq_lane_f32(x.v, 1); }

// ~((1 << n) - 1) per lane, n in 0..23: all ones shifted left by each lane's n.
inline zk_u32x4 zk_clear_low_bits_mask(zk_u32x4 n) {
  return zk_u32x4(vshlq_u32(vdupq_n_u32(0xFFFFFFFFu), vreinterpretq_s32_u32(n.v)));
}

inline zk_u32x4 zk_clamp_signed(zk_u32x4 n, std::int32_t lo, std::int32_t hi) {
  const int32x4_t s = vminq_s32(vmaxq_s32(vreinterpretq_s32_u32(n.v), vdupq_n_s32(lo)), vdupq_n_s32(hi));
  return zk_u32x4(vreinterpretq_u32_s32(s));
}
