// The effect: its record and operations (effect_reference.h) and the block, which runs
// the pipelined loop (effect_pipelined.h, with AVX2 where the processor has it) while
// the cutoff moves and the reference loop for the rest; all give the same bits.
#pragma once

#include <cstdint>

#include "dsp/effect_pipelined.h"
#include "dsp/effect_pipelined_avx2.h"
#include "dsp/effect_reference.h"

// Filters count samples of inputs[0] into outputs[0] (the two may be the same buffer):
// moving runs the block's first samples while the lowpass moves, the reference loop
// the rest. Tests and benchmarks pin one form.
inline void effect_process_with(effect_moving_entry moving, effect& e, const float* const* inputs,
                                float* const* outputs, std::int32_t count) {
  zk_smoothed_gain_refresh(e.input_coeff);
  zk_smoothed_gain_refresh(e.lowpass_coeff);
  const std::int32_t done = count > 0 && effect_lowpass_moves(e) ? moving(e, inputs[0], outputs[0], count) : 0;
  // A local copy cannot alias the buffers, so its fields can live in registers
  // instead of being stored and reloaded around every output sample.
  effect s = e;
  effect_scalar_samples(s, inputs[0], outputs[0], done, count);
  e = s;
}

// The reference: every sample through the reference loop.
inline void effect_process_scalar(effect& e, const float* const* inputs, float* const* outputs, std::int32_t count) {
  effect_process_with(effect_moving_none, e, inputs, outputs, count);
}

// The shipped form: the moving run with the widest lanes this processor has.
inline void effect_process(effect& e, const float* const* inputs, float* const* outputs, std::int32_t count) {
  effect_process_with(zk_avx2_available() ? effect_moving_avx2 : effect_moving_sse2, e, inputs, outputs, count);
}
