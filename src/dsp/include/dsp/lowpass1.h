// First-order lowpass, bilinear with prewarping at fp (t ~ tan(pi*fp/fs), fc the cutoff):
//   H(z) = fc*t*(1 + z^-1) / ((fc*t + fp) + (fc*t - fp)*z^-1), realised per sample as
//   X = ((x - y[n-1]) * k*fp) - (X[n-1] * k*t),  y = x - X * recip(fc),  k = fc / (fc*t + fp).
// Reference form: lowpass1_lanes.h is the optimised form of the coefficient update for a
// run of moving samples.
#pragma once

#include <cstdint>

#include "dsp/fast_math.h"
#include "dsp/smoother.h"

inline constexpr float zk_pi = 3.1415927f;
// Largest tangent argument, 0.499*pi: keeps the phase off the quarter turn.
inline constexpr float zk_lp1_max_tan_arg = 1.5676547f;
inline constexpr float zk_lp1_sticky_threshold = 0.001f;
inline constexpr float zk_lp1_default_cutoff = 1000.0f;
inline constexpr float zk_lp1_default_prewarp_mix = 1.0f;
inline constexpr float zk_lp1_default_prewarp_freq = 1000.0f;
static_assert(std::bit_cast<std::uint32_t>(zk_pi) == 0x40490FDBu);
static_assert(std::bit_cast<std::uint32_t>(zk_lp1_max_tan_arg) == 0x3FC8A8E9u);
static_assert(std::bit_cast<std::uint32_t>(zk_lp1_sticky_threshold) == 0x3A83126Fu);

struct zk_lp1_control {
  zk_smoother smoother;    // shared by the cutoff and the prewarping frequency
  float cutoff_smoothed;   // fc, Hz
  float prewarp_smoothed;  // fp, Hz
  float pi_over_fs;        // pi / sample rate
  float tan_prewarp;       // t ~ tan(pi * fp / fs), argument limited
  float diff_coeff;        // k * fp
  float state_coeff;       // k * t
  float inv_cutoff;        // recip(fc)
  float cutoff;            // cutoff target, Hz
  float prewarp_mix;       // weight of the cutoff in the prewarping target
  float prewarp_freq;      // fixed prewarping frequency, weight 1 - prewarp_mix
};

struct zk_lp1_memory {
  float out_prev;    // y[n-1]
  float slope_prev;  // X[n-1], about fc * (x - y) of the previous sample
};

inline void zk_lp1_init(zk_lp1_control& c) {
  zk_smoother_init(c.smoother);
  c.smoother.sticky_threshold = zk_lp1_sticky_threshold;
  c.cutoff = zk_lp1_default_cutoff;
  c.prewarp_mix = zk_lp1_default_prewarp_mix;
  c.prewarp_freq = zk_lp1_default_prewarp_freq;
}

inline void zk_lp1_set_sample_rate(zk_lp1_control& c, float fs) {
  zk_smoother_set_sample_rate(c.smoother, fs);
  c.pi_over_fs = zk_pi / fs;  // the only division of the signal path
}

inline void zk_lp1_set_cutoff(zk_lp1_control& c, float v) { c.cutoff = v; }

// Prewarping target p_t, evaluated the same way every time.
inline float zk_lp1_prewarp_target(const zk_lp1_control& c) {
  return ((c.cutoff - c.prewarp_freq) * c.prewarp_mix) + c.prewarp_freq;
}

// Whether the smoothed prewarping frequency, or the smoothed cutoff, is off its target.
[[gnu::always_inline]] inline bool zk_lp1_prewarp_moves(const zk_lp1_control& c) {
  return zk_lp1_prewarp_target(c) != c.prewarp_smoothed;
}
[[gnu::always_inline]] inline bool zk_lp1_cutoff_moves(const zk_lp1_control& c) {
  return c.cutoff != c.cutoff_smoothed;
}

// One smoothing step where something still moves, then the coefficients for it.
inline void zk_lp1_do_update_coeffs(zk_lp1_control& c, bool force) {
  const float p_t = zk_lp1_prewarp_target(c);
  const bool prewarp_moves = p_t != c.prewarp_smoothed;
  const bool cutoff_moves = c.cutoff != c.cutoff_smoothed;
  if (!force && !prewarp_moves && !cutoff_moves) return;
  if (force || prewarp_moves) {
    c.prewarp_smoothed = zk_smoother_step_sticky(c.smoother, c.prewarp_smoothed, p_t);
    float a = c.prewarp_smoothed * c.pi_over_fs;
    a = a < zk_lp1_max_tan_arg ? a : zk_lp1_max_tan_arg;  // a NaN takes the limit
    c.tan_prewarp = zk_tan(a);
  }
  if (force || cutoff_moves) {
    c.cutoff_smoothed = zk_smoother_step_sticky(c.smoother, c.cutoff_smoothed, c.cutoff);
    c.inv_cutoff = zk_recip(c.cutoff_smoothed);
  }
  const float k = c.cutoff_smoothed * zk_recip((c.cutoff_smoothed * c.tan_prewarp) + c.prewarp_smoothed);
  c.diff_coeff = k * c.prewarp_smoothed;
  c.state_coeff = k * c.tan_prewarp;
}

inline void zk_lp1_reset_control(zk_lp1_control& c) {
  zk_smoother_reset_coeffs(c.smoother);
  c.cutoff_smoothed = c.cutoff;
  c.prewarp_smoothed = zk_lp1_prewarp_target(c);
  zk_lp1_do_update_coeffs(c, true);
}

inline void zk_lp1_reset_memory(zk_lp1_memory& m) {
  m.out_prev = 0.0f;
  m.slope_prev = 0.0f;
}

// The step with its coefficients passed in, for callers that hold them per sample.
inline float zk_lp1_step_with(float diff_coeff, float state_coeff, float inv_cutoff, zk_lp1_memory& m, float x) {
  const float slope = ((x - m.out_prev) * diff_coeff) - (m.slope_prev * state_coeff);
  const float y = x - (slope * inv_cutoff);
  m.out_prev = y;
  m.slope_prev = slope;
  return y;
}

inline float zk_lp1_step(const zk_lp1_control& c, zk_lp1_memory& m, float x) {
  return zk_lp1_step_with(c.diff_coeff, c.state_coeff, c.inv_cutoff, m, x);
}
