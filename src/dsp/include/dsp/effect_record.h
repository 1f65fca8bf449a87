// Multimode first-order filter for one mono channel:
//   out[i] = (x[i] * g_in) + (lowpass(x)[i] * g_lp),
// with the cutoff, g_in and g_lp each following its setting through a 5 ms smoother.
// The effect's record and its operations; effect_reference.h holds the per-sample loop
// that defines the output, effect_pipelined.h its optimised form while the cutoff
// moves and effect_filter.h the one once it has settled, and effect.h the block.
#pragma once

#include <cstdint>

#include "dsp/lowpass1.h"
#include "dsp/smoother.h"

// A plain value: no pointers, owns nothing, allocates nothing.
struct effect {
  zk_lp1_control lowpass;          // effect_param_cutoff: cutoff in Hz
  zk_smoothed_gain input_coeff;    // effect_param_input_coeff: weight of the input
  zk_smoothed_gain lowpass_coeff;  // effect_param_lowpass_coeff: weight of the lowpass output
  zk_lp1_memory lowpass_memory;
};

inline constexpr std::uint64_t effect_param_cutoff = 0;
inline constexpr std::uint64_t effect_param_input_coeff = 1;
inline constexpr std::uint64_t effect_param_lowpass_coeff = 2;

// Settings at their defaults (pass-through); nothing derived yet.
inline void effect_init(effect& e) {
  zk_lp1_init(e.lowpass);
  zk_smoothed_gain_init(e.input_coeff);
  e.input_coeff.target = 1.0f;
  zk_smoothed_gain_init(e.lowpass_coeff);
  e.lowpass_coeff.target = 0.0f;
}

// Stores the rate only; effect_reset must follow before processing.
inline void effect_set_sample_rate(effect& e, float fs) {
  zk_lp1_set_sample_rate(e.lowpass, fs);
  zk_smoothed_gain_set_sample_rate(e.input_coeff, fs);
  zk_smoothed_gain_set_sample_rate(e.lowpass_coeff, fs);
}

// Everything jumps to its target and the filter starts from rest.
inline void effect_reset(effect& e) {
  zk_lp1_reset_control(e.lowpass);
  zk_smoothed_gain_reset(e.input_coeff);
  zk_smoothed_gain_reset(e.lowpass_coeff);
  zk_lp1_reset_memory(e.lowpass_memory);
}

// Stores a plain value, already limited by the caller; other indices are ignored.
inline void effect_set_parameter(effect& e, std::uint64_t index, float value) {
  switch (index) {
    case effect_param_cutoff: zk_lp1_set_cutoff(e.lowpass, value); break;
    case effect_param_input_coeff: zk_smoothed_gain_set_target(e.input_coeff, value); break;
    case effect_param_lowpass_coeff: zk_smoothed_gain_set_target(e.lowpass_coeff, value); break;
    default: break;
  }
}
