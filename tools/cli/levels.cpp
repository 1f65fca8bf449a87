/*
 * Sums up the level of an audio signal as text and finds the samples that are NaN or infinite.
 * Both functions only read the audio and take all channels together, so peak and RMS are for the
 * file as a whole, not per channel.
 */
#include "cli/levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// An amplitude of 0.5 gives about -6.02, and 0 gives minus infinity, which is how silence is
// shown.
double decibels(double amplitude) { return 20 * std::log10(amplitude); }
}  // namespace

std::string levelSummary(const Audio& audio) {
  double peak = 0;
  double energy = 0;
  std::size_t finite = 0;
  for (const std::vector<float>& channel : audio.channels)
    for (float x : channel) {
      // A single NaN or infinity would otherwise spoil the sum for the whole file.
      if (!std::isfinite(x)) continue;
      ++finite;
      peak = std::max(peak, static_cast<double>(std::fabs(x)));
      energy += static_cast<double>(x) * x;
    }
  const std::size_t all = audio.frames() * audio.channels.size();
  // The mean is over the finite samples only, and without any the RMS is 0 instead of 0 / 0.
  const double rms = finite > 0 ? std::sqrt(energy / static_cast<double>(finite)) : 0;
  char text[200];
  int length = std::snprintf(text, sizeof text, "%.2f s, %zu channel%s at %d Hz, peak %.2f dBFS, RMS %.2f dBFS",
                             static_cast<double>(audio.frames()) / audio.sampleRate, audio.channels.size(),
                             audio.channels.size() == 1 ? "" : "s", audio.sampleRate, decibels(peak), decibels(rms));
  if (finite != all)
    std::snprintf(text + length, sizeof text - length, ", %zu sample%s not finite", all - finite,
                  all - finite == 1 ? "" : "s");
  return text;
}

NonFinite nonFiniteSamples(const Audio& audio) {
  NonFinite found;
  // One past the last frame, so the first bad sample found is earlier than this. It stays so, with
  // a count of 0, when there is none.
  found.firstFrame = audio.frames();
  for (std::size_t c = 0; c < audio.channels.size(); ++c)
    for (std::size_t f = 0; f < audio.channels[c].size(); ++f) {
      if (std::isfinite(audio.channels[c][f])) continue;
      ++found.count;
      // Channels are scanned one after another, so a later channel can still hold an earlier
      // frame: bad samples at frame 900 of channel 0 and 300 of channel 1 give channel 1, frame
      // 300. On a tie the lower channel stays.
      if (f < found.firstFrame) found = {found.count, c, f};
    }
  return found;
}
