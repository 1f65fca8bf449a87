// Optimised form of the effect's loop (effect_reference.h holds the reference) while the
// cutoff or the prewarping frequency moves. Each sample's coefficients are those of the
// reference, bit for bit; they are only computed elsewhere in the instruction stream:
// in groups of F::lanes samples, as a pipeline in which one pass of the loop runs
//   the smoothing for group j + ahead_smoothing   (one chain from sample to sample),
//   the tangent stage for group j + ahead_tangent (lane-wise),
//   the coefficient stage for group j + ahead_coeffs (lane-wise),
//   the filter, the gains and the output for group j (the other chains),
// so that the processor overlaps the independent chains instead of waiting on each.
// Once nothing moves any more, the reference loop takes over.
#pragma once

#include <cstdint>

#include "dsp/effect_reference.h"
#include "dsp/lowpass1_lanes.h"

inline constexpr int effect_ahead_smoothing = 3;
inline constexpr int effect_ahead_tangent = 2;
inline constexpr int effect_ahead_coeffs = 1;
inline constexpr int effect_ring_groups = 8;  // slots per quantity, a power of two
static_assert(effect_ahead_smoothing > effect_ahead_tangent && effect_ahead_tangent > effect_ahead_coeffs &&
              effect_ahead_coeffs > 0);
static_assert(effect_ahead_smoothing < effect_ring_groups &&
              (effect_ring_groups & (effect_ring_groups - 1)) == 0);

// Per-sample values of the groups in flight, effect_ring_groups groups each.
template <class F>
struct effect_pipeline {
  static constexpr int lanes = F::lanes;
  static constexpr int size = effect_ring_groups * lanes;
  alignas(32) float prewarp_smoothed[size];
  alignas(32) float cutoff_smoothed[size];
  alignas(32) float tan_prewarp[size];
  alignas(32) float inv_cutoff[size];
  alignas(32) float diff_coeff[size];
  alignas(32) float state_coeff[size];
  static int at(std::int32_t group) { return (group & (effect_ring_groups - 1)) * lanes; }
};

template <class F>
struct effect_moving_run {
  const zk_lp1_control& lowpass;
  bool prewarp_run;  // the prewarping frequency moves from the run's first sample
  bool cutoff_run;   // the cutoff moves from the run's first sample
  zk_lp1_smoothing_ahead smoothing;
  effect_pipeline<F> p;

  [[gnu::always_inline]] void smooth(std::int32_t group) {
    const int o = p.at(group);
    zk_lp1_smoothing_group(smoothing, p.prewarp_smoothed + o, p.cutoff_smoothed + o, group * F::lanes,
                           F::lanes);
  }
  [[gnu::always_inline]] void tangent(std::int32_t group) {
    const int o = p.at(group);
    const zk_lp1_tangent_lanes<F> t = zk_lp1_tangent_stage(
        lowpass, prewarp_run, cutoff_run, zk_load(p.prewarp_smoothed + o), zk_load(p.cutoff_smoothed + o));
    zk_store(p.tan_prewarp + o, t.tan_prewarp);
    zk_store(p.inv_cutoff + o, t.inv_cutoff);
  }
  [[gnu::always_inline]] void coeffs(std::int32_t group) {
    const int o = p.at(group);
    F diff, state;
    zk_lp1_coeff_stage(zk_load(p.cutoff_smoothed + o), zk_load(p.prewarp_smoothed + o),
                       zk_load(p.tan_prewarp + o), diff, state);
    zk_store(p.diff_coeff + o, diff);
    zk_store(p.state_coeff + o, state);
  }
  // The lowpass's record as the reference leaves it after sample i.
  void write_back(zk_lp1_control& c, std::int32_t i) const {
    const int o = p.at(i / F::lanes) + i % F::lanes;
    c.prewarp_smoothed = p.prewarp_smoothed[o];
    c.cutoff_smoothed = p.cutoff_smoothed[o];
    c.tan_prewarp = p.tan_prewarp[o];
    c.inv_cutoff = p.inv_cutoff[o];
    c.diff_coeff = p.diff_coeff[o];
    c.state_coeff = p.state_coeff[o];
  }
};

// Samples [first, first + n) of group `group`: filter, gains and output.
template <class F>
[[gnu::always_inline]] inline void effect_filter_group(effect& s, const effect_pipeline<F>& p, const float* in, float* out,
                                std::int32_t group, int n) {
  const int o = effect_pipeline<F>::at(group);
  const std::int32_t first = group * F::lanes;
  for (int k = 0; k < n; ++k) {
    const float x = in[first + k];
    const float l =
        zk_lp1_step_with(p.diff_coeff[o + k], p.state_coeff[o + k], p.inv_cutoff[o + k], s.lowpass_memory, x);
    const float g_in = zk_smoothed_gain_step(s.input_coeff);
    const float g_lp = zk_smoothed_gain_step(s.lowpass_coeff);
    out[first + k] = effect_mix(x, l, g_in, g_lp);
  }
}

// Runs the samples from 0 on while anything moves, on the local copy s; returns how
// many it processed (0 when nothing moves at the start), all of them as the reference.
template <class F>
inline std::int32_t effect_moving_samples(effect& s, const float* in, float* out, std::int32_t count) {
  const float p_t = zk_lp1_prewarp_target(s.lowpass);
  const bool prewarp_run = p_t != s.lowpass.prewarp_smoothed;
  const bool cutoff_run = s.lowpass.cutoff != s.lowpass.cutoff_smoothed;
  if (count == 0 || (!prewarp_run && !cutoff_run)) return 0;
  effect_moving_run<F> r{s.lowpass, prewarp_run, cutoff_run, zk_lp1_smoothing_start(s.lowpass), {}};
  constexpr int lanes = F::lanes;
  for (int g = 0; g < effect_ahead_smoothing; ++g) r.smooth(g);
  for (int g = 0; g < effect_ahead_tangent; ++g) r.tangent(g);
  for (int g = 0; g < effect_ahead_coeffs; ++g) r.coeffs(g);
  const std::int32_t full = count / lanes;
  for (std::int32_t j = 0; j < full; ++j) {
    r.smooth(j + effect_ahead_smoothing);
    r.tangent(j + effect_ahead_tangent);
    r.coeffs(j + effect_ahead_coeffs);
    effect_filter_group(s, r.p, in, out, j, lanes);
    // Settled from here on: the reference loop does the rest more cheaply.
    if (r.smoothing.settled_from <= (j + 1) * lanes) {
      r.write_back(s.lowpass, (j + 1) * lanes - 1);
      return (j + 1) * lanes;
    }
  }
  effect_filter_group(s, r.p, in, out, full, count - full * lanes);
  r.write_back(s.lowpass, count - 1);
  return count;
}
