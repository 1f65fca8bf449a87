/*
 * Turns float samples into integers of a given width in one pass. The generator is made anew in
 * each call, so no dither state carries over from one call to the next.
 */
#include "cli/dither.h"

#include <algorithm>
#include <cmath>
#include <random>

std::vector<std::int32_t> ditheredTo(const std::vector<float>& samples, int bits, std::uint32_t seed) {
  // std::mt19937's sequence is fixed by the standard, unlike the library's distributions.
  std::mt19937 random(seed);
  const auto uniform = [&random] { return static_cast<double>(random()) / 4294967296.0; };
  const double fullScale = std::ldexp(1.0, bits - 1);
  // The factor that moves a value to the top bits: 65536 for 16 bits, 256 for 24.
  const std::int64_t alignment = std::int64_t{1} << (32 - bits);
  std::vector<std::int32_t> out;
  out.reserve(samples.size());
  for (float x : samples) {
    // Drawn before the NaN test, so a NaN uses up its two numbers as well and the samples after it
    // keep their dither.
    const double dither = uniform() - uniform();
    const double value = std::isnan(x) ? 0.0 : std::floor(static_cast<double>(x) * fullScale + dither + 0.5);
    // Clipping before the integer conversion also catches infinities. At 16 bits 1.0 scales to
    // 32768 and ends at no more than 32767.
    const double clipped = std::clamp(value, -fullScale, fullScale - 1);
    out.push_back(static_cast<std::int32_t>(static_cast<std::int64_t>(clipped) * alignment));
  }
  return out;
}
