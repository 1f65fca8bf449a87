/*
 * Pins a one-pole smoother and the gain built on it, mostly by bit pattern. A smoothing frequency
 * and a sample rate give one coefficient, the share of the distance to the target that survives a
 * step. The changed mask records which derived values are stale, and a refresh recomputes those
 * and clears it. The sticky step adds a snap onto a target that is near enough.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "dsp/smoother.h"
#include "float_bits.h"

namespace {

// The threshold has to be in place before the reset, because sticky_sq is derived from it. A
// direct write to the field after that would leave the old square in use, since a refresh with a
// clear mask does nothing.
zk_smoother ready_smoother(float fs, float sticky_threshold = 0.0f) {
  zk_smoother s;
  zk_smoother_init(s);
  s.sticky_threshold = sticky_threshold;
  zk_smoother_set_sample_rate(s, fs);
  zk_smoother_reset_coeffs(s);
  return s;
}

bool same_bytes(const zk_smoother& a, const zk_smoother& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Smoother, InitSetsTheFiveMillisecondDefaults) {
  zk_smoother s;
  zk_smoother_init(s);
  EXPECT_EQ(bits_of(s.smoothing_freq), bits32{0x41FEA5D6u});  // 31.830975
  EXPECT_EQ(bits_of(s.sticky_threshold), bits_of(0.0f));
  EXPECT_EQ(s.changed, 0xFFFFFFFFu);
}

TEST(Smoother, DefaultFrequencyIsTheApproximateOneOverTwoPiTau) {
  // 0.15915494 * recip(0.005), not the correctly rounded 31.830988 (0x41FEA5DD).
  EXPECT_EQ(bits_of(zk_one_over_two_pi * zk_recip(0.005f)), bits32{0x41FEA5D6u});
}

// The coefficient is fs_over_2pi / (fs_over_2pi + smoothing_freq). At 48 kHz that is 7639.437 /
// 7671.268, about 0.99585; the approximate reciprocal makes it 0.99584156.
TEST(Smoother, CoefficientsPerSampleRate) {
  const struct {
    float fs;
    std::uint32_t fs_over_2pi, coeff;
  } cases[] = {
      {44100.0f, 0x45DB55DDu, 0x3F7ED821u},  // 7018.7329, 0.99548537
      {48000.0f, 0x45EEBB7Fu, 0x3F7EEF79u},  // 7639.437, 0.99584156
      {96000.0f, 0x466EBB7Fu, 0x3F7F7739u},  // 15278.874, 0.99791294
  };
  for (const auto& c : cases) {
    const zk_smoother s = ready_smoother(c.fs);
    EXPECT_EQ(bits_of(s.fs_over_2pi), bits32{c.fs_over_2pi}) << c.fs << " Hz";
    EXPECT_EQ(bits_of(s.coeff), bits32{c.coeff}) << c.fs << " Hz";
    EXPECT_EQ(s.changed, 0u);
  }
}

TEST(Smoother, StickySquareOfTheLowpassThreshold) {
  EXPECT_EQ(bits_of(ready_smoother(48000.0f, 0.001f).sticky_sq), bits32{0x358637BEu});
}

// With fs_over_2pi at 0 the quotient is 0 as well, so a step keeps nothing of the old value.
TEST(Smoother, ZeroSampleRateMeansNoSmoothing) {
  const zk_smoother s = ready_smoother(0.0f);
  EXPECT_EQ(bits_of(s.fs_over_2pi), bits_of(0.0f));
  EXPECT_EQ(bits_of(s.coeff), bits_of(0.0f));
}

// 2e8 lies above the limit of 159154944. The formula alone would leave a coefficient of about
// 3.8e-5, and the step would then miss 0.75 slightly.
TEST(Smoother, FrequencyAboveOneNanosecondLimitDisablesSmoothing) {
  zk_smoother s;
  zk_smoother_init(s);
  s.smoothing_freq = 2e8f;
  zk_smoother_set_sample_rate(s, 48000.0f);
  zk_smoother_reset_coeffs(s);
  EXPECT_EQ(bits_of(s.coeff), bits_of(0.0f));
  EXPECT_EQ(bits_of(zk_smoother_step(s, 0.0f, 0.75f)), bits_of(0.75f));
}

TEST(Smoother, FrequencyExactlyAtTheLimitStillTakesTheFormula) {
  zk_smoother s;
  zk_smoother_init(s);
  s.smoothing_freq = std::bit_cast<float>(0x4D17C830u);  // 159154944
  zk_smoother_set_sample_rate(s, 48000.0f);
  zk_smoother_reset_coeffs(s);
  EXPECT_GT(s.coeff, 4.7e-5f);  // about 4.8e-5
  EXPECT_LT(s.coeff, 4.9e-5f);
}

// Comparisons with NaN are false, so the test for a frequency above the limit does not catch it
// and the NaN passes through the formula. A limit test written the other way round would give 0
// here.
TEST(Smoother, NaNFrequencyTakesTheFormula) {
  zk_smoother s;
  zk_smoother_init(s);
  s.smoothing_freq = std::numeric_limits<float>::quiet_NaN();
  zk_smoother_set_sample_rate(s, 48000.0f);
  zk_smoother_reset_coeffs(s);
  EXPECT_TRUE(std::isnan(s.coeff));
}

// The step must be exact when the distance is zero. Blending coeff * v with (1 - coeff) * v could
// round to a neighbour of v and keep a settled value moving.
TEST(Smoother, PlainStepAtTheTargetStaysThere) {
  const zk_smoother s = ready_smoother(48000.0f);
  for (float v : {0.3f, -1.0f, 1000.0f, 1e-20f}) EXPECT_EQ(bits_of(zk_smoother_step(s, v, v)), bits_of(v));
}

TEST(Smoother, StickyStepsTowardANewCutoff) {
  const zk_smoother s = ready_smoother(48000.0f, 0.001f);
  // Within 0.1 % of the target: lands on it at once.
  EXPECT_EQ(bits_of(zk_smoother_step_sticky(s, 1000.0f, 1000.5f)), bits_of(1000.5f));
  // Far away: geometric steps.
  const std::uint32_t expected[] = {0x447B0A24u, 0x447C132Du, 0x447D1B1Bu};  // 1004.1584, 1008.2996, 1012.4235
  float y = 1000.0f;
  for (std::uint32_t e : expected) {
    y = zk_smoother_step_sticky(s, y, 2000.0f);
    EXPECT_EQ(bits_of(y), bits32{e});
  }
}

// The closeness test is false for NaN, so the result is the NaN step and not the target 1.0.
TEST(Smoother, StickyStepWithNaNKeepsTheStep) {
  const zk_smoother s = ready_smoother(48000.0f, 0.001f);
  EXPECT_TRUE(std::isnan(zk_smoother_step_sticky(s, std::numeric_limits<float>::quiet_NaN(), 1.0f)));
}

// The same 0.05 % distance snaps with a threshold of 0.001; with 0 the sticky step must equal the
// plain one.
TEST(Smoother, StickyThresholdZeroNeverSnapsEarly) {
  const zk_smoother s = ready_smoother(48000.0f);
  const float z = zk_smoother_step_sticky(s, 1000.0f, 1000.5f);
  EXPECT_EQ(bits_of(z), bits_of(zk_smoother_step(s, 1000.0f, 1000.5f)));
  EXPECT_NE(bits_of(z), bits_of(1000.5f));
}

TEST(Smoother, RefreshWithNothingStaleChangesNothing) {
  zk_smoother s = ready_smoother(48000.0f, 0.001f);
  s.coeff = 0.5f;  // would be overwritten by any recomputation
  s.sticky_sq = 0.25f;
  const zk_smoother before = s;
  zk_smoother_refresh(s);
  EXPECT_TRUE(same_bytes(s, before));
}

// Bit 1 stands for coeff and bit 4 for sticky_sq. Bit 2 recomputes neither, yet the mask is still
// cleared. The planted 0.5 and 0.25 differ from the fresh values, so a skipped recomputation
// shows.
TEST(Smoother, RefreshRecomputesOnlyWhatTheMaskMarks) {
  const struct {
    std::uint32_t mask;
    bool coeff, sticky;
  } cases[] = {
      {0xFFFFFFFFu, true, true},
      {1u, true, false},
      {4u, false, true},
      {2u, false, false},
  };
  const zk_smoother fresh = ready_smoother(48000.0f, 0.001f);
  for (const auto& c : cases) {
    zk_smoother s = fresh;
    s.coeff = 0.5f;
    s.sticky_sq = 0.25f;
    s.changed = c.mask;
    zk_smoother_refresh(s);
    EXPECT_EQ(bits_of(s.coeff), bits_of(c.coeff ? fresh.coeff : 0.5f)) << "mask " << c.mask;
    EXPECT_EQ(bits_of(s.sticky_sq), bits_of(c.sticky ? fresh.sticky_sq : 0.25f)) << "mask " << c.mask;
    EXPECT_EQ(s.changed, 0u) << "mask " << c.mask;
  }
}

// ---- smoothed gain ----

zk_smoothed_gain ready_gain(float fs, float value) {
  // The target must be set before the reset, which copies it into current.
  zk_smoothed_gain g;
  zk_smoothed_gain_init(g);
  zk_smoothed_gain_set_sample_rate(g, fs);
  zk_smoothed_gain_set_target(g, value);
  zk_smoothed_gain_reset(g);
  return g;
}

TEST(SmoothedGain, ResetJumpsToTheTarget) {
  const zk_smoothed_gain g = ready_gain(48000.0f, -0.625f);
  EXPECT_EQ(bits_of(g.current), bits_of(-0.625f));
  EXPECT_EQ(bits_of(g.smoother.coeff), bits32{0x3F7EEF79u});
  EXPECT_EQ(g.smoother.changed, 0u);
}

// The step gives 1 + 0.99584156 * (0 - 1) = 0.00415844. Setting a target leaves the changed mask
// clear, as no coefficient depends on it.
TEST(SmoothedGain, FirstStepFromZeroTowardOne) {
  zk_smoothed_gain g = ready_gain(48000.0f, 0.0f);
  zk_smoothed_gain_set_target(g, 1.0f);
  EXPECT_EQ(g.smoother.changed, 0u);
  const float returned = zk_smoothed_gain_step(g);
  EXPECT_EQ(bits_of(returned), bits32{0x3B884380u});  // 0.0041584373
  EXPECT_EQ(bits_of(g.current), bits_of(returned));
  EXPECT_EQ(bits_of(g.target), bits_of(1.0f));
}

// After 240 steps 0.99584156^240, about 0.368, of the distance is left, so the gain is near 0.632.
TEST(SmoothedGain, ApproachesItsTargetWithTheFiveMillisecondTimeConstant) {
  zk_smoothed_gain g = ready_gain(48000.0f, 0.0f);
  zk_smoothed_gain_set_target(g, 1.0f);
  for (int i = 0; i < 240; ++i) zk_smoothed_gain_step(g);  // 5 ms at 48 kHz
  EXPECT_NEAR(g.current, 1.0f - std::exp(-1.0f), 2e-3f);
}

}  // namespace
