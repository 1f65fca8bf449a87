// The processor state: the state blob written and read through host
// streams, the refusals that leave everything as it was, and the limits.
#include <gtest/gtest.h>

#include <limits>

#include "host/signal.h"
#include "processor_support.h"
#include "reference_effect.h"
using namespace quorvel;

using namespace vst3host;

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Each test starts from a processor that already holds `kept`. Its values differ from the defaults
// (1000, 1, 0) in every field, so a refusal that fell back to the defaults would show, as would
// one that took only part of a blob.
class ProcessorState : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(p.initialize(), Steinberg_kResultOk);
    ASSERT_EQ(p.restore(blobOf(kept)), Steinberg_kResultOk);
  }
  // Takes the stream itself rather than bytes, so that a test can set its position or make its
  // calls fail before setState sees it.
  Steinberg_tresult restoreFrom(MemoryStream& stream) {
    return p.processor->lpVtbl->setState(p.processor, stream.stream());
  }
  const Values kept{440, -0.5f, 0.5f};
  Processor p;
};

TEST(ProcessorStateBytes, RightAfterInitialize) {
  Processor p;
  ASSERT_EQ(p.initialize(), Steinberg_kResultOk);
  MemoryStream stream;
  ASSERT_EQ(p.processor->lpVtbl->getState(p.processor, stream.stream()), Steinberg_kResultOk);
  // Three little-endian 32-bit floats: 0x447A0000 is 1000, 0x3F800000 is 1, and the last is 0.
  // They stand in the order cutoff, input coefficient, lowpass coefficient.
  EXPECT_EQ(stream.bytes,
            (std::vector<std::uint8_t>{0x00, 0x00, 0x7A, 0x44, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(stream.writeCalls, 1);
}

TEST_F(ProcessorState, RoundTripsWithTheValuesLimited) {
  struct Case {
    Values in, out;
  };
  // The cutoff is limited to 20 to 20000 and both coefficients to -1 to 1. Infinities are limited
  // like any other large value, while NaN, which has no nearest limit, is refused in
  // RefusalsTakeNothing. The rows at the limits and the last row must come back unchanged.
  const Case cases[] = {
      {{5, 0, 0}, {20, 0, 0}},
      {{1e9f, 0, 0}, {20000, 0, 0}},
      {{inf, inf, -inf}, {20000, 1, -1}},
      {{-inf, 0, 0}, {20, 0, 0}},
      {{1000, 2, -3}, {1000, 1, -1}},
      {{20, -1, 1}, {20, -1, 1}},
      {{20000, 1, -1}, {20000, 1, -1}},
      {{632.456f, 0.1f, -0.7f}, {632.456f, 0.1f, -0.7f}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(p.restore(blobOf(c.in)), Steinberg_kResultOk);
    EXPECT_EQ(valueBits(stateOf(p)), valueBits(c.out)) << "at once, without a block between";
  }
}

TEST_F(ProcessorState, AStreamStandingAtItsEndIsReadFromItsStart) {
  MemoryStream stream(blobOf({300, 0.5f, 0.5f}));
  // From here a read would find no bytes left, so the restore succeeds only if setState first goes
  // back to the start.
  stream.position = stateBlobSize;
  ASSERT_EQ(restoreFrom(stream), Steinberg_kResultOk);
  EXPECT_EQ(valueBits(stateOf(p)), valueBits({300, 0.5f, 0.5f}));
}

TEST_F(ProcessorState, RefusalsTakeNothing) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    void (*knob)(MemoryStream&);
  };
  auto none = [](MemoryStream&) {};
  // 11 and 13 bytes lie on either side of the 12 a blob has, so both too few and too many are
  // refused. The last three rows carry a valid blob whose cutoff, 1000, is not the 440 of `kept`,
  // so that values taken despite the failing stream would be seen.
  const Case cases[] = {
      {"empty", {}, none},
      {"11 bytes", std::vector<std::uint8_t>(11, 0), none},
      {"13 bytes", std::vector<std::uint8_t>(13, 0), none},
      {"NaN cutoff", blobOf({nan, 0, 0}), none},
      {"NaN input coefficient", blobOf({1000, nan, 0}), none},
      {"NaN lowpass coefficient", blobOf({1000, 0, -nan}), none},
      {"seek fails", blobOf({1000, 0, 0}), [](MemoryStream& s) { s.failSeek = true; }},
      {"tell fails", blobOf({1000, 0, 0}), [](MemoryStream& s) { s.failTell = true; }},
      {"short read", blobOf({1000, 0, 0}), [](MemoryStream& s) { s.readLimit = 8; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryStream stream(c.bytes);
    c.knob(stream);
    EXPECT_EQ(restoreFrom(stream), Steinberg_kResultFalse);
    // Checked after every row, because the rows share one processor.
    EXPECT_EQ(valueBits(stateOf(p)), valueBits(kept));
  }
  EXPECT_EQ(p.processor->lpVtbl->setState(p.processor, nullptr), Steinberg_kResultFalse);
  EXPECT_EQ(p.processor->lpVtbl->getState(p.processor, nullptr), Steinberg_kResultFalse);
  EXPECT_EQ(valueBits(stateOf(p)), valueBits(kept));
}

TEST_F(ProcessorState, AShortWriteIsNotRetried) {
  MemoryStream stream;
  stream.writeCapacity = 8;
  EXPECT_EQ(p.processor->lpVtbl->getState(p.processor, stream.stream()), Steinberg_kResultFalse);
  EXPECT_EQ(stream.writeCalls, 1);
  const std::vector<std::uint8_t> blob = blobOf(kept);
  // The 8 bytes that fitted are the cutoff and the input coefficient; the remaining 4 are not
  // offered again.
  EXPECT_EQ(stream.bytes, std::vector<std::uint8_t>(blob.begin(), blob.begin() + 8));
}

// The restored values reach the audio side at the next block and stay what
// getState reports afterwards.
TEST(ProcessorStateAndAudio, TheRestoredValuesReachTheEffect) {
  Processor p;
  ASSERT_EQ(p.start(testedSetup(48000)), Steinberg_kResultOk);
  // Starts at the defaults, as the processor does.
  ReferenceEffect reference(48000, 1000, 1, 0);
  MonoBlock first(noise(16, 1));
  p.process(first);
  EXPECT_EQ(bitsOf(first.output), bitsOf(reference.process(first.input)));

  ASSERT_EQ(p.restore(blobOf({5, 0, 2})), Steinberg_kResultOk);
  // The limited form of the restored {5, 0, 2}. The same reference carries on instead of a new
  // one, so whatever it keeps from the first block goes into the second, and the processor has to
  // match that too.
  reference.set(20, 0, 1);
  MonoBlock second(noise(16, 2));
  p.process(second);
  EXPECT_EQ(bitsOf(second.output), bitsOf(reference.process(second.input)));
  EXPECT_EQ(valueBits(stateOf(p)), valueBits({20, 0, 1}));
}

}  // namespace
