// The parameter IDs hosts store in projects and automation, as a host knows
// them: fixed numbers, not looked up.
#pragma once

#include "abi/types.h"

inline constexpr Steinberg_Vst_ParamID cutoffId = 0x6a566fcd;
inline constexpr Steinberg_Vst_ParamID inputCoefficientId = 0x691a45;
inline constexpr Steinberg_Vst_ParamID lowpassCoefficientId = 0x6c1b04;
inline constexpr Steinberg_Vst_ParamID parameterIds[3] = {cutoffId, inputCoefficientId, lowpassCoefficientId};
