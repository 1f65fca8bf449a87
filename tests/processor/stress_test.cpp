// Two processors, each processed on its own audio thread with parameter
// changes in every block, while one state thread saves and restores both a
// fixed number of times. Bounded by that count, not by time, so a slow machine
// or ThreadSanitizer's slowdown makes it longer, never weaker. Every value a
// save reports must be one that was sent, by the host's changes or by a
// restore, bit for bit: a torn or stale copy shows as a value nobody sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <thread>
#include <vector>

#include "harness/parameter_changes.h"
#include "processor_host.h"
#include "reference_effect.h"

namespace {

constexpr int stateRounds = 20000;

// Normalized values whose plain values float32 holds exactly: cutoff 0 and 1
// give 20 and 20000, a coefficient 0.25 and 0.75 gives -0.5 and 0.5.
constexpr Values audioLow{20, -0.5f, -0.5f};
constexpr Values audioHigh{20000, 0.5f, 0.5f};
constexpr Values restoredA{1234.5f, -0.25f, 0.75f};
constexpr Values restoredB{440, 1, -1};
constexpr Values defaults{1000, 1, 0};

bool wasSent(const Values& got, int j) {
  for (const Values& v : {audioLow, audioHigh, restoredA, restoredB, defaults})
    if (std::bit_cast<std::uint32_t>(got[j]) == std::bit_cast<std::uint32_t>(v[j])) return true;
  return false;
}

// Processes until told to stop; the changes flip between the two audio sets.
void audioLoop(Processor& p, const std::atomic<bool>& stop, std::atomic<long>& blocks, bool& finite) {
  ScriptedChanges low, high;
  for (ScriptedChanges* c : {&low, &high}) {
    const bool up = c == &high;
    c->add(cutoffId, {{0, up ? 1.0 : 0.0}});
    c->add(inputCoefficientId, {{0, up ? 0.75 : 0.25}, {13, up ? 0.25 : 0.75}});
    c->add(lowpassCoefficientId, {{7, up ? 0.75 : 0.25}});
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
  for (Processor& p : processors) p.start(96000);
  std::atomic<bool> stop{false};
  std::atomic<long> blocks[2]{0, 0};
  bool finite[2]{true, true};
  std::thread audio0(audioLoop, std::ref(processors[0]), std::cref(stop), std::ref(blocks[0]), std::ref(finite[0]));
  std::thread audio1(audioLoop, std::ref(processors[1]), std::cref(stop), std::ref(blocks[1]), std::ref(finite[1]));
  while (blocks[0].load() == 0 || blocks[1].load() == 0) std::this_thread::yield();

  int unsent = 0, refused = 0;
  for (int round = 0; round < stateRounds; ++round) {
    for (Processor& p : processors) {
      if (p.restore(blobOf(round % 2 == 0 ? restoredA : restoredB)) != Steinberg_kResultOk) ++refused;
      const Values saved = p.state();
      for (int j = 0; j < 3; ++j) unsent += wasSent(saved, j) ? 0 : 1;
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
