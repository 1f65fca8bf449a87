// A host's whole session with the module: load and enter, several processors
// and controllers alive at once, each taken through initialize, activation,
// blocks with parameter changes and a state round trip into its controller,
// then back down through terminate and release, exit and unload; twice, so the
// second load starts from whatever the first left. CI runs it under valgrind,
// where any read of freed or unset memory and any leak of either class or of
// the entry's paths fails it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "abi/constants.h"
#include "abi/result.h"
#include "contract/quorvel_contract.h"
#include "host/instance.h"
#include "host/loaded_module.h"
#include "host/memory_stream.h"
#include "host/parameter_changes.h"
#include "host/process_block.h"
#include "tested_paths.h"

using namespace vst3host;
using namespace quorvel;

namespace {

constexpr int instances = 3;

// Each instance its own lowpass coefficient, so that values crossing between
// instances would show.
double lowpassNormalized(int instance) { return 0.2 + 0.25 * instance; }

void bringUp(Instance& p) {
  ASSERT_TRUE(p.created());
  ASSERT_EQ(p.start({.sampleRate = 44100, .maxBlock = 64}), Steinberg_kResultOk);
  ASSERT_EQ(p.connectController(), Steinberg_kResultOk);
  // An object of the controller class, not the processor answering for it.
  ASSERT_NE(static_cast<void*>(p.controller), static_cast<void*>(p.processor));
}

void runBlocks(Instance& p, int instance) {
  ScriptedChanges changes;
  changes.add(cutoffId, {{0, 0.3}, {31, 0.6}});
  changes.add(lowpassCoefficientId, {{0, lowpassNormalized(instance)}});
  std::vector<float> ramp(64);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 64 - 0.5f;
  MonoBlock first(ramp, changes.changes());
  MonoBlock second(ramp);
  ASSERT_EQ(p.process(first), Steinberg_kResultOk);
  ASSERT_EQ(p.process(second), Steinberg_kResultOk);
  for (float x : second.output) ASSERT_TRUE(std::isfinite(x));
}

// The processor's saved state, handed to its controller as a host does.
void copyState(Instance& p, int instance) {
  std::vector<std::uint8_t> saved;
  ASSERT_EQ(p.save(saved), Steinberg_kResultOk);
  MemoryStream restored(saved);
  ASSERT_EQ(p.controller->lpVtbl->setComponentState(p.controller, restored.stream()), Steinberg_kResultOk);
  const double lowpass = p.controller->lpVtbl->getParamNormalized(p.controller, lowpassCoefficientId);
  // The plain value went through float32, so the normalized one comes back
  // within float precision of what was sent.
  EXPECT_NEAR(lowpass, lowpassNormalized(instance), 1e-7) << "instance " << instance;
}

void bringDown(Instance& p) {
  EXPECT_EQ(p.setActive(false), Steinberg_kResultOk);
  EXPECT_EQ(p.terminate(), Steinberg_kResultOk);
  // The processor's two references, its interfaces' one count: releasing the
  // audio interface leaves 1.
  EXPECT_EQ(referenceCount(p.audioProcessor), 2u);
  EXPECT_TRUE(p.close()) << "the last releases end at 0";
}

TEST(ModuleLifecycle, SeveralInstancesOfBothClassesLiveAndDieBetweenEntryAndExit) {
  for (int load = 0; load < 2; ++load) {
    LoadedModule module(testedBundle());
    std::vector<std::unique_ptr<Instance>> pairs;
    for (int i = 0; i < instances; ++i) pairs.push_back(std::make_unique<Instance>(module, module.classId(0)));
    for (auto& p : pairs) ASSERT_NO_FATAL_FAILURE(bringUp(*p));
    for (int i = 0; i < instances; ++i) ASSERT_NO_FATAL_FAILURE(runBlocks(*pairs[i], i));
    for (int i = 0; i < instances; ++i) ASSERT_NO_FATAL_FAILURE(copyState(*pairs[i], i));
    for (auto& p : pairs) bringDown(*p);
  }
}

}  // namespace
