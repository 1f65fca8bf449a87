// The built bundle every fuzz target drives, loaded once per run as a host
// loads it, before libFuzzer starts.
#pragma once

#include <cstdint>

#include "host/loaded_module.h"

const vst3host::LoadedModule& fuzzedBundle();

// The largest block the targets set the processor up for.
inline constexpr std::int32_t fuzzedMaxBlock = 512;

// The processor's class, found in the factory's list as a host finds it.
inline Steinberg_UidImage processorClass() { return fuzzedBundle().classId(0); }
