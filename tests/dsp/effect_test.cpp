/*
 * Drives the effect's plain functions on one channel and compares what comes out as 32-bit
 * patterns, so a difference in the last bit of a float fails a test. Most cases build an effect
 * with ready_effect, move its targets with effect_set_parameter and run blocks through process,
 * which advances the state held in the effect. Tests of state copy the effect as a plain value,
 * run or edit one of the two and compare them byte by byte. Because state carries from block to
 * block, the order of parameter changes, copies and process calls within a test is part of what it
 * checks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "dsp/effect.h"
#include "float_bits.h"

namespace {

// Weights of the two signals in the output: input times the dry sample plus lowpass times the
// filtered one. {0, 1} is a lowpass and {1, -1} a highpass.
struct coefficients {
  float input, lowpass;
};

// init, parameters, rate and reset, in the order the processor uses them.
effect ready_effect(float fs, float cutoff, coefficients g) {
  effect e;
  effect_init(e);
  // Index 0 is the cutoff, 1 the input coefficient and 2 the lowpass coefficient.
  effect_set_parameter(e, 0, cutoff);
  effect_set_parameter(e, 1, g.input);
  effect_set_parameter(e, 2, g.lowpass);
  effect_set_sample_rate(e, fs);
  // Reset comes last so that the smoothed values start at the targets just set. A ramp seen in a
  // test then comes only from a later parameter change.
  effect_reset(e);
  return e;
}

// Runs one block and returns it in a new vector, leaving the input as it was. The one-element
// pointer arrays are the single channel.
std::vector<float> process(effect& e, const std::vector<float>& input) {
  std::vector<float> output(input.size());
  const float* in[] = {input.data()};
  float* out[] = {output.data()};
  effect_process(e, in, out, static_cast<std::int32_t>(input.size()));
  return output;
}

// Comparing patterns tells 0.0 from -0.0 and treats identical NaNs as equal, neither of which
// float comparison does.
std::vector<std::uint32_t> patterns(const std::vector<float>& v) {
  std::vector<std::uint32_t> p;
  for (float x : v) p.push_back(bits_of(x).value);
  return p;
}

// Compares the whole object representation, so any padding bytes count as well as the fields.
bool same_bytes(const effect& a, const effect& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A test signal with steps, sign changes and a slow ramp.
std::vector<float> test_signal(int n) {
  // The level repeats every 37 samples, 18 high and 19 low, on a ramp of 0.001 a sample: sample 0
  // is 0.8, sample 18 is -0.582 and sample 37 is 0.837.
  std::vector<float> v;
  for (int i = 0; i < n; ++i) v.push_back((i % 37 < 18 ? 0.8f : -0.6f) + static_cast<float>(i) * 0.001f);
  return v;
}

TEST(Effect, IsAPlainValue) {
  // The byte comparisons and plain copies in the tests below rely on this.
  EXPECT_TRUE(std::is_trivially_copyable_v<effect>);
  EXPECT_TRUE(std::is_standard_layout_v<effect>);
}

TEST(Effect, InitSetsPassThroughDefaults) {
  effect e;
  effect_init(e);
  EXPECT_EQ(bits_of(e.lowpass.smoother.smoothing_freq), bits32{0x41FEA5D6u});
  EXPECT_EQ(bits_of(e.lowpass.smoother.sticky_threshold), bits32{0x3A83126Fu});
  // All bits set marks the smoother's coefficient as stale. A refresh brings the field to 0, as
  // the empty-block test shows.
  EXPECT_EQ(e.lowpass.smoother.changed, 0xFFFFFFFFu);
  EXPECT_EQ(bits_of(e.lowpass.cutoff), bits_of(1000.0f));
  EXPECT_EQ(bits_of(e.lowpass.prewarp_mix), bits_of(1.0f));
  EXPECT_EQ(bits_of(e.lowpass.prewarp_freq), bits_of(1000.0f));
  for (const zk_smoothed_gain* g : {&e.input_coeff, &e.lowpass_coeff}) {
    EXPECT_EQ(bits_of(g->smoother.smoothing_freq), bits32{0x41FEA5D6u});
    EXPECT_EQ(bits_of(g->smoother.sticky_threshold), bits_of(0.0f));
    EXPECT_EQ(g->smoother.changed, 0xFFFFFFFFu);
  }
  // With these targets the output is 1 * input + 0 * lowpass, which is the input itself.
  EXPECT_EQ(bits_of(e.input_coeff.target), bits_of(1.0f));
  EXPECT_EQ(bits_of(e.lowpass_coeff.target), bits_of(0.0f));
}

TEST(Effect, DefaultsPassTheInputThroughBitForBit) {
  for (float cutoff : {20.0f, 1000.0f, 20000.0f}) {
    effect e = ready_effect(48000.0f, cutoff, {1.0f, 0.0f});
    const std::vector<float> input = {0.5f, -0.25f, 1.0f, 0.1f, 0.0f, -1e-3f, 0.999f};
    EXPECT_EQ(patterns(process(e, input)), patterns(input)) << cutoff << " Hz";
  }
}

TEST(Effect, PassThroughHoldsWhileTheCutoffMoves) {
  effect e = ready_effect(44100.0f, 1000.0f, {1.0f, 0.0f});
  // Set after the reset, so the cutoff is still gliding during the block. The lowpass has weight 0
  // and its movement must not reach the output.
  effect_set_parameter(e, 0, 20000.0f);
  const std::vector<float> input = test_signal(300);
  EXPECT_EQ(patterns(process(e, input)), patterns(input));
}

TEST(Effect, LowpassAndHighpassStepResponses) {
  // The two responses are complementary, since the second is the input less the lowpass: 1 -
  // 0.06133932 = 0.9386607 for the first sample and 1 - 0.17648 = 0.82352 for the second.
  const struct {
    coefficients g;
    std::vector<std::uint32_t> expected;
  } cases[] = {
      // 0.06133932, 0.17648, 0.277497, 0.36612266
      {{0.0f, 1.0f}, {0x3D7B3EF0u, 0x3E34B72Cu, 0x3E8E1416u, 0x3EBB746Eu}},
      // 0.9386607, 0.82352, 0.722503, 0.63387734
      {{1.0f, -1.0f}, {0x3F704C11u, 0x3F52D235u, 0x3F38F5F5u, 0x3F2245C9u}},
  };
  for (const auto& c : cases) {
    effect e = ready_effect(48000.0f, 1000.0f, c.g);
    EXPECT_EQ(patterns(process(e, {1.0f, 1.0f, 1.0f, 1.0f})), c.expected)
        << "coefficients " << c.g.input << ", " << c.g.lowpass;
  }
}

TEST(Effect, GainsRampAfterReset) {
  effect e = ready_effect(48000.0f, 1000.0f, {1.0f, 0.0f});
  effect_set_parameter(e, 1, 0.0f);
  effect_set_parameter(e, 2, 1.0f);
  // A block of one sample, so that the gains can be read after exactly one smoothing step. Each
  // covers 0.0041584 of its distance: 1 falls to 0.99584156 and 0 rises to 0.0041584373. The
  // output is 0.99584156 * 1 + 0.0041584373 * 0.06133932 = 0.9960966.
  const std::vector<float> first = process(e, {1.0f});
  EXPECT_EQ(bits_of(e.input_coeff.current), bits32{0x3F7EEF79u});    // 0.99584156
  EXPECT_EQ(bits_of(e.lowpass_coeff.current), bits32{0x3B884380u});  // 0.0041584373
  const std::vector<float> rest = process(e, {1.0f, 1.0f, 1.0f});
  std::vector<float> out = first;
  out.insert(out.end(), rest.begin(), rest.end());
  const std::vector<std::uint32_t> expected = {
      0x3F7F0030u,  // 0.9960966
      0x3F7E4012u,  // 0.99316514
      0x3F7DB3BFu,  // 0.99102396
      0x3F7D514Eu,  // 0.98952186
  };
  EXPECT_EQ(patterns(out), expected);
}

TEST(Effect, CutoffSetBetweenCallsMovesFromTheFirstSample) {
  effect e = ready_effect(48000.0f, 1000.0f, {0.0f, 1.0f});
  process(e, test_signal(16));
  effect_set_parameter(e, 0, 2000.0f);
  process(e, {0.5f});
  // One step covers the same fraction of the way from 1000 to 2000: 1000 + 1000 * 0.0041584 =
  // 1004.1584.
  EXPECT_EQ(bits_of(e.lowpass.cutoff_smoothed), bits32{0x447B0A24u});  // 1004.1584
}

TEST(Effect, InPlaceMatchesSeparateBuffers) {
  effect a = ready_effect(48000.0f, 300.0f, {0.25f, 0.5f});
  effect_set_parameter(a, 0, 9000.0f);
  effect_set_parameter(a, 1, -0.75f);
  effect_set_parameter(a, 2, 1.0f);
  // Copied after the targets change and before any block, so both effects start with the same
  // three ramps ahead of them.
  effect b = a;
  const std::vector<float> input = test_signal(512);
  const std::vector<float> separate = process(a, input);

  std::vector<float> buffer = input;
  const float* in[] = {buffer.data()};
  float* out[] = {buffer.data()};
  // Input and output are the same memory here, so a sample written before it is read would change
  // the result.
  effect_process(b, in, out, static_cast<std::int32_t>(buffer.size()));
  EXPECT_EQ(patterns(buffer), patterns(separate));
  EXPECT_TRUE(same_bytes(a, b));
}

TEST(Effect, BlocksCarryTheirStateAcrossCalls) {
  effect whole = ready_effect(96000.0f, 20.0f, {-1.0f, 0.5f});
  effect_set_parameter(whole, 0, 15000.0f);
  effect_set_parameter(whole, 1, 0.5f);
  effect split = whole;
  const std::vector<float> input = test_signal(700);
  const std::vector<float> expected = process(whole, input);

  std::vector<float> output(input.size());
  int start = 0;
  // The lengths add up to the 700 samples, with an empty block after the first sample that must
  // not disturb the ramps.
  for (int n : {1, 0, 255, 444}) {
    const float* in[] = {input.data() + start};
    float* out[] = {output.data() + start};
    effect_process(split, in, out, n);
    start += n;
  }
  EXPECT_EQ(patterns(output), patterns(expected));
  EXPECT_TRUE(same_bytes(split, whole));
}

TEST(Effect, EmptyBlockOnlyRefreshesTheGains) {
  effect e = ready_effect(48000.0f, 1000.0f, {0.0f, 1.0f});
  process(e, test_signal(10));
  // Mark the smoothers' coefficients stale and damage them; a refresh repairs them.
  e.input_coeff.smoother.changed = 0xFFFFFFFFu;
  e.input_coeff.smoother.coeff = 0.5f;
  e.lowpass_coeff.smoother.changed = 1u;
  e.lowpass_coeff.smoother.coeff = 0.5f;
  // The lowpass's own smoother is not refreshed here.
  e.lowpass.smoother.changed = 0xFFFFFFFFu;
  // Taken after the damage, so everything except the four fields repaired below must stay as it
  // is, the lowpass's stale mark included.
  effect expected = e;
  // The same pattern the input gain has after one step from 1 towards 0 in GainsRampAfterReset,
  // where a step multiplies the distance by this coefficient.
  expected.input_coeff.smoother.coeff = std::bit_cast<float>(0x3F7EEF79u);
  expected.input_coeff.smoother.changed = 0u;
  expected.lowpass_coeff.smoother.coeff = std::bit_cast<float>(0x3F7EEF79u);
  expected.lowpass_coeff.smoother.changed = 0u;

  // With a length of 0 the channel pointers must not be followed.
  const float* in[] = {nullptr};
  float* out[] = {nullptr};
  effect_process(e, in, out, 0);
  EXPECT_TRUE(same_bytes(e, expected));
}

TEST(Effect, UnknownParameterIndexIsIgnored) {
  effect e = ready_effect(48000.0f, 1000.0f, {1.0f, 0.0f});
  const effect before = e;
  // Indices that would alias 0, 1 and 2 if the index were narrowed to 32 bits.
  for (std::uint64_t index : {std::uint64_t{3}, std::uint64_t{0x100000000u}, std::uint64_t{0x100000001u},
                              std::uint64_t{0x100000002u}, ~std::uint64_t{0}}) {
    // 123 differs from the three targets in force, so a write to any of them would show.
    effect_set_parameter(e, index, 123.0f);
    EXPECT_TRUE(same_bytes(e, before)) << "index " << index;
  }
}

TEST(Effect, ParametersWriteTheirTargetsUnchanged) {
  effect e = ready_effect(48000.0f, 1000.0f, {1.0f, 0.0f});
  const effect before = e;
  effect_set_parameter(e, 0, 20000.0f);
  effect_set_parameter(e, 1, -0.5f);
  effect_set_parameter(e, 2, 0.25f);
  EXPECT_EQ(bits_of(e.lowpass.cutoff), bits_of(20000.0f));
  EXPECT_EQ(bits_of(e.input_coeff.target), bits_of(-0.5f));
  EXPECT_EQ(bits_of(e.lowpass_coeff.target), bits_of(0.25f));
  // Nothing else moves until the next block.
  effect restored = e;
  // Putting the three old targets back must give the earlier bytes, which proves that the setters
  // wrote no other field.
  restored.lowpass.cutoff = before.lowpass.cutoff;
  restored.input_coeff.target = before.input_coeff.target;
  restored.lowpass_coeff.target = before.lowpass_coeff.target;
  EXPECT_TRUE(same_bytes(restored, before));
}

TEST(Effect, ResetReturnsToRestAtTheCurrentTargets) {
  effect e = ready_effect(48000.0f, 1000.0f, {0.0f, 1.0f});
  effect_set_parameter(e, 0, 5000.0f);
  effect_set_parameter(e, 1, 0.5f);
  // Leaves filter history and half-finished ramps behind for the reset to clear.
  process(e, test_signal(100));
  effect_set_sample_rate(e, 48000.0f);
  effect_reset(e);
  const effect fresh = ready_effect(48000.0f, 5000.0f, {0.5f, 1.0f});
  EXPECT_TRUE(same_bytes(e, fresh));
}

}  // namespace
