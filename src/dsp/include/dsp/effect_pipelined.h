// Optimised form of the effect's loop (effect_reference.h holds the reference) while the
// cutoff or the prewarping frequency moves. Each sample's filter coefficients are those of the
// reference, bit for bit; they are only computed elsewhere in the instruction stream:
// in groups of F::lanes samples, as a pipeline in which one pass of the loop runs
//   the smoothing for group j + 4    (the one chain from sample to sample),
//   the tangent's folded phases, j + 3,
//   the tangent and recip(fc), j + 2,
//   k and the two filter coefficients, j + 1,
//   the filter, the coefficients and the output for group j
// (the distances of four lanes; effect_ahead has those of eight),
// so that the CPU overlaps the filter's chain with short independent ones
// instead of waiting on a long one. Once nothing moves, the settled run (effect_filter.h)
// takes over.
#pragma once

#include <bit>
#include <cstdint>

#include "dsp/effect_filter.h"
#include "dsp/lanes.h"
#include "dsp/lowpass1_lanes.h"

// How many groups ahead of the filter each stage runs: far enough that each stage's
// result is ready when the next one starts, so that no chain fills the CPU's window.
// With four lanes, merging stages or moving them closer measured slower, farther no
// faster. A group of eight takes twice as long through the filter, so its stages run
// closer: the pipeline then fills sooner (measured faster from 32 to 256 samples).
struct effect_stage_distances {
  int smoothing;
  int fold;
  int tangent;
  int coeffs;
};
template <int lanes>
inline constexpr effect_stage_distances effect_ahead =
    lanes < 8 ? effect_stage_distances{4, 3, 2, 1} : effect_stage_distances{3, 2, 1, 1};
inline constexpr int effect_ring_groups = 8;  // slots per quantity, a power of two
static_assert((effect_ring_groups & (effect_ring_groups - 1)) == 0);

// A pass runs smoothing, fold, the filter's first half, tangent, coefficients, the
// second half: a stage may take the group of the stage before it in the same pass,
// the filter's group must be one its coefficients reached in an earlier pass, and the
// ring must hold every group from its smoothing to its filter.
template <int lanes>
constexpr bool effect_distances_fit() {
  constexpr effect_stage_distances d = effect_ahead<lanes>;
  return d.smoothing >= d.fold && d.fold >= d.tangent && d.tangent >= d.coeffs && d.coeffs > 0 &&
         d.smoothing < effect_ring_groups;
}
static_assert(effect_distances_fit<4>() && effect_distances_fit<8>());

// A plain step from a state whose bits are the target's gives those bits again: t - t
// is +0 for a finite t, times a finite coefficient +-0, plus t is t. Not for -0 (the
// sum is +0), nor for a subnormal t, which the flush modes may turn into 0.
inline bool effect_coeff_at_rest(const zk_smoothed_gain& g) {
  const std::uint32_t t = std::bit_cast<std::uint32_t>(g.target);
  const std::uint32_t exponent_mask = 0x7F800000u;
  const std::uint32_t exponent = t & exponent_mask;
  const bool normal_or_plus_zero = t == 0 || (exponent != 0 && exponent != exponent_mask);
  return std::bit_cast<std::uint32_t>(g.current) == t && normal_or_plus_zero &&
         (std::bit_cast<std::uint32_t>(g.smoother.coeff) & exponent_mask) != exponent_mask;
}

// Per-sample values of the groups in flight, effect_ring_groups groups each.
template <class F>
struct effect_pipeline {
  effect_pipeline() {}  // left unset: every slot is written before it is read
  static constexpr int size = effect_ring_groups * F::lanes;
  alignas(32) float prewarp_smoothed[size];
  alignas(32) float cutoff_smoothed[size];
  alignas(32) float sine_w[size];
  alignas(32) float sine_s[size];
  alignas(32) float cosine_w[size];
  alignas(32) float cosine_s[size];
  alignas(32) float tan_prewarp[size];
  bool unit_signs[effect_ring_groups];
  alignas(32) float inv_cutoff[size];
  alignas(32) float diff_coeff[size];
  alignas(32) float state_coeff[size];
  static int slot(std::int32_t group) { return group & (effect_ring_groups - 1); }
  static int at(std::int32_t group) { return slot(group) * F::lanes; }
};

