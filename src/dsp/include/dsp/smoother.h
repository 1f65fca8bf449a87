// One-pole smoother: y[n] = ((y[n-1] - x) * c) + x, with c = fs' * recip(fc + fs'),
// fs' = fs / (2*pi), fc = 1 / (2*pi*tau). The sticky step lands exactly on x once
// (y - x)^2 <= (threshold * x)^2.
#pragma once

#include <cstdint>

#include "dsp/fast_math.h"

// Default smoothing frequency, tau = 5 ms: 0.15915494 * zk_recip(0.005), not the
// correctly rounded 1/(2*pi*0.005) (0x41FEA5DD).
inline constexpr float zk_smoother_default_freq = 31.830975f;
// Above this smoothing frequency (tau = 1 ns) the coefficient is 0: no smoothing.
inline constexpr float zk_smoother_max_freq = 159154944.0f;
static_assert(std::bit_cast<std::uint32_t>(zk_smoother_default_freq) == 0x41FEA5D6u);
static_assert(std::bit_cast<std::uint32_t>(zk_smoother_max_freq) == 0x4D17C830u);

// Bits of zk_smoother::changed: which derived values are stale.
inline constexpr std::uint32_t zk_smoother_changed_coeff = 1u;
inline constexpr std::uint32_t zk_smoother_changed_sticky_sq = 4u;

struct zk_smoother {
  float fs_over_2pi;       // sample rate * 1/(2*pi)
  float coeff;             // pole of the per-sample step, 0 to just below 1
  float sticky_sq;         // sticky_threshold^2
  float smoothing_freq;    // 1/(2*pi*tau), Hz
  float sticky_threshold;  // relative distance that snaps onto the target
  std::uint32_t changed;   // mask of stale derived values
};

struct zk_smoothed_gain {
  zk_smoother smoother;
  float current;  // the coefficient applied to the signal
  float target;   // the coefficient that was set
};

// ---- zk_smoother ----

inline void zk_smoother_init(zk_smoother& s) {
  s.smoothing_freq = zk_smoother_default_freq;
  s.sticky_threshold = 0.0f;
  s.changed = 0xFFFFFFFFu;
}

inline void zk_smoother_set_sample_rate(zk_smoother& s, float fs) { s.fs_over_2pi = zk_one_over_two_pi * fs; }

inline void zk_smoother_update_coeff(zk_smoother& s) {
  // Ordered comparison: a NaN frequency takes the formula.
  s.coeff = s.smoothing_freq > zk_smoother_max_freq ? 0.0f : s.fs_over_2pi * zk_recip(s.smoothing_freq + s.fs_over_2pi);
}

inline void zk_smoother_update_sticky_sq(zk_smoother& s) { s.sticky_sq = s.sticky_threshold * s.sticky_threshold; }

inline void zk_smoother_reset_coeffs(zk_smoother& s) {
  zk_smoother_update_coeff(s);
  zk_smoother_update_sticky_sq(s);
  s.changed = 0u;
}

inline void zk_smoother_refresh(zk_smoother& s) {
  if (s.changed == 0u) return;
  if (s.changed & zk_smoother_changed_coeff) zk_smoother_update_coeff(s);
  if (s.changed & zk_smoother_changed_sticky_sq) zk_smoother_update_sticky_sq(s);
  s.changed = 0u;
}

inline float zk_smoother_step(const zk_smoother& s, float y, float x) { return ((y - x) * s.coeff) + x; }

inline float zk_smoother_step_sticky(const zk_smoother& s, float y, float x) {
  const float z = ((y - x) * s.coeff) + x;
  const float d = z - x;
  // Ordered comparison: a NaN operand keeps z.
  return (d * d) <= ((s.sticky_sq * x) * x) ? x : z;
}

// ---- zk_smoothed_gain ----

inline void zk_smoothed_gain_init(zk_smoothed_gain& g) { zk_smoother_init(g.smoother); }

inline void zk_smoothed_gain_set_sample_rate(zk_smoothed_gain& g, float fs) {
  zk_smoother_set_sample_rate(g.smoother, fs);
}

inline void zk_smoothed_gain_set_target(zk_smoothed_gain& g, float v) { g.target = v; }

inline void zk_smoothed_gain_reset(zk_smoothed_gain& g) {
  zk_smoother_reset_coeffs(g.smoother);
  g.current = g.target;
}

inline void zk_smoothed_gain_refresh(zk_smoothed_gain& g) { zk_smoother_refresh(g.smoother); }

inline float zk_smoothed_gain_step(zk_smoothed_gain& g) {
  g.current = zk_smoother_step(g.smoother, g.current, g.target);
  return g.current;
}
