// What the module asks of the C library: nothing at all on the audio path, a
// buffer freed for every one taken on the state path, and the record freed
// once, at the last release, whichever interface it comes through.
#include <gtest/gtest.h>

#include <limits>

#include "allocation_probe.h"
#include "host/parameter_changes.h"
#include "host/signal.h"
#include "processor_support.h"
using namespace quorvel;

using namespace vst3host;

namespace {

// Wraps calls into the loaded module in probe windows and checks the counts that close returns.
// Streams, blocks and changes are built before a window opens, because the test program's own
// allocations would be counted too. The first test shows that the module's calls reach the probe
// at all, which the zeros expected later depend on. The last test follows a single address with
// watch instead, which needs no window.
TEST(ProcessorAllocations, TheProbeSeesTheModule) {
  Processor p;
  ASSERT_EQ(p.initialize(), Steinberg_kResultOk);
  MemoryStream stream(std::vector<std::uint8_t>(stateBlobSize, 0));  // room ahead: the host allocates nothing
  probe::open();
  p.processor->lpVtbl->getState(p.processor, stream.stream());
  const probe::Counts counts = probe::close();
  EXPECT_EQ(counts.allocations, 1) << "getState's one buffer: without it this program proves nothing";
  EXPECT_EQ(counts.frees, 1);
}

// Each of the 50 rounds processes a block with changes, one without and an empty one inside the
// window. The state calls stay outside it, since getState takes a buffer.
TEST(ProcessorAllocations, ProcessTakesNothingFromTheSystem) {
  Processor p;
  ASSERT_EQ(p.start(testedSetup(48000)), Steinberg_kResultOk);
  ScriptedChanges three;
  three.add(cutoffId, {{0, 0.3}, {9, 0.7}});
  three.add(inputCoefficientId, {{0, 0.25}});
  three.add(lowpassCoefficientId, {{4, 0.9}});
  ScriptedChanges none;
  MonoBlock withChanges(noise(64), three.changes());
  MonoBlock without(noise(256), none.changes());
  MonoBlock empty({});
  MemoryStream saved;

  probe::Counts total;
  for (int round = 0; round < 50; ++round) {
    // State calls between blocks, so that the reconciliation paths run too.
    if (round % 3 == 0) p.restore(blobOf({float(100 + round), 0.5f, -0.5f}));
    if (round % 5 == 0) p.processor->lpVtbl->getState(p.processor, saved.stream());
    // Halfway, so 25 rounds run on each path.
    if (round == 25) {
      p.activateBus(Steinberg_Vst_BusDirections_kOutput, 0);
      p.setActive(true);  // the silent path from here on
    }
    probe::open();
    p.process(withChanges);
    p.process(without);
    p.process(empty);
    const probe::Counts counts = probe::close();
    total.allocations += counts.allocations;
    total.frees += counts.frees;
    total.yields += counts.yields;
  }
  EXPECT_EQ(total.allocations, 0);
  EXPECT_EQ(total.frees, 0);
  EXPECT_EQ(total.yields, 0);
}

TEST(ProcessorAllocations, TheStatePathFreesWhatItTakes) {
  Processor p;
  ASSERT_EQ(p.initialize(), Steinberg_kResultOk);
  // No bytes at all, one byte less and one more than three 4-byte floats, a full state holding a
  // NaN, and a good one.
  const std::vector<std::vector<std::uint8_t>> contents = {{},
                                                           std::vector<std::uint8_t>(11),
                                                           std::vector<std::uint8_t>(13),
                                                           blobOf({1000, std::numeric_limits<float>::quiet_NaN(), 0}),
                                                           blobOf({1000, 0, 0})};
  for (const auto& content : contents) {
    MemoryStream stream(content);
    probe::open();
    p.processor->lpVtbl->setState(p.processor, stream.stream());
    const probe::Counts counts = probe::close();
    // Only the balance is checked, so it holds whether a state is turned down before a buffer is
    // taken or after.
    EXPECT_EQ(counts.allocations, counts.frees) << content.size() << " bytes";
  }
  MemoryStream shortWrite(std::vector<std::uint8_t>(stateBlobSize, 0));
  // The stream takes only 4 bytes, so getState's write falls short; its buffer must be freed on
  // that way out too.
  shortWrite.writeCapacity = 4;
  probe::open();
  p.processor->lpVtbl->getState(p.processor, shortWrite.stream());
  const probe::Counts counts = probe::close();
  EXPECT_EQ(counts.allocations, counts.frees);
}

TEST(ProcessorAllocations, ARefusedCreationAllocatesNothing) {
  Steinberg_IPluginFactory3* factory = hostModule().factory();
  void* obj = nullptr;
  probe::open();
  // Asks the processor's class for the controller's interface, a pair the factory refuses.
  factory->lpVtbl->createInstance(factory, processorCid().bytes, Steinberg_Vst_IEditController_iid.bytes, &obj);
  EXPECT_EQ(probe::close().allocations, 0);
}

// Release orders across the three interfaces; the record goes at the last.
TEST(ProcessorAllocations, TheRecordIsFreedOnceAtTheLastRelease) {
  // Each row gives indices into interfaces in the order of release; {2, 1, 0} gives back last the
  // interface the object was created through.
  const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2]);
    auto* processor = hostModule().create<Steinberg_FUnknown>(processorCid(), Steinberg_Vst_IComponent_iid);
    ASSERT_NE(processor, nullptr);
    // One reference from create and one from each queryAs make three, so the releases answer 2, 1
    // and 0.
    Steinberg_FUnknown* interfaces[3] = {
        processor, queryAs<Steinberg_FUnknown>(processor, Steinberg_Vst_IAudioProcessor_iid),
        queryAs<Steinberg_FUnknown>(processor, Steinberg_Vst_IProcessContextRequirements_iid)};
    // Relies on the component interface's pointer being the very address the module passes to
    // free.
    probe::watch(processor);
    for (int k = 0; k < 3; ++k) {
      Steinberg_FUnknown* i = interfaces[order[k]];
      EXPECT_EQ(i->lpVtbl->release(i), static_cast<Steinberg_uint32>(2 - k));
      EXPECT_EQ(probe::watchedFrees(), k == 2 ? 1 : 0) << "after release " << k + 1;
    }
    // The allocator may hand the same address out again, so watching ends before the next order
    // creates its object.
    probe::watch(nullptr);
  }
}

}  // namespace
