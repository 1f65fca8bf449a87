// The pass-through as the README states it, through the built bundle: exact
// from a reset; a coefficient moved away and back settles short of 1, since
// the gain smoothers never snap onto their target, and stays there until the
// next activation; a state restored while active glides in.
#include <gtest/gtest.h>

#include <cmath>

#include "host/parameter_changes.h"
#include "host/signal.h"
#include "processor_support.h"
using namespace quorvel;

using namespace vst3host;

namespace {

constexpr double sampleRate = 48000;
// 0.1 s: twenty 5 ms time constants.
const std::vector<float> ones(4800, 1.0f);

class ProcessorPassThrough : public ::testing::Test {
 protected:
  void SetUp() override { p.start(testedSetup(sampleRate)); }

  // A block of ones, with the input coefficient set to a normalized value at
  // its start when one is given.
  std::vector<float> onesBlock(double inputCoefficient = -1) {
    ScriptedChanges changes;
    if (inputCoefficient >= 0) changes.add(inputCoefficientId, {{0, inputCoefficient}});
    MonoBlock block(ones, changes.changes());
    EXPECT_EQ(p.process(block), Steinberg_kResultOk);
    return block.output;
  }
  // Moves the input coefficient and lets it glide for a second.
  std::vector<float> moveInputCoefficient(double normalized) {
    std::vector<float> output = onesBlock(normalized);
    for (int i = 0; i < 9; ++i) output = onesBlock();
    return output;
  }

  Processor p;
};

TEST_F(ProcessorPassThrough, FromAResetTheInputPassesBitForBit) {
  const std::vector<float> input = noise(512);
  MonoBlock block(input);
  ASSERT_EQ(p.process(block), Steinberg_kResultOk);
  EXPECT_EQ(bitsOf(block.output), bitsOf(input));
}

// The smoother's step toward 1 rounds back onto itself 120 float steps
// (of 2^-24) short: 0.9999928, about -62 microdecibels.
TEST_F(ProcessorPassThrough, ACoefficientMovedAwayAndBackSettles120StepsShortOfOne) {
  moveInputCoefficient(0.5);  // plain 0
  const std::vector<float> settled = moveInputCoefficient(1.0);
  const float gain = settled.back();
  EXPECT_EQ(bitsOf(settled), bitsOf(std::vector<float>(ones.size(), gain)));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(1.0f) - std::bit_cast<std::uint32_t>(gain), 120u);
  EXPECT_NEAR(gain, 0.9999928, 5e-8);
  EXPECT_NEAR(20 * std::log10(static_cast<double>(gain)) * 1e6, -62, 0.5);  // microdecibels

  EXPECT_EQ(bitsOf(moveInputCoefficient(1.0)), bitsOf(settled)) << "it stays there";
  ASSERT_EQ(p.setActive(true), Steinberg_kResultOk);
  EXPECT_EQ(bitsOf(onesBlock()), bitsOf(ones)) << "until the next activation";
}

// setState while active changes the targets only: the gain leaves the
// default 1 one smoothing step at a time.
TEST_F(ProcessorPassThrough, AStateRestoredWhileActiveGlidesInFromTheDefaults) {
  ASSERT_EQ(p.restore(blobOf({1000, 0, 0})), Steinberg_kResultOk);
  const std::vector<float> output = onesBlock();
  EXPECT_GT(output.front(), 0.99f);
  EXPECT_LT(output.front(), 1.0f);
  for (std::size_t i = 1; i < output.size(); ++i) ASSERT_LT(output[i], output[i - 1]) << "sample " << i;
  ASSERT_EQ(p.setActive(true), Steinberg_kResultOk);
  EXPECT_EQ(bitsOf(onesBlock()), bitsOf(std::vector<float>(ones.size(), 0.0f))) << "at rest after an activation";
}

}  // namespace
