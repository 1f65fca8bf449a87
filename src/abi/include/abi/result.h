// Result codes. Windows uses the COM HRESULT values, the other systems small
// integers; the names are the same everywhere.
#pragma once

#include "abi/types.h"

#if defined(QUORVEL_SYSTEM_WINDOWS)
// Gives each outcome of an interface call a named value, chosen at compile time for the running
// system. Success is 0 on both branches, but the failure codes differ in value and in sign: on
// Windows the failures are negative, elsewhere only Steinberg_kNoInterface is. Callers therefore
// compare with the names, not with numbers or a sign test. The casts are needed because these
// constants exceed the positive range of a signed 32-bit integer.
inline constexpr Steinberg_tresult Steinberg_kNoInterface = static_cast<Steinberg_tresult>(0x80004002u);
inline constexpr Steinberg_tresult Steinberg_kResultOk = 0;
inline constexpr Steinberg_tresult Steinberg_kResultFalse = 1;
inline constexpr Steinberg_tresult Steinberg_kInvalidArgument = static_cast<Steinberg_tresult>(0x80070057u);
inline constexpr Steinberg_tresult Steinberg_kNotImplemented = static_cast<Steinberg_tresult>(0x80004001u);
inline constexpr Steinberg_tresult Steinberg_kInternalError = static_cast<Steinberg_tresult>(0x80004005u);
inline constexpr Steinberg_tresult Steinberg_kNotInitialized = static_cast<Steinberg_tresult>(0x8000FFFFu);
inline constexpr Steinberg_tresult Steinberg_kOutOfMemory = static_cast<Steinberg_tresult>(0x8007000Eu);
#else
inline constexpr Steinberg_tresult Steinberg_kNoInterface = -1;
inline constexpr Steinberg_tresult Steinberg_kResultOk = 0;
inline constexpr Steinberg_tresult Steinberg_kResultFalse = 1;
inline constexpr Steinberg_tresult Steinberg_kInvalidArgument = 2;
inline constexpr Steinberg_tresult Steinberg_kNotImplemented = 3;
inline constexpr Steinberg_tresult Steinberg_kInternalError = 4;
inline constexpr Steinberg_tresult Steinberg_kNotInitialized = 5;
inline constexpr Steinberg_tresult Steinberg_kOutOfMemory = 6;
#endif
// True is 0 and false is 1, the reverse of a C++ condition, so a result must be compared by name
// and not tested directly.
inline constexpr Steinberg_tresult Steinberg_kResultTrue = Steinberg_kResultOk;
