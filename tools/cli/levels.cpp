/*
 * Sums up a signal in one line, with peak and RMS taken over all channels together rather than per
 * channel.
 */
#include "cli/levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// An amplitude of 0.5 gives -6.02, and 0 gives minus infinity, which is what silence or an empty
// signal shows.
double decibels(double amplitude) { return 20 * std::log10(amplitude); }
}  // namespace

std::string levelSummary(const Audio& audio) {
  double peak = 0;
  double energy = 0;
  for (const std::vector<float>& channel : audio.channels)
    for (float x : channel) {
      peak = std::max(peak, static_cast<double>(std::fabs(x)));
      energy += static_cast<double>(x) * x;
    }
  const double count = static_cast<double>(audio.frames() * audio.channels.size());
  // Without samples the mean would be 0 / 0.
  const double rms = count > 0 ? std::sqrt(energy / count) : 0;
  char text[160];
  std::snprintf(text, sizeof text, "%.2f s, %zu channel%s at %d Hz, peak %.2f dBFS, RMS %.2f dBFS",
                static_cast<double>(audio.frames()) / audio.sampleRate, audio.channels.size(),
                audio.channels.size() == 1 ? "" : "s", audio.sampleRate, decibels(peak), decibels(rms));
  return text;
}
