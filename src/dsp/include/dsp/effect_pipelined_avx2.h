// The pipelined loop of effect_pipelined.h (the optimised form; effect_reference.h is
// the reference) in AVX2 code, for CPUs that have it: over eight lanes, and over four.
// Each function carries the attribute and takes in every inline function it calls
// (flatten), so that their AVX forms exist only inside it and no other code of the
// build uses AVX instructions.
#pragma once

#include <cstdint>

#include "dsp/effect_pipelined.h"
#include "dsp/lanes_avx2.h"

[[gnu::noinline, gnu::target("avx2"), gnu::flatten]] inline std::int32_t effect_moving_avx2(effect& s, const float* in,
                                                                                            float* out,
                                                                                            std::int32_t count) {
  return effect_moving_samples<zk_f32x8>(s, in, out, count);
}

// Four lanes as effect_moving_sse2 runs them, in AVX's three-operand encoding: no
// register copies before each operation, and each constant one broadcast load rather
// than a load and a shuffle, so about a sixth fewer instructions per sample.
[[gnu::noinline, gnu::target("avx2"), gnu::flatten]] inline std::int32_t effect_moving_avx2x4(effect& s,
                                                                                              const float* in,
                                                                                              float* out,
                                                                                              std::int32_t count) {
  return effect_moving_samples<zk_f32x4>(s, in, out, count);
}
