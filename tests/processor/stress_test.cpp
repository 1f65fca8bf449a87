// Two processors, each processed on its own audio thread with parameter
// changes in every block, while one state thread saves and restores both a
// fixed number of times. Bounded by that count, not by time, so a slow machine
// or ThreadSanitizer's slowdown makes it longer, never weaker. Each instance
// gets its own values, by the host's changes and by restores, none shared with
// the other or with the defaults; every field a save reports must be,
// bit for bit, one sent to that same instance (or its default). So a torn
// field, or one leaked from the other instance, fails; a save whose fields are
// each valid but from different moments does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "host/parameter_changes.h"
#include "host/signal.h"
#include "processor_support.h"
using namespace quorvel;

using namespace vst3host;

namespace {

constexpr int stateRounds = 20000;

// What one instance is sent: its two sets of host changes (normalized, and the
// plain values they give) and its two restores.
struct InstanceValues {
  std::array<double, parameterCount> lowNormalized, highNormalized;  // cutoff, input, lowpass coefficient
  Values audioLow, audioHigh, restoredA, restoredB;
};

// Plain values float32 holds exactly. The cutoff runs from 20 to 20000 as
// 20 * 1000^n, so 0, 1/3, 2/3 and 1 give 20, 200, 2000 and 20000 (the thirds
// within rounding far below a float's step); a coefficient is 2n - 1. No field
// value is shared between the instances or with the defaults, so a value from
// the other instance counts as unsent.
const InstanceValues instanceValues[2] = {
    {{0, 0.25, 0.25}, {1, 0.75, 0.75}, {20, -0.5f, -0.5f}, {20000, 0.5f, 0.5f}, {1234.5f, -0.25f, 0.75f}, {440, -1, 1}},
    {{1.0 / 3, 0.125, 0.1875},
     {2.0 / 3, 0.875, 0.8125},
     {200, -0.75f, -0.625f},
     {2000, 0.75f, 0.625f},
     {880, -0.125f, 0.375f},
     {5000, 0.875f, -0.875f}},
};
constexpr Values defaults{1000, 1, 0};

bool wasSent(const InstanceValues& sent, const Values& got, int j) {
  for (const Values& v : {sent.audioLow, sent.audioHigh, sent.restoredA, sent.restoredB, defaults})
    if (std::bit_cast<std::uint32_t>(got[j]) == std::bit_cast<std::uint32_t>(v[j])) return true;
  return false;
}

// The plain values a block's changes to the given normalized values leave in a
// save, so that the sets above are checked to be what the instance is sent.
Values savedAfter(Processor& p, const std::array<double, parameterCount>& n) {
  ScriptedChanges c;
  c.add(cutoffId, {{0, n[0]}});
  c.add(inputCoefficientId, {{0, n[1]}});
  c.add(lowpassCoefficientId, {{0, n[2]}});
  MonoBlock block(noise(32, 5), c.changes());
  EXPECT_EQ(p.process(block), Steinberg_kResultOk);
  return stateOf(p);
}

// Processes until told to stop; the changes flip between the instance's two
// audio sets, the input coefficient taking both of a set's values in a block.
void audioLoop(Processor& p, const InstanceValues& sent, const std::atomic<bool>& stop, std::atomic<long>& blocks,
               bool& finite) {
  ScriptedChanges low, high;
  for (ScriptedChanges* c : {&low, &high}) {
    const bool up = c == &high;
    const std::array<double, parameterCount>& n = up ? sent.highNormalized : sent.lowNormalized;
    const std::array<double, parameterCount>& other = up ? sent.lowNormalized : sent.highNormalized;
    c->add(cutoffId, {{0, n[0]}});
    c->add(inputCoefficientId, {{0, n[1]}, {13, other[1]}});
    c->add(lowpassCoefficientId, {{7, n[2]}});
  }
  MonoBlock lowBlock(noise(32, 3), low.changes());
  MonoBlock highBlock(noise(32, 4), high.changes());
  for (long n = 0; !stop.load(); ++n) {
    MonoBlock& block = n % 2 == 0 ? lowBlock : highBlock;
    p.process(block);
    finite = finite && std::all_of(block.output.begin(), block.output.end(), [](float x) { return std::isfinite(x); });
    blocks.fetch_add(1);
  }
}

TEST(ProcessorStress, SavesDuringProcessingReportOnlyValuesThatWereSent) {
  Processor processors[2];
  for (Processor& p : processors) p.start(testedSetup(96000));
  for (int i = 0; i < 2; ++i) {
    const InstanceValues& sent = instanceValues[i];
    ASSERT_EQ(valueBits(savedAfter(processors[i], sent.lowNormalized)), valueBits(sent.audioLow)) << i;
    ASSERT_EQ(valueBits(savedAfter(processors[i], sent.highNormalized)), valueBits(sent.audioHigh)) << i;
  }
  std::atomic<bool> stop{false};
  std::atomic<long> blocks[2]{0, 0};
  bool finite[2]{true, true};
  std::thread audio0(audioLoop, std::ref(processors[0]), std::cref(instanceValues[0]), std::cref(stop),
                     std::ref(blocks[0]), std::ref(finite[0]));
  std::thread audio1(audioLoop, std::ref(processors[1]), std::cref(instanceValues[1]), std::cref(stop),
                     std::ref(blocks[1]), std::ref(finite[1]));
  while (blocks[0].load() == 0 || blocks[1].load() == 0) std::this_thread::yield();

  int unsent = 0, refused = 0;
  for (int round = 0; round < stateRounds; ++round) {
    for (int i = 0; i < 2; ++i) {
      const InstanceValues& sent = instanceValues[i];
      if (processors[i].restore(blobOf(round % 2 == 0 ? sent.restoredA : sent.restoredB)) != Steinberg_kResultOk)
        ++refused;
      const Values saved = stateOf(processors[i]);
      for (int j = 0; j < parameterCount; ++j) unsent += wasSent(sent, saved, j) ? 0 : 1;
    }
  }
  const long blocksDuringRounds = blocks[0].load() + blocks[1].load();
  stop.store(true);
  audio0.join();
  audio1.join();

  EXPECT_EQ(refused, 0);
  EXPECT_EQ(unsent, 0);
  EXPECT_TRUE(finite[0] && finite[1]);
  EXPECT_GT(blocksDuringRounds, 2) << "the audio threads ran alongside the state calls";
}

}  // namespace
