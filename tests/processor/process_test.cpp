// Blocks through IAudioProcessor::process: the effect's output bit for bit,
// silence, the odd buffers careless hosts bring, and the floating-point modes.
#include <gtest/gtest.h>

#include <limits>

#include "abi/fpu_modes.h"
#include "host/parameter_changes.h"
#include "host/signal.h"
#include "processor_support.h"
#include "reference_effect.h"
using namespace quorvel;

using namespace vst3host;

namespace {

// The two outcomes an output buffer is checked against: 16 zero samples where the call wrote
// silence, or the filler a fresh MonoBlock output holds where the call wrote nothing.
const std::vector<float> silence16(16, 0.0f);
const std::vector<float> untouched16(16, MonoBlock::untouched);

// One parameter set of the suite. values are plain, in blob order: cutoff, input coefficient,
// lowpass coefficient. The name ends up in the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct Setting {
  const char* name;
  float sampleRate;
  Values values;
};

class ProcessorOutput : public ::testing::TestWithParam<Setting> {};

// Several blocks of different sizes, the filter's state carried across them.
TEST_P(ProcessorOutput, MatchesTheEffectBlockByBlock) {
  const Setting& s = GetParam();
  Processor p;
  ASSERT_EQ(p.start(testedSetup(s.sampleRate)), Steinberg_kResultOk);
  ASSERT_EQ(p.settleAt(blobOf(s.values)), Steinberg_kResultOk);
  // Built from the same three values that were just settled into the processor, so both start at
  // rest from equal state and can be compared bit for bit.
  ReferenceEffect reference(s.sampleRate, s.values[0], s.values[1], s.values[2]);
  std::uint32_t seed = 1;
  // The sizes add up to 353 samples, with an empty block fourth. The seed moves on with each
  // block, so no two carry the same noise, and state lost or advanced at a block boundary shows up
  // in the blocks after it.
  for (std::size_t size : {1u, 31u, 64u, 0u, 257u}) {
    const std::vector<float> input = noise(size, seed++);
    MonoBlock block(input);
    ASSERT_EQ(p.process(block), Steinberg_kResultOk);
    EXPECT_EQ(bitsOf(block.output), bitsOf(reference.process(input))) << size << " samples";
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, ProcessorOutput,
                         ::testing::Values(Setting{"passThrough", 48000, {1000, 1, 0}},
                                           Setting{"lowpass", 48000, {1000, 0, 1}},
                                           Setting{"highpass", 44100, {250, 1, -1}},
                                           Setting{"mix", 96000, {12000, -0.5f, 0.75f}},
                                           Setting{"extremes", 22050, {20000, -1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the processor and a reference effect in lockstep. Both carry filter state, so expectNext
// has to be called exactly once, in order, for each block that should reach the effect, and not at
// all for one that should not.
class ProcessorBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(p.start(testedSetup(48000)), Steinberg_kResultOk);
    // Must be the same values the reference member is built with. Settling, rather than only
    // restoring, keeps the processor from gliding towards them while the reference is already
    // there.
    ASSERT_EQ(p.settleAt(blobOf({1000, 0, 1})), Steinberg_kResultOk);
  }
  // The output the effect gives for a block after the blocks it has seen.
  std::vector<float> expectNext(const std::vector<float>& input) { return reference.process(input); }

  Processor p;
  ReferenceEffect reference{48000, 1000, 0, 1};
};

TEST_F(ProcessorBlocks, TheOutputMayBeTheInputBuffer) {
  const std::vector<float> input = noise(16);
  MonoBlock block(input);
  // Processing in place overwrites block.input with the result, which is why the expectation below
  // is computed from the separate copy in input.
  block.outputChannels[0] = block.inputChannels[0];
  p.process(block);
  EXPECT_EQ(bitsOf(block.input), bitsOf(expectNext(input)));
}

// A block that brings no input or no output channel must not reach the effect
// through a missing or stale pointer: whatever output channel there is gets
// silence, and the effect's state moves on as if the block had not been.
TEST_F(ProcessorBlocks, ABlockWithoutAChannelIsSilentAndLeavesTheEffectAlone) {
  // breakIt damages one thing in an otherwise valid block. hasOutput tells whether a writable
  // output channel is left afterwards, and so whether silence or the untouched filler is expected.
  struct Case {
    const char* name;
    void (*breakIt)(MonoBlock&);
    bool hasOutput;
  };
  const Case cases[] = {
      {"no input bus", [](MonoBlock& b) { b.data.numInputs = 0; }, true},
      {"null input buses", [](MonoBlock& b) { b.data.inputs = nullptr; }, true},
      {"input bus of no channel", [](MonoBlock& b) { b.inputBus.numChannels = 0; }, true},
      {"input bus of -1 channels", [](MonoBlock& b) { b.inputBus.numChannels = -1; }, true},
      {"null input channel array", [](MonoBlock& b) { b.inputBus.channelBuffers32 = nullptr; }, true},
      {"null input channel", [](MonoBlock& b) { b.inputChannels[0] = nullptr; }, true},
      {"no output bus", [](MonoBlock& b) { b.data.numOutputs = 0; }, false},
      {"null output buses", [](MonoBlock& b) { b.data.outputs = nullptr; }, false},
      {"output bus of no channel", [](MonoBlock& b) { b.outputBus.numChannels = 0; }, false},
      {"null output channel array", [](MonoBlock& b) { b.outputBus.channelBuffers32 = nullptr; }, false},
      {"null output channel", [](MonoBlock& b) { b.outputChannels[0] = nullptr; }, false},
  };
  // expectNext is called for the good block only. If a broken block had moved the filter's state,
  // the good block of the next round would no longer match the reference.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A good block first, so that stale pointers would be there to use.
    MonoBlock good(noise(16, 7));
    p.process(good);
    EXPECT_EQ(bitsOf(good.output), bitsOf(expectNext(good.input)));
    // A snapshot taken while good stays alive through the broken call, so a write through a kept
    // pointer would land in a live buffer and show as a difference.
    const std::vector<float> goodOutput = good.output;

    // Seed 8 against the good block's 7: the two inputs differ, so samples taken from the earlier
    // block could not pass for this one's.
    MonoBlock broken(noise(16, 8));
    c.breakIt(broken);
    ASSERT_EQ(p.process(broken), Steinberg_kResultOk);
    EXPECT_EQ(bitsOf(broken.output), bitsOf(c.hasOutput ? silence16 : untouched16));
    EXPECT_EQ(bitsOf(good.output), bitsOf(goodOutput)) << "the last block's buffer is not written";
    EXPECT_EQ(bitsOf(good.input), bitsOf(noise(16, 7)));
  }
  // The last case has no next round to check the state after it, so one more good block does that.
  MonoBlock after(noise(16, 9));
  p.process(after);
  EXPECT_EQ(bitsOf(after.output), bitsOf(expectNext(after.input)));
}

// Only one channel each way is the effect's; more are left alone.
TEST_F(ProcessorBlocks, ChannelsBeyondTheFirstAreIgnored) {
  MonoBlock block(noise(16));
  std::vector<float> secondIn = noise(16, 3), secondOut(16, MonoBlock::untouched);
  float* ins[2] = {block.input.data(), secondIn.data()};
  float* outs[2] = {block.output.data(), secondOut.data()};
  // The bus now points at local arrays of two channels. The first pair is still the block's own
  // buffers, so block.output remains the place to look for the effect's result.
  block.inputBus.numChannels = 2;
  block.inputBus.channelBuffers32 = ins;
  block.outputBus.numChannels = 2;
  block.outputBus.channelBuffers32 = outs;
  p.process(block);
  EXPECT_EQ(bitsOf(block.output), bitsOf(expectNext(block.input)));
  EXPECT_EQ(bitsOf(secondOut), bitsOf(untouched16));
  EXPECT_EQ(bitsOf(secondIn), bitsOf(noise(16, 3)));
}

// The two directions test opposite sides of the rule. Input bus 0 has no channel, so bus 1 must be
// read; output bus 0 has one, so bus 1 must be left as it was, not even silenced.
TEST_F(ProcessorBlocks, TheFirstBusWithAChannelIsTheOneUsed) {
  MonoBlock block(noise(16));
  Steinberg_Vst_AudioBusBuffers ins[2] = {block.inputBus, block.inputBus};
  ins[0].numChannels = 0;
  ins[0].channelBuffers32 = nullptr;
  std::vector<float> otherOut(16, MonoBlock::untouched);
  float* otherOuts[1] = {otherOut.data()};
  Steinberg_Vst_AudioBusBuffers outs[2] = {block.outputBus, block.outputBus};
  outs[1].channelBuffers32 = otherOuts;
  block.data.inputs = ins;
  block.data.numInputs = 2;
  block.data.outputs = outs;
  block.data.numOutputs = 2;
  p.process(block);
  EXPECT_EQ(bitsOf(block.output), bitsOf(expectNext(block.input)));
  EXPECT_EQ(bitsOf(otherOut), bitsOf(untouched16));
}

// An empty block, or a negative count, writes nothing and still takes in the
// block's parameter changes.
TEST_F(ProcessorBlocks, EmptyAndNegativeBlocksWriteNothing) {
  // The large negative count would become a huge length if it were converted to an unsigned size,
  // and the writes would then run far past the 16 samples.
  for (Steinberg_int32 numSamples : {0, -1, -100000}) {
    SCOPED_TRACE(numSamples);
    ScriptedChanges changes;
    // Normalized 0.75 is plain 2 * 0.75 - 1 = 0.5, the value expected in the saved state below.
    changes.add(inputCoefficientId, {{0, 0.75}});
    MonoBlock block(noise(16), changes.changes());
    block.data.numSamples = numSamples;
    ASSERT_EQ(p.process(block), Steinberg_kResultOk);
    EXPECT_EQ(bitsOf(block.output), bitsOf(untouched16));
    // The state already reports the new target although no sample was rendered, so the change
    // cannot have waited for a block with samples in it.
    EXPECT_EQ(valueBits(stateOf(p)), valueBits({1000, 0.5f, 1}));
    // Puts the coefficient back to 0. Without this the next round would find 0.5 left over from
    // this one and pass without taking in its own change. It also leaves the effect at rest, as
    // the reference is, having seen no block yet.
    ASSERT_EQ(p.settleAt(blobOf({1000, 0, 1})), Steinberg_kResultOk);
  }
  MonoBlock after(noise(16));
  p.process(after);
  EXPECT_EQ(bitsOf(after.output), bitsOf(expectNext(after.input)));
}

class ProcessorSilence : public ::testing::Test {
 protected:
  void SetUp() override {
    // The buses are switched by hand here so that only the input one is turned on. With its output
    // bus inactive, the processor is expected to write silence whatever the input holds.
    ASSERT_EQ(p.initialize(), Steinberg_kResultOk);
    p.activateBus(Steinberg_Vst_BusDirections_kInput, 1);
    p.setActive(true);  // the output bus is off
  }
  Processor p;
};

TEST_F(ProcessorSilence, EveryChannelOfEveryOutputBus) {
  MonoBlock block(noise(16));
  // Five channels shared out as two on the first bus and three on the second, so a loop that stops
  // at the first channel or the first bus leaves some of them unsilenced.
  std::vector<std::vector<float>> channels(5, untouched16);
  float* first[2] = {channels[0].data(), channels[1].data()};
  float* second[3] = {channels[2].data(), channels[3].data(), channels[4].data()};
  Steinberg_Vst_AudioBusBuffers outs[2] = {block.outputBus, block.outputBus};
  outs[0].numChannels = 2;
  outs[0].channelBuffers32 = first;
  outs[1].numChannels = 3;
  outs[1].channelBuffers32 = second;
  block.data.outputs = outs;
  block.data.numOutputs = 2;
  p.process(block);
  for (const std::vector<float>& channel : channels) EXPECT_EQ(bitsOf(channel), bitsOf(silence16));
  EXPECT_EQ(bitsOf(block.input), bitsOf(noise(16)));
}

TEST_F(ProcessorSilence, MissingArraysAndChannelsAreSkipped) {
  MonoBlock block(noise(16));
  std::vector<float> a = untouched16, b = untouched16;
  // The null sits between two real channels: b is cleared only if the loop steps over the hole
  // instead of ending there.
  float* withHole[3] = {a.data(), nullptr, b.data()};
  Steinberg_Vst_AudioBusBuffers outs[3] = {block.outputBus, block.outputBus, block.outputBus};
  outs[0].channelBuffers32 = nullptr;
  outs[1].numChannels = 3;
  outs[1].channelBuffers32 = withHole;
  // This bus keeps the pointer to the block's own output channel, so the last check also shows
  // that a negative channel count writes nothing.
  outs[2].numChannels = -2;
  block.data.outputs = outs;
  block.data.numOutputs = 3;
  ASSERT_EQ(p.process(block), Steinberg_kResultOk);
  EXPECT_EQ(bitsOf(a), bitsOf(silence16));
  EXPECT_EQ(bitsOf(b), bitsOf(silence16));
  EXPECT_EQ(bitsOf(block.output), bitsOf(untouched16)) << "its bus was given no channel array";
}

// The host's flush modes come back as they were; inside the call they are set.
struct EntryModes {
  const char* name;
  // Flush bits only. The fixture merges them into the control register's other bits.
  FpuControl modes;
};

// Each combination of the architecture's flush bits.
#if defined(QUORVEL_ARCH_X86_64)
const EntryModes entryModes[] = {{"NoFtzNoDaz", 0},
                                 {"FtzNoDaz", mxcsrFlushToZero},
                                 {"NoFtzDaz", mxcsrDenormalsAreZero},
                                 {"FtzDaz", mxcsrFlushToZero | mxcsrDenormalsAreZero}};
#else
// Here there is a single flush bit, so two states cover it, where x86-64 has two separate bits and
// needs four.
const EntryModes entryModes[] = {{"NoFz", 0}, {"Fz", fpcrFlushToZero}};
#endif

class ProcessorFloatingPointModes : public ::testing::TestWithParam<EntryModes> {
 protected:
  void SetUp() override {
    // Read before anything else changes the register: entry() builds on this value, and TearDown
    // puts it back so that one test's modes don't leak into the next.
    saved = fpuControlRead();
    ASSERT_EQ(p.start(testedSetup(48000)), Steinberg_kResultOk);  // the defaults pass the input through unchanged
  }
  void TearDown() override { fpuControlWrite(saved); }

  // Clears the flush bits first, then sets the parameter's, so a bit that was already on in the
  // test's thread cannot slip into a case meant to run without it.
  FpuControl entry() const { return (saved & ~fpuFlushModes) | GetParam().modes; }

  // The control register right after a process call that began with the modes of GetParam().
  FpuControl afterProcess(MonoBlock& block) {
    fpuControlWrite(entry());
    p.process(block);
    // Read straight after the call and before saved is written back, or it would report the test's
    // own modes. Restoring them here also means the checks that follow don't run under the modes
    // being tested.
    const FpuControl after = fpuControlRead();
    fpuControlWrite(saved);
    return after;
  }

  FpuControl saved = 0;
  Processor p;
};

TEST_P(ProcessorFloatingPointModes, AreRestoredAfterTheCall) {
  MonoBlock block(noise(16));
  const FpuControl after = afterProcess(block);
  EXPECT_EQ(after & fpuFlushModes, GetParam().modes);
  // The exception flags are left out because they are sticky status bits: ordinary arithmetic
  // inside the call, such as an inexact result, may raise them.
  EXPECT_EQ(after & ~fpuExceptionFlags, entry() & ~fpuExceptionFlags) << "the other control bits are the host's";
}

TEST_P(ProcessorFloatingPointModes, ADenormalInputIsZeroInside) {
  // 1000 * 2^-149 is about 1.4e-42, well below the smallest normal float, 2^-126 or about 1.2e-38.
  // The assertion after it makes sure the input is not zero already, which would prove nothing.
  const float denormal = std::numeric_limits<float>::denorm_min() * 1000;
  ASSERT_NE(denormal, 0.0f);
  MonoBlock block({denormal, -denormal, 0.5f});
  afterProcess(block);
  EXPECT_EQ(block.output[0], 0.0f);
  // Compared by value, not by bits, because a flushed negative denormal may come out as -0.0,
  // which equals 0.0f but has another bit pattern.
  EXPECT_EQ(block.output[1], 0.0f);
  EXPECT_EQ(bitsOf(block.output)[2], bitsOf(std::vector<float>{0.5f})[0]) << "a normal sample passes unchanged";
}

// A host's parameter list that notes the modes it is read under: one cutoff
// queue of two points, which it will not give, so that both passes of the
// intake read the list, and both inside the call.
struct ModeNotingChanges : Steinberg_Vst_IParameterChanges, Steinberg_Vst_IParamValueQueue {
  // One object plays both the list and its only queue. Each base holds its own table pointer, so
  // the two interfaces have different addresses within the object.
  ModeNotingChanges() : Steinberg_Vst_IParameterChanges{&vtbl}, Steinberg_Vst_IParamValueQueue{&queueVtbl} {}
  static ModeNotingChanges* self(void* changes) {
    // The pointer that comes in is the address of the list base, so it must go back through that
    // type before the cast down. Casting void* straight to the derived type would skip any offset
    // between them.
    return static_cast<ModeNotingChanges*>(static_cast<Steinberg_Vst_IParameterChanges*>(changes));
  }
  static Steinberg_int32 SMTG_STDMETHODCALLTYPE count(void* changes) {
    // Only this callback records, so seen gets one entry for each time the list's count is asked
    // for.
    self(changes)->seen.push_back(fpuControlRead());
    return 1;
  }
  static Steinberg_Vst_IParamValueQueue* SMTG_STDMETHODCALLTYPE data(void* changes, Steinberg_int32) {
    // The conversion to the return type moves the pointer to the queue base, where the queue's
    // callbacks are found.
    return self(changes);
  }
  static Steinberg_Vst_ParamID SMTG_STDMETHODCALLTYPE id(void*) { return cutoffId; }
  static Steinberg_int32 SMTG_STDMETHODCALLTYPE points(void*) { return 2; }
  static Steinberg_tresult SMTG_STDMETHODCALLTYPE point(void*, Steinberg_int32, Steinberg_int32*,
                                                        Steinberg_Vst_ParamValue*) {
    return Steinberg_kInvalidArgument;
  }
  // The null entries are slots the test expects process not to call; a call through one would
  // crash. An intake that starts using one of them needs a real function here.
  static constexpr Steinberg_Vst_IParameterChangesVtbl vtbl = {.queryInterface = nullptr,
                                                               .addRef = nullptr,
                                                               .release = nullptr,
                                                               .getParameterCount = count,
                                                               .getParameterData = data,
                                                               .addParameterData = nullptr};
  static constexpr Steinberg_Vst_IParamValueQueueVtbl queueVtbl = {.queryInterface = nullptr,
                                                                   .addRef = nullptr,
                                                                   .release = nullptr,
                                                                   .getParameterId = id,
                                                                   .getPointCount = points,
                                                                   .getPoint = point,
                                                                   .addPoint = nullptr};
  std::vector<FpuControl> seen;
};

TEST_P(ProcessorFloatingPointModes, AreBothSetInside) {
  ModeNotingChanges changes;
  // The cast picks the list base explicitly, the same address that self() later converts back
  // from.
  MonoBlock block(noise(16), static_cast<Steinberg_Vst_IParameterChanges*>(&changes));
  afterProcess(block);
  // An assertion, since with an empty list the loop below would pass without checking anything.
  ASSERT_EQ(changes.seen.size(), 2u) << "one look before the block, one after";
  // Both bits must be on whatever the entry modes were, so the cases that start with flushing off
  // show that the call turns it on itself.
  for (FpuControl inside : changes.seen) EXPECT_EQ(inside & fpuFlushModes, fpuFlushModes);
}

// Runs each of the fixture's three tests once per entry state: twelve runs on x86-64, six
// elsewhere.
INSTANTIATE_TEST_SUITE_P(EntryStates, ProcessorFloatingPointModes, ::testing::ValuesIn(entryModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
