// Optimised form of fast_math.h, which stays the reference: the same routines over
// several lanes at once, with the same result in each lane for every input. Each lane
// performs the reference's operations in the reference's order, except where another
// route is exact: the integer work on bit patterns, and the tangent's fold where one
// test shows every phase in its first quarter turn. F is a lane type such as
// zk_f32x4 (lanes.h).
#pragma once

#include "dsp/fast_math.h"

template <class F>
[[gnu::always_inline]] inline F zk_recip_lanes(F x) {
  using U = decltype(zk_bits(x));
  F y = zk_from_bits(U(zk_recip_seed) - zk_bits(x));
  y = (y + y) - ((x * y) * y);
  y = (y + y) - ((x * y) * y);
  return y;
}

template <class F>
[[gnu::always_inline]] inline F zk_floor_lanes(F x) {
  using U = decltype(zk_bits(x));
  const U u = zk_bits(x);
  const U e = (u >> 23) & U(0xFFu);
  const U below_one = zk_less_mask(e, U(127u));
  // Every phase the tangent evaluates lies below one, where only the sign bit stays:
  // the per-lane fraction masks are built only when some lane needs them.
  U keep = U(zk_sign_bit);
  if (!zk_all_set(below_one)) {
    const U n = zk_clamp_signed(U(150u) - e, 0, 23);
    keep = zk_select_bits(below_one, U(zk_sign_bit), zk_clear_low_bits_mask(n));
  }
  const F t = zk_from_bits(u & keep);
  const F d = x - t;
  const F t_minus_one = t - F(zk_one);
  const U lower = zk_sign_mask(zk_bits(d) & u);
  return zk_from_bits(zk_select_bits(lower, zk_bits(t_minus_one), zk_bits(t)));
}

// sin(2*pi*x) in two parts that a pipeline may run apart: the phase folded onto the
// quarter wave, angle w and sign s, then the cubic times the sign.
template <class F>
struct zk_folded_turns {
  F w;
  F s;
};

// The quarter-wave angle of u = 2r - 1, r the phase's place in its turn.
template <class F>
[[gnu::always_inline]] inline F zk_fold_angle_lanes(F u) {
  using U = decltype(zk_bits(u));
  const F a = zk_from_bits(zk_bits(u) & ~U(zk_sign_bit));
  const F b = zk_from_bits(zk_bits((a + a) - F(zk_one)) & ~U(zk_sign_bit));
  return (b * F(zk_minus_half_pi)) + F(zk_half_pi);
}

// The fold of r = x - floor(x): the sign is u's, flipped.
template <class F>
[[gnu::always_inline]] inline zk_folded_turns<F> zk_fold_fraction_lanes(F r) {
  using U = decltype(zk_bits(r));
  const F u = (r + r) - F(zk_one);
  const F s = zk_from_bits(zk_bits(F(zk_minus_one)) ^ (zk_bits(u) & U(zk_sign_bit)));
  return {zk_fold_angle_lanes(u), s};
}

template <class F>
[[gnu::always_inline]] inline zk_folded_turns<F> zk_fold_turns_lanes(F x) {
  return zk_fold_fraction_lanes(x - zk_floor_lanes(x));
}

// The cubic on the quarter wave, before its sign.
template <class F>
[[gnu::always_inline]] inline F zk_quarter_cubic_lanes(F w) {
  return (((w * F(zk_sin_c3)) + F(zk_sin_c2)) * (w * w)) + w;
}

template <class F>
[[gnu::always_inline]] inline F zk_quarter_sine_lanes(zk_folded_turns<F> f) {
  return zk_quarter_cubic_lanes(f.w) * f.s;
}

template <class F>
[[gnu::always_inline]] inline F zk_sin_turns_lanes(F x) {
  return zk_quarter_sine_lanes(zk_fold_turns_lanes(x));
}

template <class F>
[[gnu::always_inline]] inline F zk_cos_turns_lanes(F x) {
  return zk_sin_turns_lanes(x + F(zk_quarter_turn));
}

// tan(2*pi*x) in the same two parts: the phase folded for its sine and for its
// cosine (the sine of x + 1/4), then the quotient of the two quarter-wave sines.
template <class F>
struct zk_folded_tan {
  zk_folded_turns<F> sine;
  zk_folded_turns<F> cosine;
  bool unit_signs;  // every sign is +1, so the quotient can leave them out
};

// The largest float below two, and the exact scalings of the fold below.
inline constexpr float zk_below_two = 0x1.fffffep0f;
inline constexpr float zk_two = 2.0f;
inline constexpr float zk_four = 4.0f;

// The tangent's phases lie in [0, 1/4]. Where x and x + 1/4 both lie in [0, 1/2), in
// every lane, each is its own fraction (x - floor(x) is x, or +0 for -0, which folds
// as +0 does) and both signs are +1, so one test for the group spares both floors and
// the quotient leaves the signs out. The fold's other steps are then exact ones on
// q = 4x (a power of two scales each rounding with it: q + 1 is 4 (x + 1/4), and the
// test reads 0 <= q, q + 1 <= zk_below_two):
//   sine:   2u = 2 (2x - 1) is q - 2 rounded, and the angle's |2|u| - 1| is -(2u + 1);
//   cosine: u = 2 (x + 1/4) - 1 is exact, and |2|u| - 1| is (q + 1) - 1;
// and -(2u + 1) times -pi/2 is (2u + 1) times pi/2.
template <class F>
[[gnu::always_inline]] inline zk_folded_tan<F> zk_fold_tan_turns_lanes(F x) {
  const F q = x * F(zk_four);
  const F q_cos = q + F(zk_one);
  if (zk_all_set(zk_less_equal_mask(F(0.0f), q) & zk_less_equal_mask(q_cos, F(zk_below_two)))) {
    // Member by member: from an initializer list GCC 12 copied the eight-lane
    // angles through the stack in pieces (10 % slower at 256 samples).
    const F one(zk_one);
    zk_folded_tan<F> f;
    f.sine.w = (((q - F(zk_two)) + one) * F(zk_half_pi)) + F(zk_half_pi);
    f.sine.s = one;
    f.cosine.w = ((q_cos - one) * F(zk_minus_half_pi)) + F(zk_half_pi);
    f.cosine.s = one;
    f.unit_signs = true;
    return f;
  }
  return {zk_fold_turns_lanes(x), zk_fold_turns_lanes(x + F(zk_quarter_turn)), false};
}

template <class F>
[[gnu::always_inline]] inline F zk_tan_of_folded_lanes(zk_folded_tan<F> f) {
  if (f.unit_signs) return zk_quarter_cubic_lanes(f.sine.w) * zk_recip_lanes(zk_quarter_cubic_lanes(f.cosine.w));
  return zk_quarter_sine_lanes(f.sine) * zk_recip_lanes(zk_quarter_sine_lanes(f.cosine));
}

template <class F>
[[gnu::always_inline]] inline F zk_tan_turns_lanes(F x) {
  return zk_tan_of_folded_lanes(zk_fold_tan_turns_lanes(x));
}

template <class F>
[[gnu::always_inline]] inline F zk_tan_lanes(F x) {
  return zk_tan_turns_lanes(F(zk_one_over_two_pi) * x);
}
