/*
 * Compares two audio files and prints one line with the result. runDiff reads both, stops at once
 * when rate, channel count or length differ, then visits the samples in time order and keeps two
 * places: the first difference and the largest. Its return value is true when the files count as
 * different, a mismatch of shape included.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "cli/audio_file.h"
#include "cli/commands.h"

namespace {

struct Where {
  std::size_t frame = 0;
  std::size_t channel = 0;
};

// The channel is shown counting from 1 and the sample from 0, so frame 24000 of channel index 0 at
// 48000 Hz reads "sample 24000 of channel 1 (0.500000 s)".
std::string placeOf(Where w, int sampleRate) {
  char text[96];
  std::snprintf(text, sizeof text, "sample %zu of channel %zu (%.6f s)", w.frame, w.channel + 1,
                static_cast<double>(w.frame) / sampleRate);
  return text;
}

// A NaN against the same NaN is no difference; against anything else an
// infinite one.
double differenceOf(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INFINITY;
  if (a == b) return 0;  // also equal infinities
  // Infinities of opposite sign come through here as an infinite difference.
  return std::fabs(static_cast<double>(a) - static_cast<double>(b));
}

}  // namespace

// As a regression check compares two renders: the same shape, then sample
// by sample.
bool runDiff(const DiffOptions& options) {
  const Audio a = readAudio(options.first);
  const Audio b = readAudio(options.second);
  if (a.sampleRate != b.sampleRate || a.channels.size() != b.channels.size() || a.frames() != b.frames()) {
    std::printf(
        "the files differ in shape: %d Hz, %zu channels, %zu samples against %d Hz, %zu channels, %zu samples\n",
        a.sampleRate, a.channels.size(), a.frames(), b.sampleRate, b.channels.size(), b.frames());
    return true;
  }
  double largest = 0;
  Where atLargest, first;
  bool differ = false;
  // Frames are the outer loop so that the first difference found is the earliest in time, and
  // within one frame the one in the lowest channel.
  for (std::size_t f = 0; f < a.frames(); ++f)
    for (std::size_t c = 0; c < a.channels.size(); ++c) {
      const double d = differenceOf(a.channels[c][f], b.channels[c][f]);
      if (d > 0 && !differ) first = {f, c};
      differ = differ || d > 0;
      // Strictly greater, so among equal differences the earliest place is kept.
      if (d > largest) {
        largest = d;
        atLargest = {f, c};
      }
    }
  if (!differ) {
    std::printf("identical: %zu samples in %zu channel%s\n", a.frames(), a.channels.size(),
                a.channels.size() == 1 ? "" : "s");
    return false;
  }
  // The largest difference is above 0 here, so the logarithm has a value: 0.001 gives -60 dB.
  const double level = 20 * std::log10(largest);
  // A level equal to the tolerance is still within it. The negated test also counts a NaN
  // tolerance as exceeded.
  const bool beyond = !(level <= options.toleranceDb);
  std::printf("largest difference %.2f dBFS at %s; first difference at %s%s\n", level,
              placeOf(atLargest, a.sampleRate).c_str(), placeOf(first, a.sampleRate).c_str(),
              beyond ? "" : "; within the tolerance");
  return beyond;
}
