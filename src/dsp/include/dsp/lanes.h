// The lane types of the architecture built for: zk_f32x4 with four lanes on both
// (SSE2 on x86-64, NEON on AArch64), and on x86-64 zk_f32x8 with eight (AVX2),
// used only where the CPU has it. ZK_LANES_X86_64 or ZK_LANES_AARCH64 says
// which; the DSP code selects on these alone.
#pragma once

#if defined(__x86_64__) || defined(_M_X64)
#define ZK_LANES_X86_64 1
#include "dsp/lanes_avx2.h"
#include "dsp/lanes_sse2.h"
#elif defined(__aarch64__) || defined(_M_ARM64)
#define ZK_LANES_AARCH64 1
#include "dsp/lanes_neon.h"
#else
#error "the lane code is written for x86-64 and AArch64"
#endif

// Whether the CPU runs a lane set: the four-lane sets always, the eight-lane
// one where zk_avx2_available says so.
inline bool zk_lanes_always() { return true; }
