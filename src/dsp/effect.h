// The effect: its record and operations (effect_reference.h) and effect_process, which
// runs the pipelined loop (effect_pipelined.h) while the cutoff moves and the
// reference loop for the rest; both give the same bits.
#pragma once

#include <cstdint>

#include "dsp/effect_pipelined.h"
#include "dsp/effect_reference.h"
#include "dsp/lanes_sse2.h"

// Filters count samples of inputs[0] into outputs[0] (the two may be the same buffer).
inline void effect_process(effect& e, const float* const* inputs, float* const* outputs,
                           std::int32_t count) {
  zk_smoothed_gain_refresh(e.input_coeff);
  zk_smoothed_gain_refresh(e.lowpass_coeff);
  const std::int32_t done = effect_moving_samples<zk_f32x4>(e, inputs[0], outputs[0], count);
  // A local copy cannot alias the buffers, so its fields can live in registers
  // instead of being stored and reloaded around every output sample.
  effect s = e;
  effect_scalar_samples(s, inputs[0], outputs[0], done, count);
  e = s;
}
