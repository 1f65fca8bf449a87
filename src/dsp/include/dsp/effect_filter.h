// The filter's sample as the optimised loops run it (effect_reference.h holds the
// reference): the lowpass with the sample's coefficients, the two gains stepped
// unless both are at rest, and the mix, on state held in locals. The settled run
// below and the pipelined loop (effect_pipelined.h) both take it.
#pragma once

#include <cstdint>

#include "dsp/effect_reference.h"

// What the filter loop carries from sample to sample, held in locals so that it stays
// in registers: the stores of the output could alias a record reached by reference.
struct effect_filter_state {
  zk_lp1_memory memory;
  zk_smoothed_gain input_coeff;
  zk_smoothed_gain lowpass_coeff;
};

// One output sample from input x with the lowpass's coefficients for it.
template <bool coeffs_move>
[[gnu::always_inline]] inline float effect_filter_sample(effect_filter_state& f, float diff_coeff, float state_coeff,
                                                         float inv_cutoff, float x) {
  const float l = zk_lp1_step_with(diff_coeff, state_coeff, inv_cutoff, f.memory, x);
  const float g_in = coeffs_move ? zk_smoothed_gain_step(f.input_coeff) : f.input_coeff.current;
  const float g_lp = coeffs_move ? zk_smoothed_gain_step(f.lowpass_coeff) : f.lowpass_coeff.current;
  return effect_mix(x, l, g_in, g_lp);
}

// Samples [from, to) while neither the cutoff nor the prewarping frequency moves, as the
// reference runs them: its coefficient update then changes nothing, so the lowpass's
// coefficients are read once, and the record's other values are neither read nor
// written. Call it only with the lowpass settled. The gains are stepped even at rest:
// testing for that costs the call more than the steps cost the loop, where they wait
// on the filter's chain anyway.
inline void effect_settled_samples(effect& e, const float* in, float* out, std::int32_t from, std::int32_t to) {
  const zk_lp1_control& c = e.lowpass;
  const float diff_coeff = c.diff_coeff;
  const float state_coeff = c.state_coeff;
  const float inv_cutoff = c.inv_cutoff;
  effect_filter_state f{e.lowpass_memory, e.input_coeff, e.lowpass_coeff};
  for (std::int32_t i = from; i < to; ++i)
    out[i] = effect_filter_sample<true>(f, diff_coeff, state_coeff, inv_cutoff, in[i]);
  e.lowpass_memory = f.memory;
  e.input_coeff.current = f.input_coeff.current;
  e.lowpass_coeff.current = f.lowpass_coeff.current;
}
