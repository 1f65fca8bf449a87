// The processing setup the host-style tests run the bundle at, unless a test
// chooses its own: a rate, and a largest block every test's blocks fit in.
#pragma once

#include <cstdint>

#include "host/instance.h"

inline constexpr std::int32_t testedMaxBlock = 512;

inline vst3host::ProcessingSetup testedSetup(double sampleRate = 48000) { return {sampleRate, testedMaxBlock}; }
