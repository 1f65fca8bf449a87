// Bus questions and arrangement offers, as tables of host calls and answers,
// and what the activity flags mean for the blocks of an activation.
#include <gtest/gtest.h>

#include "host/signal.h"
#include "processor_support.h"

using namespace vst3host;

namespace {

// Compares the processor's answers about its buses with tables of cases: how many there are, what
// their records hold, which can be activated and which speaker arrangements are taken. The last
// two tests go on from answers to behaviour: they set the bus flags, activate, and look at the
// output of a block. That output tells the two outcomes apart because the start values, input
// coefficient 1 and lowpass coefficient 0, pass the input through bit for bit, while a processor
// that does not run its effect writes zeros.
constexpr Steinberg_Vst_MediaType kAudio = Steinberg_Vst_MediaTypes_kAudio;
constexpr Steinberg_Vst_MediaType kEvent = Steinberg_Vst_MediaTypes_kEvent;
constexpr Steinberg_Vst_BusDirection kIn = Steinberg_Vst_BusDirections_kInput;
constexpr Steinberg_Vst_BusDirection kOut = Steinberg_Vst_BusDirections_kOutput;
constexpr Steinberg_Vst_SpeakerArrangement mono = Steinberg_Vst_SpeakerArr_kMono;
constexpr Steinberg_Vst_SpeakerArrangement stereo = Steinberg_Vst_SpeakerArr_kStereo;

// GoogleTest builds a new fixture for each test, so bus flags and activations set in one test
// cannot reach another.
class ProcessorBuses : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on an
  // initialized processor.
  void SetUp() override { ASSERT_EQ(p.initialize(), Steinberg_kResultOk); }
  Processor p;
};

TEST_F(ProcessorBuses, Count) {
  struct Case {
    Steinberg_Vst_MediaType type;
    Steinberg_Vst_BusDirection dir;
    Steinberg_int32 count;
  };
  // Directions 2 and -1 and media type 2 lie outside their enumerations. The method returns a
  // count and has no error code to give, so these get 0, just as the event buses do.
  for (const Case& c : {Case{kAudio, kIn, 1}, Case{kAudio, kOut, 1}, Case{kEvent, kIn, 0}, Case{kEvent, kOut, 0},
                        Case{kAudio, 2, 0}, Case{kAudio, -1, 0}, Case{2, kIn, 0}}) {
    EXPECT_EQ(p.processor->lpVtbl->getBusCount(p.processor, c.type, c.dir), c.count) << c.type << "/" << c.dir;
  }
}

