// Parameter changes inside blocks: which point of a queue reaches the effect
// and when, how normalized values are mapped and limited, and the queues a
// careless host may send. The effect's output and the saved state show it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/parameter_changes.h"
#include "host/signal.h"
#include "processor_support.h"
#include "reference_effect.h"
using namespace quorvel;

using namespace vst3host;

namespace {

using Points = std::vector<std::pair<std::int32_t, double>>;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Lowpass settings, so that every parameter shows in the output.
class ProcessorParams : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(p.start(testedSetup(48000)), Steinberg_kResultOk);
    ASSERT_EQ(p.settleAt(blobOf({1000, 0.25f, 0.5f})), Steinberg_kResultOk);
  }
  // Runs one block of noise with the changes and compares the output with the
  // reference, to which the test has applied what should have reached it.
  void expectBlock(ScriptedChanges* changes, const char* what) {
    const std::vector<float> input = noise(32, seed++);
    MonoBlock block(input, changes != nullptr ? changes->changes() : nullptr);
    ASSERT_EQ(p.process(block), Steinberg_kResultOk);
    EXPECT_EQ(bitsOf(block.output), bitsOf(reference.process(input))) << what;
  }

  Processor p;
  ReferenceEffect reference{48000, 1000, 0.25f, 0.5f};
  std::uint32_t seed = 1;
};

TEST_F(ProcessorParams, TheFirstPointAtZeroBeforeTheLastAfterNoneBetween) {
  ScriptedChanges changes;
  changes.add(inputCoefficientId, {{0, 0.2}, {10, 0.4}, {20, 0.6}});
  reference.setOne(1, -0.6f);
  expectBlock(&changes, "0.2 before the block");
  reference.setOne(1, static_cast<float>(-1 + 0.6 * 2));
  expectBlock(nullptr, "0.6 after it, 0.4 never");
  EXPECT_EQ(valueBits(stateOf(p)), valueBits({1000, static_cast<float>(-1 + 0.6 * 2), 0.5f}));
}

TEST_F(ProcessorParams, OnePointIsTakenInOnePassOnly) {
  struct Case {
    const char* name;
    Points points;
    bool before;
  };
  const Case cases[] = {
      {"at offset 0: before", {{0, 0.9}}, true},
      {"at offset 5: after", {{5, 0.9}}, false},
      {"two at offset 0: the first", {{0, 0.9}, {0, 0.1}}, true},
  };
  const float value = static_cast<float>(-1 + 0.9 * 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedChanges changes;
    changes.add(lowpassCoefficientId, c.points);
    if (c.before) reference.setOne(2, value);
    expectBlock(&changes, "the block itself");
    reference.setOne(2, value);
    expectBlock(nullptr, "the block after");
    EXPECT_EQ(valueBits(stateOf(p)), valueBits({1000, 0.25f, value}));
    ASSERT_EQ(p.settleAt(blobOf({1000, 0.25f, 0.5f})), Steinberg_kResultOk);
    reference = ReferenceEffect(48000, 1000, 0.25f, 0.5f);
  }
}

