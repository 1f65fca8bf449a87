// The effect: its record and operations (effect_record.h) and the block, which runs
// the pipelined loop (effect_pipelined.h: NEON on AArch64, SSE2 on x86-64 or AVX2 where
// the CPU has it and the block is long) while the cutoff moves and the settled run
// (effect_filter.h) for the rest; both give the reference loop's bits.
#pragma once

#include <cstdint>

#include "dsp/effect_pipelined.h"
#include "dsp/effect_reference.h"
#include "dsp/lanes.h"
#if defined(ZK_LANES_X86_64)
#include "dsp/effect_pipelined_avx2.h"
#endif

// Both coefficients' smoothers take their changed settings, once per call, in every form.
inline void effect_refresh_coeffs(effect& e) {
  zk_smoothed_gain_refresh(e.input_coeff);
  zk_smoothed_gain_refresh(e.lowpass_coeff);
}

// Filters count samples of inputs[0] into outputs[0] (the two may be the same buffer):
// moving runs the block's first samples while the lowpass moves, and stops only once
// it has settled; the settled run does the rest. Tests and benchmarks pin one form.
inline void effect_process_with(effect_moving_entry moving, effect& e, const float* const* inputs,
                                float* const* outputs, std::int32_t count) {
  effect_refresh_coeffs(e);
  const std::int32_t done = count > 0 && effect_lowpass_moves(e) ? moving(e, inputs[0], outputs[0], count) : 0;
  if (done < count) effect_settled_samples(e, inputs[0], outputs[0], done, count);
}

// The reference: every sample through the reference loop.
inline void effect_process_scalar(effect& e, const float* const* inputs, float* const* outputs, std::int32_t count) {
  effect_refresh_coeffs(e);
  // A local copy cannot alias the buffers, so its fields can live in registers
  // instead of being stored and reloaded around every output sample.
  effect s = e;
  effect_scalar_samples(s, inputs[0], outputs[0], count);
  e = s;
}

// A form of the moving run, and whether this CPU can run it.
struct effect_lane_set {
  const char* name;
  effect_moving_entry moving;
  bool (*available)();
};

// The forms the architecture has, narrowest first, for tests and benchmarks.
inline constexpr effect_lane_set effect_lane_sets[] = {
#if defined(ZK_LANES_X86_64)
    {"sse2", effect_moving_sse2, zk_lanes_always},
    {"avx2", effect_moving_avx2, zk_avx2_available},
#else
    {"neon", effect_moving_neon, zk_lanes_always},
#endif
};

#if defined(ZK_LANES_X86_64)
// Shorter blocks run faster with four lanes than with eight, whose pipeline delivers
// its first filtered sample later: measured at 32 samples. From 64 on the two are
// within a few percent on a quiet core, and eight lanes, which need about half the
// instructions per sample, are the faster while another program shares the core
// (dsp_bench times both).
inline constexpr std::int32_t effect_avx2_min_block = 64;
#endif

// The shipped form: the moving run with the widest lanes this CPU has, for
// blocks long enough to gain from them.
inline void effect_process(effect& e, const float* const* inputs, float* const* outputs, std::int32_t count) {
#if defined(ZK_LANES_X86_64)
  const bool wide = count >= effect_avx2_min_block && zk_avx2_available();
  effect_process_with(wide ? effect_moving_avx2 : effect_moving_sse2, e, inputs, outputs, count);
#else
  effect_process_with(effect_moving_neon, e, inputs, outputs, count);
#endif
}
