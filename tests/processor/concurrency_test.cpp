// One thread processes blocks with parameter changes while another saves and
// restores the state, as hosts do. Run under ThreadSanitizer in CI: the lock
// byte is the only field both threads touch outside a critical section.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "host/parameter_changes.h"
#include "host/signal.h"
#include "processor_support.h"
using namespace quorvel;

using namespace vst3host;

namespace {

enum Phase : int { churn, quietAsked, quiet, done };

bool inRange(const Values& v) {
  return v[0] >= 20 && v[0] <= 20000 && v[1] >= -1 && v[1] <= 1 && v[2] >= -1 && v[2] <= 1;
}

TEST(ProcessorConcurrency, StateCallsWhileProcessingEndAtTheLastStateSet) {
  Processor p;
  ASSERT_EQ(p.start(testedSetup(48000)), Steinberg_kResultOk);
  std::atomic<int> phase{churn};
  std::atomic<long> blocks{0};
  bool outputFinite = true;

  std::thread audio([&] {
    ScriptedChanges changes;
    changes.add(cutoffId, {{0, 0.1}, {17, 0.9}});
    changes.add(inputCoefficientId, {{0, 0.3}, {40, 0.6}});
    changes.add(lowpassCoefficientId, {{5, 0.8}});
    MonoBlock withChanges(noise(64, 1), changes.changes());
    MonoBlock without(noise(64, 2));
    for (int now = phase.load(); now != done; now = phase.load()) {
      if (now == quietAsked) phase.store(quiet);
      MonoBlock& block = now == churn ? withChanges : without;
      p.process(block);
      for (float x : block.output) outputFinite = outputFinite && std::isfinite(x);
      blocks.fetch_add(1, std::memory_order_relaxed);
    }
  });

  const Values last{1234.5f, -0.25f, 0.75f};
  int badStates = 0;
  while (blocks.load() < 10) std::this_thread::yield();
  for (int i = 0; i < 2000 || blocks.load() < 2000; ++i) {
    const float t = static_cast<float>(i % 100) / 100;
    ASSERT_EQ(p.restore(blobOf({20 + t * 19980, 2 * t - 1, 1 - 2 * t})), Steinberg_kResultOk);
    if (!inRange(stateOf(p))) ++badStates;
  }
  // From here on the audio side sends no changes, so the last state set is the
  // one that must come back, while blocks keep running.
  phase.store(quietAsked);
  while (phase.load() != quiet) std::this_thread::yield();
  ASSERT_EQ(p.restore(blobOf(last)), Steinberg_kResultOk);
  const long blocksAtRestore = blocks.load();
  for (int i = 0; i < 200 || blocks.load() < blocksAtRestore + 10; ++i)
    EXPECT_EQ(valueBits(stateOf(p)), valueBits(last)) << "while blocks run, at check " << i;
  phase.store(done);
  audio.join();

  EXPECT_EQ(badStates, 0);
  EXPECT_TRUE(outputFinite);
  MonoBlock after(noise(16));
  p.process(after);
  EXPECT_EQ(valueBits(stateOf(p)), valueBits(last));
}

// An autosave thread beside a user's save: two getState calls overlap on one
// processor, and each stream gets exactly its own blob.
TEST(ProcessorConcurrency, OverlappingSavesEachWriteTheirOwnStream) {
  Processor p;
  ASSERT_EQ(p.start(testedSetup(48000)), Steinberg_kResultOk);
  const Values saved = {632.0f, -0.25f, 0.75f};
  ASSERT_EQ(p.restore(blobOf(saved)), Steinberg_kResultOk);
  constexpr int saves = 5000;
  std::atomic<int> wrongBlobs{0};
  std::atomic<int> refusals{0};
  const auto saver = [&] {
    for (int i = 0; i < saves; ++i) {
      MemoryStream stream;
      if (p.processor->lpVtbl->getState(p.processor, stream.stream()) != Steinberg_kResultOk) ++refusals;
      if (stream.bytes != blobOf(saved)) ++wrongBlobs;
    }
  };
  std::thread autosave(saver);
  saver();
  autosave.join();
  EXPECT_EQ(refusals.load(), 0);
  EXPECT_EQ(wrongBlobs.load(), 0);
}

}  // namespace
