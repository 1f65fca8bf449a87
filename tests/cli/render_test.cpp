// Renders through the built tool and bundle, checked bit for bit against the
// effect's own functions.
#include <array>
#include <bit>
#include <cstring>
#include <fstream>

#include "contract/quorvel_contract.h"
#include "host/signal.h"
#include "processor/reference_effect.h"
#include "tool_run.h"

using namespace vst3host;

namespace {

constexpr int rate = 48000;

std::vector<float> step(std::size_t n) { return std::vector<float>(n, 0.5f); }

class HostRender : public ToolTest {
 protected:
  // The three plain values the processor holds, read from its saved state.
  quorvel::StateValues stateValues(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    quorvel::StateValues values{};
    in.read(reinterpret_cast<char*>(values.data()), quorvel::stateBlobSize);
    EXPECT_EQ(in.gcount(), static_cast<std::streamsize>(quorvel::stateBlobSize));
    return values;
  }
  // The values a render with these settings puts in force, as the processor stores them.
  quorvel::StateValues valuesOf(const std::vector<std::string>& settings) {
    writeMono("probe.wav", {0.0f});
    std::vector<std::string> args = {"render", "probe.wav", "probe-out.wav", "--save-state", "probe.state"};
    for (const std::string& s : settings) args.insert(args.end(), {"--set", s});
    EXPECT_TRUE(runOk(args));  // a helper that returns a value cannot assert; callers check HasFailure
    return stateValues("probe.state");
  }
};

TEST_F(HostRender, DefaultsPassTheInputThroughBitForBit) {
  const std::vector<float> input = noise(20000);
  writeMono("in.wav", input);
  const ToolRun r = run({"render", "in.wav", "out.wav"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(bitsOf(readMono("out.wav")), bitsOf(input));
  EXPECT_NE(r.out.find("in:  0.42 s, 1 channel at 48000 Hz"), std::string::npos) << r.out;
}

// The settings are in force from the first sample: the step response is the
// effect's from a reset at those values, with nothing gliding in.
TEST_F(HostRender, LowpassStepResponseAt1kHzMatchesTheEffect) {
  writeMono("step.wav", step(4800));
  ASSERT_TRUE(runOk({"render", "step.wav", "out.wav", "--set", "Cutoff=1000", "--set", "input coefficient=0", "--set",
                     "0x6c1b04=1", "--save-state", "out.state"}));
  const quorvel::StateValues values = stateValues("out.state");
  EXPECT_EQ(values, (quorvel::StateValues{1000.0f, 0.0f, 1.0f}));
  ReferenceEffect reference(rate, values[0], values[1], values[2]);
  EXPECT_EQ(bitsOf(readMono("out.wav")), bitsOf(reference.process(step(4800))));
}

TEST_F(HostRender, FixedSettingsGiveTheSameOutputForEveryBlockSize) {
  writeMono("in.wav", noise(5000));
  const std::vector<std::string> settings = {"--set", "Cutoff=632", "--set", "Lowpass coefficient=0.75"};
  auto renderWith = [&](const std::string& block) {
    std::vector<std::string> args = {"render", "in.wav", "out.wav", "--block", block};
    args.insert(args.end(), settings.begin(), settings.end());
    const ::testing::AssertionResult ran = runOk(args);
    EXPECT_TRUE(ran) << "block " << block;
    return ran ? bitsOf(readMono("out.wav")) : std::vector<std::uint32_t>{};
  };
  const auto expected = renderWith("512");
  ASSERT_FALSE(HasFailure());
  for (const char* block : {"1", "32", "333", "1024", "4096"}) EXPECT_EQ(renderWith(block), expected) << block;
}

// A mono effect on a stereo file: each channel through its own instance.
TEST_F(HostRender, EachChannelGoesThroughItsOwnInstance) {
  const std::vector<float> left = noise(3000, 1), right = step(3000);
  writeAudio(path("stereo.wav"), Audio{rate, {left, right}});
  ASSERT_TRUE(
      runOk({"render", "stereo.wav", "out.wav", "--set", "Input coefficient=0", "--set", "Lowpass coefficient=1"}));
  const Audio out = readAudio(path("out.wav"));
  ASSERT_EQ(out.channels.size(), 2u);
  for (int c = 0; c < 2; ++c) {
    ReferenceEffect reference(rate, 1000.0f, 0.0f, 1.0f);
    EXPECT_EQ(bitsOf(out.channels[c]), bitsOf(reference.process(c == 0 ? left : right))) << "channel " << c;
  }
}

// A point inside a block reaches the effect after that block; one at a block's
// first sample before it. With 512-sample blocks at 48 kHz, 0.5 s is sample
// 24000, offset 448 of block 46, so the new cutoff acts from block 47 on.
struct AutomationCase {
  const char* time;
  std::size_t firstSampleChanged;
};
constexpr AutomationCase automationCases[] = {
    {"0.5", 47 * 512},
    {"0.501333333333", 47 * 512},  // sample 24064, offset 0 of block 47
    {"0.49", 46 * 512},            // sample 23520, offset 480 of block 45
};

TEST_F(HostRender, AutomationPointsLandWhereTheIntakeRulesPutThem) {
  const std::vector<float> input = noise(rate);
  writeMono("in.wav", input);
  const float changed = valuesOf({"Cutoff=200"})[0];
  ASSERT_FALSE(HasFailure());
  for (const AutomationCase& c : automationCases) {
    writeText("cutoff.txt", std::string("# seconds Hz\n0 1000\n") + c.time + " 200\n");
    ASSERT_TRUE(runOk({"render", "in.wav", "out.wav", "--automate", "Cutoff=cutoff.txt", "--set", "Input coefficient=0",
                       "--set", "Lowpass coefficient=1", "--block", "512"}));
    ReferenceEffect reference(rate, 1000.0f, 0.0f, 1.0f);
    std::vector<float> expected = reference.process({input.begin(), input.begin() + c.firstSampleChanged});
    reference.setOne(0, changed);
    const std::vector<float> rest = reference.process({input.begin() + c.firstSampleChanged, input.end()});
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(bitsOf(readMono("out.wav")), bitsOf(expected)) << c.time;
  }
}

// A saved state loaded again gives the same blob and, in force from the first
// sample, the same output.
TEST_F(HostRender, SavedStateLoadsBackToTheSameRender) {
  writeMono("in.wav", noise(4000));
  ASSERT_TRUE(runOk({"render", "in.wav", "first.wav", "--set", "Cutoff=2500.5", "--set", "Input coefficient=-0.25",
                     "--set", "Lowpass coefficient=0.5", "--save-state", "first.state"}));
  ASSERT_TRUE(runOk({"render", "in.wav", "second.wav", "--state", "first.state", "--save-state", "second.state"}));
  EXPECT_EQ(stateValues("second.state"), stateValues("first.state"));
  EXPECT_EQ(bitsOf(readMono("second.wav")), bitsOf(readMono("first.wav")));
  EXPECT_NE(bitsOf(readMono("second.wav")), bitsOf(readMono("in.wav")));
}

// A progress bar for renders of more than five seconds, and only where
// stderr is a terminal.
TEST_F(HostRender, LongRendersShowProgressOnATerminalOnly) {
  writeMono("long.wav", std::vector<float>(6 * rate, 0.0f));
  writeMono("short.wav", std::vector<float>(4 * rate, 0.0f));
  const ToolRun shown = runOnTerminal({"render", "long.wav", "out.wav"});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_NE(shown.err.find("] 100%"), std::string::npos) << shown.err;
  EXPECT_EQ(runOnTerminal({"render", "short.wav", "out.wav"}).err, "");
  EXPECT_EQ(run({"render", "long.wav", "out.wav"}).err, "");
}

}  // namespace
