// The flush modes of the x86-64 SSE control register (MXCSR). They belong to
// the calling contract: a host calls process with its own modes and gets them
// back as it left them.
#pragma once

inline constexpr unsigned mxcsrFlushToZero = 0x8000;       // FTZ, bit 15
inline constexpr unsigned mxcsrDenormalsAreZero = 0x0040;  // DAZ, bit 6
inline constexpr unsigned mxcsrFlushModes = mxcsrFlushToZero | mxcsrDenormalsAreZero;
