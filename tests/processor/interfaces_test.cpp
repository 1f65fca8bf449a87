// The processor object as a host meets it: creation through the factory, the
// three interfaces with their one shared count, initialize and terminate, and
// the methods with fixed answers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <string>

#include "host/signal.h"
#include "processor_support.h"
#include "reference_effect.h"

using namespace vst3host;

namespace {

// Takes the processor object through a host's dealings with it: creation by class id, moving
// between interfaces, counting references down to the last release, initializing, terminating and
// asking questions with fixed answers. The record starts with three interface pointers in a row,
// and an interface handed out is the address of one of them, so the table of offsets serves to
// check both creation and queryInterface. The tests at the end set sample rates and judge them by
// the lowpass output, compared bit by bit with ReferenceEffect.
struct Offer {
  const char* name;
  const Steinberg_UidImage& iid;
  std::ptrdiff_t offset;  // of the pointer handed out, from the record's start
};

// IComponent extends IPluginBase, which extends FUnknown, so one vtable at offset 0 serves all
// three. The other two interfaces have vtable pointers of their own behind it: with 8-byte
// pointers they stand at 8 and 16.
const Offer offers[] = {
    {"FUnknown", Steinberg_FUnknown_iid, 0},
    {"IPluginBase", Steinberg_IPluginBase_iid, 0},
    {"IComponent", Steinberg_Vst_IComponent_iid, 0},
    {"IAudioProcessor", Steinberg_Vst_IAudioProcessor_iid, sizeof(void*)},
    {"IProcessContextRequirements", Steinberg_Vst_IProcessContextRequirements_iid, 2 * sizeof(void*)},
};

// Real interfaces that this object does not offer, and one made-up id.
const Steinberg_UidImage refusedIids[] = {Steinberg_Vst_IEditController_iid, Steinberg_Vst_IMidiMapping_iid,
                                          Steinberg_IPluginFactory_iid, Steinberg_IBStream_iid,
                                          Steinberg_inlineUid(1, 2, 3, 4)};

// Counts in bytes, hence the char pointers; the result is signed and positive when the second
// address is the higher one.
std::ptrdiff_t distance(void* from, void* to) { return static_cast<char*>(to) - static_cast<char*>(from); }

// Valid for a pointer to any of the interfaces, since each of their vtables begins with the three
// FUnknown methods.
Steinberg_FUnknown* asUnknown(void* p) { return static_cast<Steinberg_FUnknown*>(p); }

TEST(ProcessorCreation, HandsOutTheRequestedInterfaceWithACountOfOne) {
  for (const Offer& offer : offers) {
    SCOPED_TRACE(offer.name);
    Steinberg_FUnknown* created = hostModule().create<Steinberg_FUnknown>(processorCid(), offer.iid);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(referenceCount(created), 1u);
    // IComponent stands at the record's start, so this second reference gives the base from which
    // the offset is measured.
    auto* base = queryAs<Steinberg_FUnknown>(created, Steinberg_Vst_IComponent_iid);
    EXPECT_EQ(distance(base, created), offer.offset);
    // Release answers with the count that is left: the query made it two, so this gives 1 and the
    // release through the other pointer 0, which ends the object.
    EXPECT_EQ(created->lpVtbl->release(created), 1u);
    EXPECT_EQ(base->lpVtbl->release(base), 0u);
  }
}

// A correct address is not enough: a method called through the second or third pointer has to find
// its way back to the record. The last release goes through that same pointer, so ending the
// object must work from there too.
TEST(ProcessorCreation, TheHandedOutPointersAnswerTheirOwnMethods) {
  auto* audioProcessor =
      hostModule().create<Steinberg_Vst_IAudioProcessor>(processorCid(), Steinberg_Vst_IAudioProcessor_iid);
  ASSERT_NE(audioProcessor, nullptr);
  EXPECT_EQ(audioProcessor->lpVtbl->canProcessSampleSize(audioProcessor, Steinberg_Vst_SymbolicSampleSizes_kSample32),
            Steinberg_kResultOk);
  EXPECT_EQ(audioProcessor->lpVtbl->release(audioProcessor), 0u);

  auto* requirements = hostModule().create<Steinberg_Vst_IProcessContextRequirements>(
      processorCid(), Steinberg_Vst_IProcessContextRequirements_iid);
  ASSERT_NE(requirements, nullptr);
  // Zero means that no field of the process context is asked for.
  EXPECT_EQ(requirements->lpVtbl->getProcessContextRequirements(requirements), 0u);
  EXPECT_EQ(requirements->lpVtbl->release(requirements), 0u);

  auto* processor = hostModule().create<Steinberg_Vst_IComponent>(processorCid(), Steinberg_Vst_IComponent_iid);
  ASSERT_NE(processor, nullptr);
  EXPECT_EQ(
      processor->lpVtbl->getBusCount(processor, Steinberg_Vst_MediaTypes_kAudio, Steinberg_Vst_BusDirections_kOutput),
      1);
  EXPECT_EQ(processor->lpVtbl->release(processor), 0u);
}

TEST(ProcessorCreation, RefusesOtherInterfacesAndLeavesObjAlone) {
  Steinberg_IPluginFactory3* factory = hostModule().factory();
  for (const Steinberg_UidImage& iid : refusedIids) {
    // The variable's own address is neither null nor an object the factory could return, so any
    // write to it shows.
    void* obj = &obj;
    EXPECT_EQ(factory->lpVtbl->createInstance(factory, processorCid().bytes, iid.bytes, &obj), Steinberg_kNoInterface);
    EXPECT_EQ(obj, &obj);
  }
}

TEST(ProcessorInterfaces, QueryInterfaceAnswersAlikeThroughEveryInterface) {
  Processor p;
  ASSERT_NE(p.audioProcessor, nullptr);
  // Holds a reference of its own, given back at the end of the test while the processor still has
  // its own.
  auto* requirements = queryAs<Steinberg_FUnknown>(p.processor, Steinberg_Vst_IProcessContextRequirements_iid);
  ASSERT_NE(requirements, nullptr);
  Steinberg_FUnknown* entries[] = {asUnknown(p.processor), asUnknown(p.audioProcessor), requirements};
  for (Steinberg_FUnknown* entry : entries) {
    for (const Offer& offer : offers) {
      SCOPED_TRACE(offer.name);
      const Steinberg_uint32 before = referenceCount(entry);
      void* obj = nullptr;
      ASSERT_EQ(entry->lpVtbl->queryInterface(entry, offer.iid.bytes, &obj), Steinberg_kResultOk);
      // Measured from the component pointer whichever entry was asked, so all three entries must
      // hand out the same addresses.
      EXPECT_EQ(distance(p.processor, obj), offer.offset);
      EXPECT_EQ(referenceCount(entry), before + 1);
      // Brings the count back to where it was before the query, this time through the pointer just
      // received.
      asUnknown(obj)->lpVtbl->release(obj);
    }
    for (const Steinberg_UidImage& iid : refusedIids) {
      const Steinberg_uint32 before = referenceCount(entry);
      void* obj = &obj;
      EXPECT_EQ(entry->lpVtbl->queryInterface(entry, iid.bytes, &obj), Steinberg_kNoInterface);
      // Unlike the factory's createInstance, which leaves the variable alone on a refusal,
      // queryInterface sets it to null.
      EXPECT_EQ(obj, nullptr);
      EXPECT_EQ(referenceCount(entry), before);
    }
  }
  requirements->lpVtbl->release(requirements);
}

TEST(ProcessorInterfaces, OneCountServesAllThree) {
  auto* processor = hostModule().create<Steinberg_FUnknown>(processorCid(), Steinberg_Vst_IComponent_iid);
  ASSERT_NE(processor, nullptr);
  auto* audioProcessor = queryAs<Steinberg_FUnknown>(processor, Steinberg_Vst_IAudioProcessor_iid);
  auto* requirements = queryAs<Steinberg_FUnknown>(audioProcessor, Steinberg_Vst_IProcessContextRequirements_iid);
  // Creation gave one reference and the two queries one each, so the first addRef makes four.
  EXPECT_EQ(requirements->lpVtbl->addRef(requirements), 4u);
  EXPECT_EQ(audioProcessor->lpVtbl->addRef(audioProcessor), 5u);
  EXPECT_EQ(processor->lpVtbl->addRef(processor), 6u);
  EXPECT_EQ(requirements->lpVtbl->release(requirements), 5u);
  EXPECT_EQ(processor->lpVtbl->release(processor), 4u);
  EXPECT_EQ(audioProcessor->lpVtbl->release(audioProcessor), 3u);
  EXPECT_EQ(requirements->lpVtbl->release(requirements), 2u);
  EXPECT_EQ(processor->lpVtbl->release(processor), 1u);
  // The last reference need not go through the pointer that creation returned; here the audio
  // processor's ends the object.
  EXPECT_EQ(audioProcessor->lpVtbl->release(audioProcessor), 0u);
}

TEST(ProcessorLifecycle, InitializeOnceUntilTerminate) {
  Processor p;
  EXPECT_EQ(p.initialize(), Steinberg_kResultOk);
  ASSERT_EQ(p.restore(blobOf({500.0f, -0.5f, 0.25f})), Steinberg_kResultOk);
  MonoBlock block({});
  p.process(block);
  // The second call is answered with kResultFalse, and the restored values must survive it. Only
  // after terminate does initialize succeed again, and then it puts the start values 1000, 1 and 0
  // back.
  EXPECT_EQ(p.initialize(), Steinberg_kResultFalse);
  EXPECT_EQ(valueBits(stateOf(p)), valueBits({500.0f, -0.5f, 0.25f})) << "a refused initialize resets nothing";
  EXPECT_EQ(p.processor->lpVtbl->terminate(p.processor), Steinberg_kResultOk);
  EXPECT_EQ(p.initialize(), Steinberg_kResultOk);
  EXPECT_EQ(valueBits(stateOf(p)), valueBits({1000.0f, 1.0f, 0.0f}));
}

TEST(ProcessorLifecycle, ANullContextLeavesTheObjectUninitialized) {
  Processor p;
  EXPECT_EQ(p.processor->lpVtbl->initialize(p.processor, nullptr), Steinberg_kResultOk);
  // Also answered with kResultOk, since the call before did not count. The first initialize with a
  // context is the one after which another is refused.
  EXPECT_EQ(p.processor->lpVtbl->initialize(p.processor, nullptr), Steinberg_kResultOk);
  EXPECT_EQ(p.initialize(), Steinberg_kResultOk);
  EXPECT_EQ(p.initialize(), Steinberg_kResultFalse);
}

// A host may ask for the state, restore one or activate before initialize:
// the object answers from the values initialize would give.
TEST(ProcessorLifecycle, BeforeInitializeEverythingHasItsStartValue) {
  Processor p;
  EXPECT_EQ(valueBits(stateOf(p)), valueBits({1000.0f, 1.0f, 0.0f}));
  EXPECT_EQ(p.restore(blobOf({2000.0f, 0.5f, 0.5f})), Steinberg_kResultOk);
  EXPECT_EQ(valueBits(stateOf(p)), valueBits({2000.0f, 0.5f, 0.5f}));
  EXPECT_EQ(p.setActive(true), Steinberg_kResultOk);
  MonoBlock block(noise(16));
  EXPECT_EQ(p.process(block), Steinberg_kResultOk);
  EXPECT_EQ(bitsOf(block.output), bitsOf(std::vector<float>(16, 0.0f))) << "both buses start inactive";
  EXPECT_EQ(p.setActive(false), Steinberg_kResultOk);
}

TEST(ProcessorFixedAnswers, ControllerClassId) {
  Processor p;
  // A null destination is answered with kResultFalse instead of being written to.
  EXPECT_EQ(p.processor->lpVtbl->getControllerClassId(p.processor, nullptr), Steinberg_kResultFalse);
  Steinberg_TUID id;
  std::memset(id, 0xA5, sizeof(id));
  ASSERT_EQ(p.processor->lpVtbl->getControllerClassId(p.processor, id), Steinberg_kResultOk);
  Steinberg_PClassInfo info{};
  ASSERT_EQ(hostModule().factory()->lpVtbl->getClassInfo(hostModule().factory(), 1, &info), Steinberg_kResultOk);
  // A class id is 16 raw bytes without a terminator and may contain zeros, so both strings are
  // built with an explicit length.
  EXPECT_EQ(std::string(id, 16), std::string(info.cid, 16)) << "the factory's second class";
}

TEST(ProcessorFixedAnswers, Table) {
  Processor p;
  Steinberg_Vst_IComponent* c = p.processor;
  Steinberg_Vst_IAudioProcessor* a = p.audioProcessor;
  Steinberg_Vst_RoutingInfo in{}, out{};
  EXPECT_EQ(c->lpVtbl->setIoMode(c, 0), Steinberg_kNotImplemented);
  EXPECT_EQ(c->lpVtbl->getRoutingInfo(c, &in, &out), Steinberg_kNotImplemented);
  EXPECT_EQ(a->lpVtbl->canProcessSampleSize(a, Steinberg_Vst_SymbolicSampleSizes_kSample32), Steinberg_kResultOk);
  // 64-bit samples get the same answer as 2 and -1, which name no sample size at all.
  for (Steinberg_int32 size : {Steinberg_Vst_SymbolicSampleSizes_kSample64, 2, -1})
    EXPECT_EQ(a->lpVtbl->canProcessSampleSize(a, size), Steinberg_kNotImplemented) << size;
  EXPECT_EQ(a->lpVtbl->getLatencySamples(a), 0u);
  EXPECT_EQ(a->lpVtbl->getTailSamples(a), 0u);
  EXPECT_EQ(a->lpVtbl->setProcessing(a, 1), Steinberg_kNotImplemented);
}

// The rate shows in the filter's output: the lowpass at 48000 Hz, cutoff 1000.
class ProcessorSampleRate : public ::testing::Test {
 protected:
  // Input coefficient 0 and lowpass coefficient 1 leave only the filter in the output. Fed with
  // ones, it climbs at a speed set by cutoff and sample rate together, so with the cutoff fixed at
  // 1000 four samples reveal the rate.
  std::vector<float> lowpassStep(Processor& p) {
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and do
    // not compile in a function that returns one.
    EXPECT_EQ(p.settleAt(blobOf({1000.0f, 0.0f, 1.0f})), Steinberg_kResultOk);
    MonoBlock block(std::vector<float>(4, 1.0f));
    p.process(block);
    return block.output;
  }
  const std::vector<float> at48k = ReferenceEffect(48000.0f, 1000.0f, 0.0f, 1.0f).process(std::vector<float>(4, 1.0f));
};

TEST_F(ProcessorSampleRate, TheLowpassStepResponseAt48k) {
  // Fixed numbers pin the reference itself, so an error shared by the reference and the processor
  // would still show. They are rounded decimals and need a tolerance; the processor is then
  // compared with the reference exactly.
  const float printed[4] = {0.06133932f, 0.17648f, 0.277497f, 0.36612266f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(at48k[i], printed[i], 1e-6f);
  Processor p;
  ASSERT_EQ(p.start(testedSetup(48000)), Steinberg_kResultOk);
  EXPECT_EQ(bitsOf(lowpassStep(p)), bitsOf(at48k));
}

TEST_F(ProcessorSampleRate, TheLastSetupWinsAndIsNarrowedToFloat) {
  Processor p;
  ASSERT_EQ(p.start(testedSetup(44100)), Steinberg_kResultOk);
  // Floats near 48000 are 1/256 apart, so this rate narrows to exactly 48000. Equal bits below
  // show both that the rate was narrowed and that it replaced 44100.
  ASSERT_EQ(p.setup(testedSetup(48000.000000001)), Steinberg_kResultOk);
  EXPECT_EQ(bitsOf(lowpassStep(p)), bitsOf(at48k));
}

TEST_F(ProcessorSampleRate, WithoutSetupTheRateIs44100) {
  Processor p;
  // Done by hand because start() takes a setup, and this test must activate without one.
  ASSERT_EQ(p.initialize(), Steinberg_kResultOk);
  p.activateBus(Steinberg_Vst_BusDirections_kInput, 1);
  p.activateBus(Steinberg_Vst_BusDirections_kOutput, 1);
  ASSERT_EQ(p.setActive(true), Steinberg_kResultOk);
  EXPECT_EQ(bitsOf(lowpassStep(p)),
            bitsOf(ReferenceEffect(44100.0f, 1000.0f, 0.0f, 1.0f).process(std::vector<float>(4, 1.0f))));
}

// A rate the filter cannot work at is refused and the rate before it kept;
// every rate that is taken gives finite output.
struct RateCase {
  const char* name;
  double rate;
  Steinberg_tresult answer;
};

TEST_F(ProcessorSampleRate, AnAbsurdRateIsRefusedAndTheRateKept) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  // The decision follows the rate after narrowing to float, and the sign counts even for zero:
  // 1e-300 becomes +0 and is taken, -1e-300 becomes -0 and is refused. At the upper end FLT_MAX,
  // about 3.403e38, is taken, while 3.5e38 becomes infinity and is refused.
  const RateCase cases[] = {
      {"+0", 0.0, Steinberg_kResultOk},
      {"1e-300, +0 in float", 1e-300, Steinberg_kResultOk},
      {"a subnormal double", 4.9e-324, Steinberg_kResultOk},
      {"a subnormal float", 1e-45, Steinberg_kResultOk},
      {"0.5 Hz", 0.5, Steinberg_kResultOk},
      {"FLT_MAX", std::numeric_limits<float>::max(), Steinberg_kResultOk},
      {"-0", -0.0, Steinberg_kInvalidArgument},
      {"-1e-300, -0 in float", -1e-300, Steinberg_kInvalidArgument},
      {"NaN", std::numeric_limits<double>::quiet_NaN(), Steinberg_kInvalidArgument},
      {"+inf", inf, Steinberg_kInvalidArgument},
      {"-inf", -inf, Steinberg_kInvalidArgument},
      {"1e300, +inf in float", 1e300, Steinberg_kInvalidArgument},
      {"3.5e38, +inf in float", 3.5e38, Steinberg_kInvalidArgument},
      {"-1 Hz", -1.0, Steinberg_kInvalidArgument},
      {"-44100 Hz", -44100.0, Steinberg_kInvalidArgument},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.name);
    Processor p;
    // Each row starts at 48000 Hz, so a refused rate has a known one to fall back to.
    ASSERT_EQ(p.start(testedSetup(48000)), Steinberg_kResultOk);
    EXPECT_EQ(p.setup(testedSetup(c.rate)), c.answer);
    // Long enough for a NaN to surface from a slowly diverging state.
    ASSERT_EQ(p.settleAt(blobOf({1000.0f, 0.5f, 1.0f})), Steinberg_kResultOk);
    MonoBlock block(std::vector<float>(1024, 1.0f));
    ASSERT_EQ(p.process(block), Steinberg_kResultOk);
    // Stops at the first sample that is not finite, since a NaN in the filter's state would repeat
    // in those after it.
    for (float y : block.output) ASSERT_TRUE(std::isfinite(y)) << y;
    // A rate that was taken has no expected output beyond being finite. After a refusal the step
    // must match 48000 Hz bit for bit, even though 1024 samples have just run, so settleAt has to
    // clear the filter's state as well.
    if (c.answer != Steinberg_kResultOk) {
      EXPECT_EQ(bitsOf(lowpassStep(p)), bitsOf(at48k)) << "the rate before is kept";
    }
  }
}

}  // namespace
