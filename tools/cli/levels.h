// Peak and RMS level of a signal in dB relative to full scale (1.0).
#pragma once

#include <string>

#include "cli/audio_file.h"

// "2.00 s, 1 channel at 48000 Hz, peak -6.02 dBFS, RMS -9.03 dBFS"
std::string levelSummary(const Audio& audio);
