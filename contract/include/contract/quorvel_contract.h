// quorvel's published contract: the facts hosts store in projects, presets and
// automation, so they never change. Written here once: the module's tables in
// src/data take them from here, and so does everything outside the module that
// drives it.
#pragma once

#include <array>
#include <cstddef>

#include "abi/types.h"
#include "abi/uid.h"

namespace quorvel {

// The processor's class and the controller's class.
inline constexpr Steinberg_UidImage processorClassId =
    Steinberg_inlineUid(0x5A1C0E7B, 0x3F9D4B26, 0x8E41C7A3, 0x0D6B92F5);
inline constexpr Steinberg_UidImage controllerClassId =
    Steinberg_inlineUid(0xC83B6D14, 0x72E54A0F, 0xB19F3E68, 0x4A27D0C1);

inline constexpr Steinberg_Vst_ParamID cutoffId = 0x6a566fcd;
inline constexpr Steinberg_Vst_ParamID inputCoefficientId = 0x691a45;
inline constexpr Steinberg_Vst_ParamID lowpassCoefficientId = 0x6c1b04;

inline constexpr int parameterCount = 3;
// In the order the controller lists them, which is also the state's order.
inline constexpr Steinberg_Vst_ParamID parameterIds[parameterCount] = {cutoffId, inputCoefficientId,
                                                                       lowpassCoefficientId};

// A parameter's plain values: normalized 0 and 1 map to min and max, on a
// logarithmic scale where so marked.
struct PlainRange {
  double min;
  double max;
  double defaultValue;
  bool logarithmic;
};
inline constexpr PlainRange parameterRanges[parameterCount] = {
    {20, 20000, 1000, true},
    {-1, 1, 1, false},
    {-1, 1, 0, false},
};

// The processor state: each plain value as a little-endian float32, in
// parameterIds order, with nothing before or after.
using StateValues = std::array<float, parameterCount>;
inline constexpr std::size_t stateBlobSize = parameterCount * sizeof(float);

}  // namespace quorvel
