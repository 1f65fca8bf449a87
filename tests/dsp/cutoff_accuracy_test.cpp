// Where the lowpass really puts its -3 dB point, measured from its output: a
// sine through zk_lp1_step, its amplitude fitted after the transient, the
// frequency found by bisection. The figures are the ones the README states.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dsp/lowpass1.h"

namespace {

constexpr float sampleRate = 48000.0f;

zk_lp1_control settledAt(float cutoff) {
  zk_lp1_control c;
  zk_lp1_init(c);
  zk_lp1_set_cutoff(c, cutoff);
  zk_lp1_set_sample_rate(c, sampleRate);
  zk_lp1_reset_control(c);
  return c;
}

// The output's amplitude for a unit sine of frequency f: a least-squares fit
// of sine and cosine over a window after the transient has died away (4000
// samples are over 15 time constants at the lowest cutoff).
double gainAt(const zk_lp1_control& c, double f) {
  constexpr int transient = 4000;
  constexpr int window = 4096;
  const double w = 2 * std::numbers::pi * f / sampleRate;
  const double stepCos = std::cos(w), stepSin = std::sin(w);
  double s = 0, co = 1;  // the phasor, turned by w per sample without a libm call
  double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
  zk_lp1_memory m;
  zk_lp1_reset_memory(m);
  for (int i = 0; i < transient + window; ++i) {
    const double y = zk_lp1_step(c, m, static_cast<float>(s));
    if (i >= transient) {
      ss += s * s, sc += s * co, cc += co * co, ys += y * s, yc += y * co;
    }
    const double next = s * stepCos + co * stepSin;
    co = co * stepCos - s * stepSin;
    s = next;
  }
  const double det = ss * cc - sc * sc;
  return std::hypot((ys * cc - yc * sc) / det, (yc * ss - ys * sc) / det);
}

// The frequency where the gain falls through 1/sqrt(2), within 1 % of the
// cutoff, to about 1e-6 of it.
double minus3dB(float cutoff) {
  const zk_lp1_control c = settledAt(cutoff);
  double below = cutoff * 0.99, above = cutoff * 1.01;
  for (int i = 0; i < 14; ++i) {
    const double f = (below + above) / 2;
    (gainAt(c, f) > std::numbers::sqrt2 / 2 ? below : above) = f;
  }
  return (below + above) / 2;
}

TEST(LowpassAccuracy, A1kHzCutoffHasItsMinus3dBPointAtAbout997Hz) { EXPECT_NEAR(minus3dB(1000.0f), 997.0, 0.5); }

// Over the whole range: up to about 0.7 % low where the tangent approximation
// errs most (between 2 and 10 kHz), up to about 0.6 % high below 100 Hz, where
// the coefficients' binary32 rounding outweighs it.
TEST(LowpassAccuracy, TheEffectiveCutoffStaysWithinItsStatedBounds) {
  constexpr int steps = 400;
  double lowest = 0, highest = 0, lowestAt = 0, highestAt = 0;
  for (int i = 0; i <= steps; ++i) {
    const auto cutoff = static_cast<float>(20 * std::pow(1000.0, static_cast<double>(i) / steps));
    const double error = minus3dB(cutoff) / cutoff - 1;
    if (error < lowest) lowest = error, lowestAt = cutoff;
    if (error > highest) highest = error, highestAt = cutoff;
  }
  EXPECT_NEAR(lowest, -0.0073, 0.0002) << "at " << lowestAt << " Hz";
  EXPECT_GT(lowestAt, 2000);
  EXPECT_LT(lowestAt, 10000);
  EXPECT_NEAR(highest, 0.0059, 0.0002) << "at " << highestAt << " Hz";
  EXPECT_LT(highestAt, 100);
}

}  // namespace
