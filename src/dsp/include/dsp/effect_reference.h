// The reference form of the effect's loop (the record is in effect_record.h): the
// per-sample loop that defines the output. effect_pipelined.h is the optimised form of
// the loop while the cutoff moves, effect_filter.h the one once it has settled;
// effect.h runs a block with them.
#pragma once

#include <cstdint>

#include "dsp/effect_record.h"

// One output sample from the input sample, the lowpass output and the two coefficients.
inline float effect_mix(float x, float l, float g_in, float g_lp) { return (x * g_in) + (l * g_lp); }

// count samples on a local copy s of the record, one coefficient update each.
inline void effect_scalar_samples(effect& s, const float* in, float* out, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    zk_lp1_do_update_coeffs(s.lowpass, false);
    const float x = in[i];
    const float l = zk_lp1_step(s.lowpass, s.lowpass_memory, x);
    const float g_in = zk_smoothed_gain_step(s.input_coeff);
    const float g_lp = zk_smoothed_gain_step(s.lowpass_coeff);
    out[i] = effect_mix(x, l, g_in, g_lp);
  }
}
