// The pipelined loop of effect_pipelined.h (the optimised form; effect_reference.h is
// the reference) over eight lanes, for CPUs with AVX2. One function carries the
// attribute and takes in every inline function it calls (flatten), so that their AVX
// forms exist only inside it and no other code of the build uses AVX instructions.
#pragma once

#include <cstdint>

#include "dsp/effect_pipelined.h"
#include "dsp/lanes_avx2.h"

[[gnu::noinline, gnu::target("avx2"), gnu::flatten]] inline std::int32_t effect_moving_avx2(effect& s, const float* in,
                                                                                            float* out,
                                                                                            std::int32_t count) {
  return effect_moving_samples<zk_f32x8>(s, in, out, count);
}
