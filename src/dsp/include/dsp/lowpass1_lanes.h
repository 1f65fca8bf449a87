// Optimised form of zk_lp1_do_update_coeffs (lowpass1.h, the reference) for a run of
// samples while the cutoff or the prewarping frequency moves, split into the parts
// that a pipelined loop can run apart:
//   - the smoothing, ahead of the filter: both smoothed values step together in one
//     register, one sample after another (the only chain from sample to sample);
//   - lane-wise over a group of samples: the tangent's phases folded; the tangent and
//     the cutoff's reciprocal; k and the two coefficients.
// Every lane performs the reference's operations in the reference's order, but for
// the tangent's fold, whose exact shortcut fast_math_lanes.h explains.
#pragma once

#include <cstdint>

#include "dsp/fast_math_lanes.h"
#include "dsp/lanes.h"
#include "dsp/lowpass1.h"

// The smoothing of the prewarping frequency (lane 0) and the cutoff (lane 1).
struct zk_lp1_smoothing_ahead {
  zk_f32x4 smoothed;          // fp, fc, fp, fc
  zk_f32x4 target;            // p_t, cutoff, p_t, cutoff
  zk_f32x4 coeff;             // the lowpass smoother's pole, every lane
  zk_f32x4 landing;           // (sticky_sq * x) * x per target: the sticky step's bound
  zk_smoother smoother;       // for the sample-exact steps around a landing
  bool both_move;             // neither value has reached its target yet
  std::int32_t settled_from;  // first sample at which neither moves, once known
};

inline constexpr std::int32_t zk_lp1_not_settled = 0x7FFFFFFF;

// (fp, fc, fp, fc) in one register.
inline zk_f32x4 zk_lp1_smoothing_pair(float fp, float fc) {
  alignas(16) const float pair[4] = {fp, fc, fp, fc};
  return zk_f32x4::load(pair);
}

inline zk_lp1_smoothing_ahead zk_lp1_smoothing_start(const zk_lp1_control& c) {
  zk_lp1_smoothing_ahead a;
  const float p_t = zk_lp1_prewarp_target(c);
  a.smoothed = zk_lp1_smoothing_pair(c.prewarp_smoothed, c.cutoff_smoothed);
  a.target = zk_lp1_smoothing_pair(p_t, c.cutoff);
  a.coeff = zk_f32x4(c.smoother.coeff);
  a.landing = (zk_f32x4(c.smoother.sticky_sq) * a.target) * a.target;
  a.smoother = c.smoother;
  a.both_move = p_t != c.prewarp_smoothed && c.cutoff != c.cutoff_smoothed;
  a.settled_from = zk_lp1_not_settled;
  return a;
}

// Samples first .. first + n - 1 exactly as the reference steps them: for the group
// in which a value lands on its target and every group after it, and for every group
// of a run in which only one of the two values moves. The state goes in and out by
// value, so that the caller's copy never has its address taken and stays in registers.
[[gnu::noinline]] inline zk_lp1_smoothing_ahead zk_lp1_smoothing_exact(zk_lp1_smoothing_ahead a, float* fp, float* fc,
                                                                       std::int32_t first, int n) {
  alignas(16) float y[4];
  alignas(16) float x[4];
  a.smoothed.store(y);
  a.target.store(x);
  for (int s = 0; s < n; ++s) {
    const bool prewarp_moves = x[0] != y[0];
    const bool cutoff_moves = x[1] != y[1];
    if (!prewarp_moves && !cutoff_moves && a.settled_from == zk_lp1_not_settled) a.settled_from = first + s;
    if (prewarp_moves) y[0] = zk_smoother_step_sticky(a.smoother, y[0], x[0]);
    if (cutoff_moves) y[1] = zk_smoother_step_sticky(a.smoother, y[1], x[1]);
    fp[s] = y[0];
    fc[s] = y[1];
  }
  a.smoothed = zk_lp1_smoothing_pair(y[0], y[1]);
  a.both_move = x[0] != y[0] && x[1] != y[1];
  return a;
}

// The next n samples into fp[0..n) and fc[0..n). While both move, a step is the plain
// ((y - x) * coeff) + x; the sticky test only decides whether the group holds a
// landing, in which case the group is stepped again exactly. Lanes 2 and 3 repeat
// lanes 0 and 1, so a landing in any lane is one in the pair. The group's last sample
// alone is tested: once a plain step comes within the sticky bound of x (a small
// fraction of |x|), y - x is exact and each further step's y lies between x and the
// last y (the pole is in [0, 1)), so |y - x| never grows again and the last sample is
// within the bound too; a NaN, once there, stays to the end.
[[gnu::always_inline]] inline void zk_lp1_smoothing_group(zk_lp1_smoothing_ahead& a, float* fp, float* fc,
                                                          std::int32_t first, int n) {
  static_assert(zk_lp1_sticky_threshold <= 0.5f);
  if (a.both_move) {
    zk_f32x4 y = a.smoothed;
    for (int s = 0; s < n; ++s) {
      y = ((y - a.target) * a.coeff) + a.target;
      fp[s] = zk_lane0(y);
      fc[s] = zk_lane1(y);
    }
    const zk_f32x4 d = y - a.target;
    if (!zk_any_set(zk_less_equal_mask(d * d, a.landing))) {
      a.smoothed = y;
      return;
    }
  }
  a = zk_lp1_smoothing_exact(a, fp, fc, first, n);
}

// The tangent's phase (1/(2*pi)) * min(fp * pi_over_fs, limit), folded as the lane-wise
// tangent folds it; zk_tan_of_folded_lanes finishes the tangent a stage later.
template <class F>
[[gnu::always_inline]] inline zk_folded_tan<F> zk_lp1_fold_stage(F pi_over_fs, F prewarp_smoothed) {
  const F a = zk_less_or(prewarp_smoothed * pi_over_fs, F(zk_lp1_max_tan_arg));
  return zk_fold_tan_turns_lanes(F(zk_one_over_two_pi) * a);
}

// k = fc * recip((fc * t) + fp), then k * fp and k * t.
template <class F>
[[gnu::always_inline]] inline void zk_lp1_coeff_stage(F cutoff_smoothed, F prewarp_smoothed, F tan_prewarp,
                                                      F& diff_coeff, F& state_coeff) {
  const F k = cutoff_smoothed * zk_recip_lanes((cutoff_smoothed * tan_prewarp) + prewarp_smoothed);
  diff_coeff = k * prewarp_smoothed;
  state_coeff = k * tan_prewarp;
}