// Where in the block's list the queue with a later point stands must not
// matter: after queues that are done before the block, among many queues
// (past the 63rd too), or behind a queue whose only point is at offset 0.
TEST_F(ProcessorParams, EveryQueueWithALaterPointIsTakenAfterTheBlock) {
  struct Case {
    const char* name;
    int unknownBefore;  // queues of an unknown parameter ahead of the two below
    Points lowpass;     // the lowpass coefficient's queue, ahead of the input coefficient's
    Points input;
  };
  const Case cases[] = {
      {"done before, then a later point", 0, {{0, 0.9}}, {{5, 0.1}}},
      {"a later point, then done before", 0, {{5, 0.9}}, {{0, 0.1}}},
      {"two later points", 0, {{0, 0.2}, {9, 0.9}}, {{31, 0.1}}},
      {"from queue 62 on", 62, {{0, 0.9}}, {{5, 0.1}}},
      {"from queue 63 on", 63, {{0, 0.9}}, {{5, 0.1}}},
      {"from queue 70 on", 70, {{5, 0.9}}, {{0, 0.1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedChanges changes;
    for (int i = 0; i < c.unknownBefore; ++i) changes.add(0x12345678, {{0, 1.0}});
    changes.add(lowpassCoefficientId, c.lowpass);
    changes.add(inputCoefficientId, c.input);
    const auto plain = [](const Points& points, std::size_t i) {
      return static_cast<float>(-1 + points[i].second * 2);
    };
    if (c.lowpass.front().first == 0) reference.setOne(2, plain(c.lowpass, 0));
    if (c.input.front().first == 0) reference.setOne(1, plain(c.input, 0));
    expectBlock(&changes, "the block itself");
    reference.setOne(2, plain(c.lowpass, c.lowpass.size() - 1));
    reference.setOne(1, plain(c.input, c.input.size() - 1));
    expectBlock(nullptr, "the block after");
    EXPECT_EQ(valueBits(stateOf(p)),
              valueBits({1000, plain(c.input, c.input.size() - 1), plain(c.lowpass, c.lowpass.size() - 1)}));
    ASSERT_EQ(p.settleAt(blobOf({1000, 0.25f, 0.5f})), Steinberg_kResultOk);
    reference = ReferenceEffect(48000, 1000, 0.25f, 0.5f);
  }
}

// A NaN would make every later output sample NaN: such a point is ignored as
// if it could not be read, in either pass, and nothing else of the queue is
// taken in its place.
TEST_F(ProcessorParams, ANaNPointIsIgnored) {
  for (const Points& points : {Points{{0, nan}}, Points{{3, nan}}, Points{{0, nan}, {3, nan}}}) {
    ScriptedChanges changes;
    changes.add(cutoffId, points);
    changes.add(inputCoefficientId, points);
    changes.add(lowpassCoefficientId, points);
    expectBlock(&changes, "nothing reaches the effect");
    expectBlock(nullptr, "nor afterwards");
    EXPECT_EQ(valueBits(stateOf(p)), valueBits({1000, 0.25f, 0.5f}));
  }
  ScriptedChanges changes;
  changes.add(inputCoefficientId, {{0, nan}, {3, 1.0}});
  expectBlock(&changes, "the NaN first point");
  reference.setOne(1, 1.0f);
  expectBlock(nullptr, "the valid last point after the block");
}

TEST_F(ProcessorParams, QueuesThatGiveNothingAreSkipped) {
  ScriptedChanges changes;
  changes.addEmptySlot();
  changes.add(cutoffId, {});
  changes.add(inputCoefficientId, {{0, 1.0}}).failGetPoint = true;
  changes.add(0x12345678, {{0, 1.0}});
  changes.add(lowpassCoefficientId, {{0, 0.0}});  // still taken after the others
  reference.setOne(2, -1.0f);
  expectBlock(&changes, "only the last queue");
  EXPECT_EQ(valueBits(stateOf(p)), valueBits({1000, 0.25f, -1}));
}

TEST_F(ProcessorParams, ACountOfZeroTakesNothing) {
  ScriptedChanges changes;
  changes.add(lowpassCoefficientId, {{0, 0.0}});
  changes.countOverride = 0;
  expectBlock(&changes, "no queue read");
  EXPECT_EQ(valueBits(stateOf(p)), valueBits({1000, 0.25f, 0.5f}));
}

// Normalized values are mapped, then limited to the plain range.
TEST_F(ProcessorParams, MappingAndLimits) {
  struct Case {
    Steinberg_Vst_ParamID id;
    double normalized;
    int position;
    float plain;
  };
  const Case cases[] = {
      {cutoffId, 0.5, 0, static_cast<float>(20 * std::exp(0.5 * 6.907755278982137))},
      {cutoffId, 1.0, 0, 20000},
      {cutoffId, 1.5, 0, 20000},
      {cutoffId, 0.0, 0, 20},
      {cutoffId, -inf, 0, 20},
      {cutoffId, inf, 0, 20000},
      {inputCoefficientId, 0.5, 1, 0},
      {inputCoefficientId, -0.5, 1, -1},
      {lowpassCoefficientId, 2.0, 2, 1},
      {lowpassCoefficientId, 0.625, 2, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.id << std::dec << " at " << c.normalized);
    ScriptedChanges changes;
    changes.add(c.id, {{0, c.normalized}});
    reference.setOne(c.position, c.plain);
    expectBlock(&changes, "mapped before the block");
    Values expected = stateOf(p);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(expected[c.position]), std::bit_cast<std::uint32_t>(c.plain));
  }
}

// A restored state reaches the effect before the next block even when the
// host sends no changes at all.
TEST_F(ProcessorParams, ARestoredStateComesBeforeTheNextBlock) {
  ASSERT_EQ(p.restore(blobOf({3000, -1, 0.75f})), Steinberg_kResultOk);
  reference.set(3000, -1, 0.75f);
  expectBlock(nullptr, "no parameter changes");
}

TEST_F(ProcessorParams, ChangesInASilentActivationStillCount) {
  p.activateBus(Steinberg_Vst_BusDirections_kOutput, 0);
  p.setActive(true);
  ScriptedChanges changes;
  changes.add(cutoffId, {{0, 0.0}});
  changes.add(inputCoefficientId, {{7, 1.0}});
  MonoBlock block(noise(16), changes.changes());
  p.process(block);
  EXPECT_EQ(bitsOf(block.output), bitsOf(std::vector<float>(16, 0.0f)));
  EXPECT_EQ(valueBits(stateOf(p)), valueBits({20, 1, 0.5f}));
}

}  // namespace
