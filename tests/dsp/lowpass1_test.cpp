/*
 * Pins a low-pass filter and its gliding cutoff to exact float patterns, so that a change in
 * rounding fails as surely as a wrong formula. A control block is initialised, given a cutoff and
 * a sample rate, then reset; later cutoff changes reach the coefficients through repeated updates.
 * The per-sample step reads those coefficients and keeps its own state in a separate memory block.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "dsp/lowpass1.h"
#include "float_bits.h"

namespace {

// The closing reset puts both smoothed values straight on their targets, so a test starts with no
// glide pending and with the changed mask clear.
zk_lp1_control ready_control(float fs, float cutoff) {
  zk_lp1_control c;
  zk_lp1_init(c);
  zk_lp1_set_cutoff(c, cutoff);
  zk_lp1_set_sample_rate(c, fs);
  zk_lp1_reset_control(c);
  return c;
}

// Comparing bytes tells 0.0 from -0.0 and lets identical NaN patterns match, which a
// field-by-field float comparison would not.
bool same_bytes(const zk_lp1_control& a, const zk_lp1_control& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Prewarping is compared with its own computed target, not with the cutoff, since rounding can
// keep the two apart. Exact equality is reachable because the sticky smoother snaps onto a near
// target.
bool settled(const zk_lp1_control& c) {
  return c.cutoff_smoothed == c.cutoff && c.prewarp_smoothed == zk_lp1_prewarp_target(c);
}

// Updates until both smoothed values equal the target; 0 if they never do.
int updates_to_settle(zk_lp1_control& c) {
  // Counting from 1 makes n the number of updates made. The bound, far above the 2592 expected
  // below, turns an endless glide into a failure.
  for (int n = 1; n <= 100000; ++n) {
    zk_lp1_do_update_coeffs(c, false);
    if (settled(c)) return n;
  }
  return 0;
}

std::vector<std::uint32_t> run(const zk_lp1_control& c, const std::vector<float>& input) {
  zk_lp1_memory m;
  zk_lp1_reset_memory(m);
  std::vector<std::uint32_t> out;
  for (float x : input) out.push_back(bits_of(zk_lp1_step(c, m, x)).value);
  return out;
}

TEST(Lowpass1, InitSetsTheDefaults) {
  zk_lp1_control c;
  zk_lp1_init(c);
  EXPECT_EQ(bits_of(c.smoother.sticky_threshold), bits32{0x3A83126Fu});  // 0.001
  EXPECT_EQ(bits_of(c.smoother.smoothing_freq), bits32{0x41FEA5D6u});
  EXPECT_EQ(c.smoother.changed, 0xFFFFFFFFu);
  EXPECT_EQ(bits_of(c.cutoff), bits_of(1000.0f));
  EXPECT_EQ(bits_of(c.prewarp_mix), bits_of(1.0f));
  EXPECT_EQ(bits_of(c.prewarp_freq), bits_of(1000.0f));
}

// With t = tan_prewarp, diff_coeff is close to cutoff / (1 + t) = 1000 / 1.06533 and state_coeff
// to t / (1 + t) = 0.06533 / 1.06533. The approximate reciprocal and tangent set the last digits.
TEST(Lowpass1, CoefficientsAt48kHzAnd1kHz) {
  const zk_lp1_control c = ready_control(48000.0f, 1000.0f);
  EXPECT_EQ(bits_of(c.pi_over_fs), bits32{0x3889421Fu});   // 6.544985e-05
  EXPECT_EQ(bits_of(c.tan_prewarp), bits32{0x3D85CCECu});  // 0.06533226
  EXPECT_EQ(bits_of(c.diff_coeff), bits32{0x446AAAF7u});   // 938.6713
  EXPECT_EQ(bits_of(c.state_coeff), bits32{0x3D7B3079u});  // 0.061325524
  EXPECT_EQ(bits_of(c.inv_cutoff), bits32{0x3A83120Du});   // 0.0009999886
  EXPECT_EQ(bits_of(c.cutoff_smoothed), bits_of(1000.0f));
  EXPECT_EQ(bits_of(c.prewarp_smoothed), bits_of(1000.0f));
  EXPECT_EQ(c.smoother.changed, 0u);
}

// The phase would be pi * 20000 / 32000 = 0.625 pi, where the tangent is negative, about -2.41.
// Holding the argument below pi / 2 keeps it large and positive.
TEST(Lowpass1, TangentArgumentIsLimitedNearNyquist) {
  // 20 kHz at 32 kHz would put the phase past the quarter turn.
  const zk_lp1_control c = ready_control(32000.0f, 20000.0f);
  EXPECT_EQ(bits_of(c.tan_prewarp), bits32{0x439F2CA1u});  // 318.34866
  EXPECT_EQ(bits_of(c.diff_coeff), bits32{0x427A826Fu});   // 62.627377
  EXPECT_EQ(bits_of(c.state_coeff), bits32{0x3F7F32AFu});  // 0.9968671
  // Only the tangent's argument is limited, not the cutoff itself.
  EXPECT_EQ(bits_of(c.inv_cutoff), bits_of(zk_recip(20000.0f)));
  EXPECT_EQ(bits_of(c.prewarp_smoothed), bits_of(20000.0f));
}

// From the third sample on, each value is about 0.877 times the one before, which is 1 - 2 *
// state_coeff.
TEST(Lowpass1, ImpulseResponse) {
  const zk_lp1_control c = ready_control(48000.0f, 1000.0f);
  const std::vector<std::uint32_t> expected = {
      0x3D7B3EF0u,  // 0.06133932
      0x3DEBCEDEu,  // 0.11514066
      0x3DCEE1F9u,  // 0.101016946
      0x3DB58166u,  // 0.088625714
  };
  EXPECT_EQ(run(c, {1.0f, 0.0f, 0.0f, 0.0f}), expected);
}

// The outputs are running sums of the impulse response: 0.06133932 + 0.11514066 = 0.17648, and so
// on towards 1.
TEST(Lowpass1, StepResponse) {
  const zk_lp1_control c = ready_control(48000.0f, 1000.0f);
  const std::vector<std::uint32_t> out = run(c, std::vector<float>(2000, 1.0f));
  const std::vector<std::uint32_t> first(out.begin(), out.begin() + 4);
  const std::vector<std::uint32_t> expected = {
      0x3D7B3EF0u,  // 0.06133932
      0x3E34B72Cu,  // 0.17648
      0x3E8E1416u,  // 0.277497
      0x3EBB746Eu,  // 0.36612266
  };
  EXPECT_EQ(first, expected);
  EXPECT_EQ(bits32{out.back()}, bits32{0x3F7FFFFDu});  // 0.9999998
}

TEST(Lowpass1, ResetMemoryStartsFromRest) {
  const zk_lp1_control c = ready_control(48000.0f, 1000.0f);
  zk_lp1_memory m{0.5f, -3.0f};
  zk_lp1_reset_memory(m);
  EXPECT_EQ(bits_of(m.out_prev), bits_of(0.0f));
  EXPECT_EQ(bits_of(m.slope_prev), bits_of(0.0f));
  EXPECT_EQ(bits_of(zk_lp1_step(c, m, 0.0f)), bits_of(0.0f));
}

TEST(Lowpass1, UpdateWhileSettledChangesNoField) {
  zk_lp1_control c = ready_control(48000.0f, 1000.0f);
  const zk_lp1_control before = c;
  zk_lp1_do_update_coeffs(c, false);
  EXPECT_TRUE(same_bytes(c, before));
}

// The move is 0.5 in 1000.5, about 0.05 %, which is inside the sticky threshold of 0.001.
TEST(Lowpass1, SmallCutoffChangeLandsInOneUpdate) {
  zk_lp1_control c = ready_control(48000.0f, 1000.0f);
  zk_lp1_set_cutoff(c, 1000.5f);
  zk_lp1_do_update_coeffs(c, false);
  EXPECT_EQ(bits_of(c.cutoff_smoothed), bits_of(1000.5f));
  EXPECT_EQ(bits_of(c.prewarp_smoothed), bits_of(1000.5f));
  // The coefficients are those of a reset at 1000.5.
  const zk_lp1_control fresh = ready_control(48000.0f, 1000.5f);
  EXPECT_EQ(bits_of(c.tan_prewarp), bits_of(fresh.tan_prewarp));
  EXPECT_EQ(bits_of(c.diff_coeff), bits_of(fresh.diff_coeff));
  EXPECT_EQ(bits_of(c.state_coeff), bits_of(fresh.state_coeff));
  EXPECT_EQ(bits_of(c.inv_cutoff), bits_of(fresh.inv_cutoff));
  // Settled: the next update returns without touching anything.
  const zk_lp1_control after_first = c;
  zk_lp1_do_update_coeffs(c, false);
  EXPECT_TRUE(same_bytes(c, after_first));
}

// Each update keeps 0.99584156 of the remaining distance: 2000 - 0.99584156 * 1000 = 1004.1584.
TEST(Lowpass1, CutoffAndPrewarpingMoveTogether) {
  zk_lp1_control c = ready_control(48000.0f, 1000.0f);
  zk_lp1_set_cutoff(c, 2000.0f);
  const std::uint32_t expected[] = {0x447B0A24u, 0x447C132Du, 0x447D1B1Bu};  // 1004.1584, 1008.2996, 1012.4235
  for (std::uint32_t e : expected) {
    zk_lp1_do_update_coeffs(c, false);
    EXPECT_EQ(bits_of(c.cutoff_smoothed), bits32{e});
    EXPECT_EQ(bits_of(c.prewarp_smoothed), bits32{e});
    EXPECT_EQ(bits_of(c.inv_cutoff), bits_of(zk_recip(c.cutoff_smoothed)));
  }
}

// The glide snaps once within 0.1 % of the target. Going up, 19000 * 0.99584156^n must fall to 20,
// so n = 1646; going down, 980 must fall to 0.02, so n = 2592.
TEST(Lowpass1, SettleCounts) {
  const struct {
    float target;
    int updates;
  } cases[] = {{20000.0f, 1646}, {20.0f, 2592}};
  for (const auto& t : cases) {
    zk_lp1_control c = ready_control(48000.0f, 1000.0f);
    zk_lp1_set_cutoff(c, t.target);
    EXPECT_EQ(updates_to_settle(c), t.updates) << "1000 Hz to " << t.target << " Hz";
    // Once settled, the coefficients are exactly those of a reset at the target.
    const zk_lp1_control fresh = ready_control(48000.0f, t.target);
    EXPECT_EQ(bits_of(c.diff_coeff), bits_of(fresh.diff_coeff));
    EXPECT_EQ(bits_of(c.state_coeff), bits_of(fresh.state_coeff));
  }
}

TEST(Lowpass1, PrewarpingTargetIsRoundedThroughTheMix) {
  // (20.000002 - 1000) * 1 + 1000 rounds to 20: the two smoothed values differ.
  const float cutoff = std::bit_cast<float>(0x41A00001u);
  // Near 980 floats lie about 0.00006 apart, so subtracting 1000 loses the extra 0.000002.
  const zk_lp1_control c = ready_control(48000.0f, cutoff);
  EXPECT_EQ(bits_of(c.cutoff_smoothed), bits32{0x41A00001u});
  EXPECT_EQ(bits_of(c.prewarp_smoothed), bits_of(20.0f));
}

}  // namespace
