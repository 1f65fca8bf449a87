// Peak and RMS level of a signal in dB relative to full scale (1.0), and the
// samples that are no finite number.
#pragma once

#include <cstddef>
#include <string>

#include "cli/audio_file.h"

// "2.00 s, 1 channel at 48000 Hz, peak -6.02 dBFS, RMS -9.03 dBFS", the
// levels over the finite samples, and ", 3 samples not finite" when so.
std::string levelSummary(const Audio& audio);

struct NonFinite {
  std::size_t count = 0;
  std::size_t firstChannel = 0;  // of the first one, in time
  std::size_t firstFrame = 0;
};
NonFinite nonFiniteSamples(const Audio& audio);