// The stages' state, apart from their rings: it holds no array whose address is taken,
// so it lives in registers (or the stack) across the output's stores instead of being
// reloaded from the record after each.
template <class F>
struct effect_moving_run {
  static constexpr effect_stage_distances ahead = effect_ahead<F::lanes>;
  effect_pipeline<F>& p;
  bool prewarp_run;  // the prewarping frequency moves from the run's first sample
  bool cutoff_run;   // the cutoff moves from the run's first sample
  F pi_over_fs;      // the record's values, broadcast
  F tan_prewarp;
  F inv_cutoff;
  zk_lp1_smoothing_ahead smoothing;

  [[gnu::always_inline]] void smooth(std::int32_t group) {
    const int o = p.at(group);
    zk_lp1_smoothing_group(smoothing, p.prewarp_smoothed + o, p.cutoff_smoothed + o, group * F::lanes, F::lanes);
  }
  [[gnu::always_inline]] void fold(std::int32_t group) {
    if (!prewarp_run) return;
    const int o = p.at(group);
    const zk_folded_tan<F> f = zk_lp1_fold_stage(pi_over_fs, F::load(p.prewarp_smoothed + o));
    f.sine.w.store(p.sine_w + o);
    f.cosine.w.store(p.cosine_w + o);
    p.unit_signs[p.slot(group)] = f.unit_signs;
    if (f.unit_signs) return;  // the signs are not read
    f.sine.s.store(p.sine_s + o);
    f.cosine.s.store(p.cosine_s + o);
  }
  // A value settled for the whole run keeps what the record holds.
  [[gnu::always_inline]] void tangent(std::int32_t group) {
    const int o = p.at(group);
    F t = tan_prewarp;
    if (prewarp_run) {
      zk_folded_tan<F> f{{F::load(p.sine_w + o), F(zk_one)}, {F::load(p.cosine_w + o), F(zk_one)}, true};
      if (!p.unit_signs[p.slot(group)])
        f = {{f.sine.w, F::load(p.sine_s + o)}, {f.cosine.w, F::load(p.cosine_s + o)}, false};
      t = zk_tan_of_folded_lanes(f);
    }
    const F inv = cutoff_run ? zk_recip_lanes(F::load(p.cutoff_smoothed + o)) : inv_cutoff;
    t.store(p.tan_prewarp + o);
    inv.store(p.inv_cutoff + o);
  }
  [[gnu::always_inline]] void coeffs(std::int32_t group) {
    const int o = p.at(group);
    F diff, state;
    zk_lp1_coeff_stage(F::load(p.cutoff_smoothed + o), F::load(p.prewarp_smoothed + o), F::load(p.tan_prewarp + o),
                       diff, state);
    diff.store(p.diff_coeff + o);
    state.store(p.state_coeff + o);
  }
  // The stages for the groups ahead of the filter's group, those that exist, in two
  // halves that the loop places between the halves of the filter's group. While the
  // pipeline fills, a stage's group can lie before the block: it has no input yet.
  static bool exists(std::int32_t group, std::int32_t groups) { return group >= 0 && group < groups; }
  [[gnu::always_inline]] void early_stages(std::int32_t filter_group, std::int32_t groups) {
    if (exists(filter_group + ahead.smoothing, groups)) smooth(filter_group + ahead.smoothing);
    if (exists(filter_group + ahead.fold, groups)) fold(filter_group + ahead.fold);
  }
  [[gnu::always_inline]] void late_stages(std::int32_t filter_group, std::int32_t groups) {
    if (exists(filter_group + ahead.tangent, groups)) tangent(filter_group + ahead.tangent);
    if (exists(filter_group + ahead.coeffs, groups)) coeffs(filter_group + ahead.coeffs);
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

// Samples from .. to - 1 of group `group`: filter, coefficients (stepped unless both are at
// rest) and output.
template <class F, bool coeffs_move>
[[gnu::always_inline]] inline void effect_filter_group(effect_filter_state& f, const effect_pipeline<F>& p,
                                                       const float* in, float* out, std::int32_t group, int from,
                                                       int to) {
  const int o = effect_pipeline<F>::at(group);
  const std::int32_t first = group * F::lanes;
  for (int k = from; k < to; ++k)
    out[first + k] = effect_filter_sample<coeffs_move>(f, p.diff_coeff[o + k], p.state_coeff[o + k],
                                                       p.inv_cutoff[o + k], in[first + k]);
}

template <class F, bool coeffs_move>
[[gnu::always_inline]] inline std::int32_t effect_moving_groups(effect& s, bool prewarp_run, bool cutoff_run,
                                                                const float* in, float* out, std::int32_t count) {
  constexpr int lanes = F::lanes;
  const zk_lp1_control& c = s.lowpass;
  effect_pipeline<F> p;
  effect_moving_run<F> r{
      p, prewarp_run, cutoff_run, F(c.pi_over_fs), F(c.tan_prewarp), F(c.inv_cutoff), zk_lp1_smoothing_start(c)};
  effect_filter_state f{s.lowpass_memory, s.input_coeff, s.lowpass_coeff};
  const std::int32_t groups = (count + lanes - 1) / lanes;
  for (std::int32_t j = -effect_moving_run<F>::ahead.smoothing; j < 0; ++j) {
    r.early_stages(j, groups);
    r.late_stages(j, groups);
  }
  const std::int32_t full = count / lanes;
  std::int32_t done = count;
  for (std::int32_t j = 0; j < full; ++j) {
    // The filter's chain split in two, the stages between: the CPU's window
    // then holds filter and stage work together (measured about 10 % faster).
    r.early_stages(j, groups);
    effect_filter_group<F, coeffs_move>(f, p, in, out, j, 0, lanes / 2);
    r.late_stages(j, groups);
    effect_filter_group<F, coeffs_move>(f, p, in, out, j, lanes / 2, lanes);
    // Settled from here on: the settled run does the rest more cheaply.
    if (r.smoothing.settled_from <= (j + 1) * lanes) {
      done = (j + 1) * lanes;
      break;
    }
  }
  if (done == count) effect_filter_group<F, coeffs_move>(f, p, in, out, full, 0, count - full * lanes);
  r.write_back(s.lowpass, done - 1);
  s.lowpass_memory = f.memory;
  s.input_coeff = f.input_coeff;
  s.lowpass_coeff = f.lowpass_coeff;
  return done;
}

// Whether the cutoff or the prewarping frequency moves at the block's first sample.
inline bool effect_lowpass_moves(const effect& s) {
  return zk_lp1_prewarp_moves(s.lowpass) || zk_lp1_cutoff_moves(s.lowpass);
}

// Runs count > 0 samples from the first on, while something moves; returns how many,
// each done as the reference would have. F is the lane type.
template <class F>
[[gnu::always_inline]] inline std::int32_t effect_moving_samples(effect& s, const float* in, float* out,
                                                                 std::int32_t count) {
  const bool prewarp_run = zk_lp1_prewarp_moves(s.lowpass);
  const bool cutoff_run = zk_lp1_cutoff_moves(s.lowpass);
  if (effect_coeff_at_rest(s.input_coeff) && effect_coeff_at_rest(s.lowpass_coeff))
    return effect_moving_groups<F, false>(s, prewarp_run, cutoff_run, in, out, count);
  return effect_moving_groups<F, true>(s, prewarp_run, cutoff_run, in, out, count);
}

using effect_moving_entry = std::int32_t (*)(effect&, const float*, float*, std::int32_t);

// Four lanes, SSE2 on x86-64 and NEON on AArch64; out of line, so that the settled
// blocks' path stays short.
#if defined(ZK_LANES_X86_64)
[[gnu::noinline]] inline std::int32_t effect_moving_sse2(effect& s, const float* in, float* out, std::int32_t count) {
  return effect_moving_samples<zk_f32x4>(s, in, out, count);
}
#else
[[gnu::noinline]] inline std::int32_t effect_moving_neon(effect& s, const float* in, float* out, std::int32_t count) {
  return effect_moving_samples<zk_f32x4>(s, in, out, count);
}
#endif
