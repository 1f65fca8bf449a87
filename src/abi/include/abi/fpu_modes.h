// The flush modes of the floating-point control register: MXCSR's FTZ and DAZ on
// x86-64, FPCR's FZ on AArch64. They belong to the calling contract: a host calls
// process with its own modes and gets them back as it left them.
#pragma once

#include <cstdint>

#include "abi/system.h"

#if defined(QUORVEL_ARCH_X86_64)
#include <xmmintrin.h>
#endif

#if defined(QUORVEL_ARCH_X86_64)

using FpuControl = std::uint32_t;  // MXCSR

inline constexpr FpuControl mxcsrFlushToZero = 0x8000;       // FTZ, bit 15
inline constexpr FpuControl mxcsrDenormalsAreZero = 0x0040;  // DAZ, bit 6
inline constexpr FpuControl fpuFlushModes = mxcsrFlushToZero | mxcsrDenormalsAreZero;
// The sticky exception flags live in the same register; they are status, not modes.
inline constexpr FpuControl fpuExceptionFlags = 0x003F;
inline constexpr FpuControl fpuRoundingMode = 0x6000;  // RC, bits 13-14

inline FpuControl fpuControlRead() { return _mm_getcsr(); }
inline void fpuControlWrite(FpuControl modes) { _mm_setcsr(modes); }

#elif defined(QUORVEL_ARCH_AARCH64)

using FpuControl = std::uint64_t;  // FPCR

// FZ flushes subnormal inputs and results alike, as FTZ and DAZ do together.
inline constexpr FpuControl fpcrFlushToZero = FpuControl{1} << 24;  // FZ, bit 24
inline constexpr FpuControl fpuFlushModes = fpcrFlushToZero;
// The exception flags live in FPSR, a register of their own.
inline constexpr FpuControl fpuExceptionFlags = 0;
inline constexpr FpuControl fpuRoundingMode = FpuControl{3} << 22;  // RMode, bits 22-23

// The memory clobber keeps the compiler from moving float work across the access.
inline FpuControl fpuControlRead() {
  FpuControl modes;
  __asm__ volatile("mrs %0, fpcr" : "=r"(modes) : : "memory");
  return modes;
}
inline void fpuControlWrite(FpuControl modes) { __asm__ volatile("msr fpcr, %0" : : "r"(modes) : "memory"); }

#endif

// The control register with both flush modes set or both clear, the rest kept.
inline FpuControl fpuWithFlushModes(FpuControl modes, bool flush) {
  return flush ? (modes | fpuFlushModes) : (modes & ~fpuFlushModes);
}
