// Scalar types of the VST 3 C binding.
#pragma once

#include <cstdint>

#include "abi/system.h"

using Steinberg_int8 = std::int8_t;
using Steinberg_uint8 = std::uint8_t;
using Steinberg_int16 = std::int16_t;
using Steinberg_int32 = std::int32_t;
using Steinberg_uint32 = std::uint32_t;
using Steinberg_int64 = std::int64_t;
using Steinberg_uint64 = std::uint64_t;

using Steinberg_tresult = Steinberg_int32;
using Steinberg_TBool = Steinberg_uint8;  // any non-zero byte is true
using Steinberg_char8 = char;
// UTF-16 unit. Windows spells it wchar_t; only the 16-bit width reaches the ABI.
using Steinberg_char16 = char16_t;
using Steinberg_TChar = Steinberg_char16;
using Steinberg_String128 = Steinberg_char16[128];
using Steinberg_TUID = char[16];
using Steinberg_FIDString = const char*;

using Steinberg_Vst_ParamID = Steinberg_uint32;
using Steinberg_Vst_ParamValue = double;
using Steinberg_Vst_SampleRate = double;
using Steinberg_Vst_Sample32 = float;
using Steinberg_Vst_Sample64 = double;
using Steinberg_Vst_SpeakerArrangement = Steinberg_uint64;
using Steinberg_Vst_MediaType = Steinberg_int32;
using Steinberg_Vst_BusDirection = Steinberg_int32;
using Steinberg_Vst_BusType = Steinberg_int32;
using Steinberg_Vst_IoMode = Steinberg_int32;
using Steinberg_Vst_UnitID = Steinberg_int32;
using Steinberg_Vst_CtrlNumber = Steinberg_int16;

// The language only promises char16_t at least 16 bits, so the exact width is pinned here; the
// UTF-16 fields of the records depend on it.
static_assert(sizeof(Steinberg_char16) == 2);
// 128 units of 2 bytes, terminator included. This holds for the array type itself: a function
// parameter declared with it becomes a pointer, and sizeof would then give 8.
static_assert(sizeof(Steinberg_String128) == 256);
// An ID is 16 raw bytes without a terminator, so it must be compared by length, as uidEqual does,
// and not as a string.
static_assert(sizeof(Steinberg_TUID) == 16);
