// The built bundle every fuzz target drives, loaded once per run as a host
// loads it, before libFuzzer starts.
#pragma once

#include "host/loaded_module.h"

const LoadedModule& fuzzedBundle();

// The processor's class, found in the factory's list as a host finds it.
inline Steinberg_UidImage processorClass() { return fuzzedBundle().classId(0); }