TEST_F(ProcessorBuses, InfoCopiesTheWholeRecordOrLeavesItAlone) {
  struct Case {
    Steinberg_Vst_MediaType type;
    Steinberg_Vst_BusDirection dir;
    Steinberg_int32 index;
    bool found;
  };
  for (const Case& c : {Case{kAudio, kIn, 0, true}, Case{kAudio, kOut, 0, true}, Case{kAudio, kOut, 1, false},
                        Case{kAudio, kIn, -1, false}, Case{kEvent, kIn, 0, false}, Case{kAudio, 2, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.dir << "/" << c.index);
    Steinberg_Vst_BusInfo bus;
    // The pattern makes untouched bytes recognizable: a refused call must leave it in place, and a
    // successful one must overwrite it.
    std::memset(&bus, 0xA5, sizeof(bus));
    const Steinberg_tresult result = p.processor->lpVtbl->getBusInfo(p.processor, c.type, c.dir, c.index, &bus);
    if (!c.found) {
      EXPECT_EQ(result, Steinberg_kInvalidArgument);
      EXPECT_EQ(bus.mediaType, static_cast<Steinberg_int32>(0xA5A5A5A5));
      continue;
    }
    ASSERT_EQ(result, Steinberg_kResultOk);
    // The rows that are found are all audio, so a constant is enough here, while the direction has
    // to be compared with the row.
    EXPECT_EQ(bus.mediaType, kAudio);
    EXPECT_EQ(bus.direction, c.dir);
    EXPECT_EQ(bus.channelCount, 1);
    EXPECT_EQ(std::u16string(bus.name), c.dir == kIn ? u"Input" : u"Output");
    // "Output" with its terminator fills only the first seven characters. Had just the string been
    // copied, the last character would still hold the pattern.
    EXPECT_EQ(bus.name[127], 0) << "zero-filled to the end";
    EXPECT_EQ(bus.busType, Steinberg_Vst_BusTypes_kMain);
    EXPECT_EQ(bus.flags, Steinberg_Vst_BusInfo_kDefaultActive);
  }
}

TEST_F(ProcessorBuses, ActivateAcceptsOnlyTheTwoAudioBuses) {
  struct Case {
    Steinberg_Vst_MediaType type;
    Steinberg_Vst_BusDirection dir;
    Steinberg_int32 index;
    Steinberg_tresult result;
  };
  for (const Case& c :
       {Case{kAudio, kIn, 0, Steinberg_kResultOk}, Case{kAudio, kOut, 0, Steinberg_kResultOk},
        Case{kAudio, kIn, 1, Steinberg_kInvalidArgument}, Case{kAudio, kOut, -1, Steinberg_kInvalidArgument},
        Case{kEvent, kIn, 0, Steinberg_kInvalidArgument}, Case{kAudio, 2, 0, Steinberg_kInvalidArgument}}) {
    // Only the answer is checked here; what an accepted flag does to a block is the matter of the
    // last two tests.
    EXPECT_EQ(p.processor->lpVtbl->activateBus(p.processor, c.type, c.dir, c.index, 1), c.result)
        << c.type << "/" << c.dir << "/" << c.index;
  }
}

TEST_F(ProcessorBuses, ArrangementOffers) {
  struct Case {
    std::vector<Steinberg_Vst_SpeakerArrangement> ins, outs;
    Steinberg_int32 numIns, numOuts;
    Steinberg_tresult result;
  };
  // A well-formed offer that is not one mono input and one mono output gets kResultFalse, a
  // refusal the host can answer with another offer. A negative count is an error in the call
  // itself and gets kInvalidArgument, even beside arrangements that would fit. The counts stand
  // apart from the vectors so that -1 can go with a real array.
  const Case cases[] = {
      {{mono}, {mono}, 1, 1, Steinberg_kResultOk},          {{mono}, {stereo}, 1, 1, Steinberg_kResultFalse},
      {{stereo}, {mono}, 1, 1, Steinberg_kResultFalse},     {{}, {mono}, 0, 1, Steinberg_kResultFalse},
      {{mono, mono}, {mono}, 2, 1, Steinberg_kResultFalse}, {{mono}, {mono}, -1, 1, Steinberg_kInvalidArgument},
      {{mono}, {mono}, 1, -1, Steinberg_kInvalidArgument},
  };
  for (const Case& c : cases) {
    // The call takes pointers to non-const arrangements and the cases are const, so it gets
    // copies.
    std::vector<Steinberg_Vst_SpeakerArrangement> ins = c.ins, outs = c.outs;
    EXPECT_EQ(
        p.audioProcessor->lpVtbl->setBusArrangements(p.audioProcessor, ins.data(), c.numIns, outs.data(), c.numOuts),
        c.result)
        << c.numIns << " in, " << c.numOuts << " out";
  }
}

TEST_F(ProcessorBuses, TheArrangementIsMonoWhateverWasOffered) {
  Steinberg_Vst_SpeakerArrangement ins[1] = {stereo}, outs[1] = {stereo};
  p.audioProcessor->lpVtbl->setBusArrangements(p.audioProcessor, ins, 1, outs, 1);
  struct Case {
    Steinberg_Vst_BusDirection dir;
    Steinberg_int32 index;
    bool found;
  };
  for (const Case& c :
       {Case{kIn, 0, true}, Case{kOut, 0, true}, Case{kOut, 1, false}, Case{kIn, -1, false}, Case{2, 0, false}}) {
    // A start value different from mono shows both outcomes: a found bus must replace it, a
    // refused question must leave it.
    Steinberg_Vst_SpeakerArrangement arr = 12345;
    EXPECT_EQ(p.audioProcessor->lpVtbl->getBusArrangement(p.audioProcessor, c.dir, c.index, &arr),
              c.found ? Steinberg_kResultOk : Steinberg_kInvalidArgument);
    EXPECT_EQ(arr, c.found ? mono : 12345u) << c.dir << "/" << c.index;
  }
}

// The flags count at setActive(true) only: any non-zero byte is on, and both
// must be on for the effect to run; otherwise every block is silent.
TEST_F(ProcessorBuses, BothBusesOnAtActivationRunTheEffect) {
  struct Case {
    Steinberg_TBool input, output;
    bool runs;
  };
  for (const Case& c :
       {Case{0, 0, false}, Case{1, 0, false}, Case{0, 1, false}, Case{1, 1, true}, Case{2, 255, true}}) {
    SCOPED_TRACE(testing::Message() << int(c.input) << "/" << int(c.output));
    // A processor of its own for each row starts with both buses off, so no flag is left over from
    // the row before.
    Processor q;
    ASSERT_EQ(q.initialize(), Steinberg_kResultOk);
    q.activateBus(kIn, c.input);
    q.activateBus(kOut, c.output);
    ASSERT_EQ(q.setup(testedSetup(48000)), Steinberg_kResultOk);
    q.setActive(true);
    const std::vector<float> input = noise(32);
    MonoBlock block(input);
    ASSERT_EQ(q.process(block), Steinberg_kResultOk);
    // Comparing bits rather than values also tells +0 from -0, so silence has to be exactly +0.
    EXPECT_EQ(bitsOf(block.output), bitsOf(c.runs ? input : std::vector<float>(32, 0.0f)));
    EXPECT_EQ(bitsOf(block.input), bitsOf(input)) << "the input is never written";
  }
}

TEST_F(ProcessorBuses, AChangeWhileActiveWaitsForTheNextActivation) {
  const std::vector<float> input = noise(8);
  const std::vector<float> silence(8, 0.0f);
  // Each call wraps the same input in a new block, so a difference between two outputs can only
  // come from the processor.
  auto outputOfABlock = [&] {
    MonoBlock block(input);
    p.process(block);
    return bitsOf(block.output);
  };
  // Only the input is switched on. The output bus keeps its inactive start value, which is why the
  // first activation is silent.
  p.activateBus(kIn, 1);
  ASSERT_EQ(p.setup(testedSetup(48000)), Steinberg_kResultOk);
  p.setActive(true);
  EXPECT_EQ(outputOfABlock(), bitsOf(silence)) << "the output bus is off";
  p.activateBus(kOut, 1);
  EXPECT_EQ(outputOfABlock(), bitsOf(silence)) << "not yet";
  p.setActive(false);
  EXPECT_EQ(outputOfABlock(), bitsOf(silence)) << "deactivation decides nothing";
  p.setActive(true);
  EXPECT_EQ(outputOfABlock(), bitsOf(input));
  // The opposite direction: a bus switched off during a running activation does not silence it,
  // and only the next setActive(true) reads the flag.
  p.activateBus(kIn, 0);
  p.setActive(false);
  EXPECT_EQ(outputOfABlock(), bitsOf(input)) << "still the last activation's decision";
  p.setActive(true);
  EXPECT_EQ(outputOfABlock(), bitsOf(silence));
}

}  // namespace
