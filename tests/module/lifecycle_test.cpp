// A host's whole session with the module: load and enter, several processors
// and controllers alive at once, each taken through initialize, activation,
// blocks with parameter changes and a state round trip into its controller,
// then back down through terminate and release, exit and unload; twice, so the
// second load starts from whatever the first left. CI runs it under valgrind,
// where any read of freed or unset memory and any leak of either class or of
// the entry's paths fails it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "abi/constants.h"
#include "abi/result.h"
#include "host/loaded_module.h"
#include "host/memory_stream.h"
#include "host/parameter_changes.h"
#include "host/parameter_ids.h"
#include "host/process_block.h"

namespace {

constexpr int instances = 3;

struct Pair {
  Steinberg_Vst_IComponent* component = nullptr;
  Steinberg_Vst_IAudioProcessor* audio = nullptr;
  Steinberg_Vst_IEditController* controller = nullptr;
};

// Each instance its own lowpass coefficient, so that values crossing between
// instances would show.
double lowpassNormalized(int instance) { return 0.2 + 0.25 * instance; }

void bringUp(const LoadedModule& module, Pair& p, Steinberg_FUnknown* context) {
  p.component = module.create<Steinberg_Vst_IComponent>(module.classId(0), Steinberg_Vst_IComponent_iid);
  p.controller = module.create<Steinberg_Vst_IEditController>(module.classId(1), Steinberg_Vst_IEditController_iid);
  ASSERT_TRUE(p.component != nullptr && p.controller != nullptr);
  p.audio = queryAs<Steinberg_Vst_IAudioProcessor>(p.component, Steinberg_Vst_IAudioProcessor_iid);
  ASSERT_NE(p.audio, nullptr);
  ASSERT_EQ(p.component->lpVtbl->initialize(p.component, context), Steinberg_kResultOk);
  ASSERT_EQ(p.controller->lpVtbl->initialize(p.controller, context), Steinberg_kResultOk);
  for (auto dir : {Steinberg_Vst_BusDirections_kInput, Steinberg_Vst_BusDirections_kOutput})
    ASSERT_EQ(p.component->lpVtbl->activateBus(p.component, Steinberg_Vst_MediaTypes_kAudio, dir, 0, 1),
              Steinberg_kResultOk);
  Steinberg_Vst_ProcessSetup setup{Steinberg_Vst_ProcessModes_kRealtime, Steinberg_Vst_SymbolicSampleSizes_kSample32,
                                   64, 44100};
  ASSERT_EQ(p.audio->lpVtbl->setupProcessing(p.audio, &setup), Steinberg_kResultOk);
  ASSERT_EQ(p.component->lpVtbl->setActive(p.component, 1), Steinberg_kResultOk);
}

void runBlocks(Pair& p, int instance) {
  ScriptedChanges changes;
  changes.add(cutoffId, {{0, 0.3}, {31, 0.6}});
  changes.add(lowpassCoefficientId, {{0, lowpassNormalized(instance)}});
  std::vector<float> ramp(64);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 64 - 0.5f;
  MonoBlock first(ramp, changes.changes());
  MonoBlock second(ramp);
  ASSERT_EQ(p.audio->lpVtbl->process(p.audio, first.get()), Steinberg_kResultOk);
  ASSERT_EQ(p.audio->lpVtbl->process(p.audio, second.get()), Steinberg_kResultOk);
  for (float x : second.output) ASSERT_TRUE(std::isfinite(x));
}

// The processor's saved state, handed to its controller as a host does.
void copyState(Pair& p, int instance) {
  MemoryStream saved;
  ASSERT_EQ(p.component->lpVtbl->getState(p.component, saved.stream()), Steinberg_kResultOk);
  MemoryStream restored(saved.bytes);
  ASSERT_EQ(p.controller->lpVtbl->setComponentState(p.controller, restored.stream()), Steinberg_kResultOk);
  const double lowpass = p.controller->lpVtbl->getParamNormalized(p.controller, lowpassCoefficientId);
  // The plain value went through float32, so the normalized one comes back
  // within float precision of what was sent.
  EXPECT_NEAR(lowpass, lowpassNormalized(instance), 1e-7) << "instance " << instance;
}

void bringDown(Pair& p) {
  EXPECT_EQ(p.component->lpVtbl->setActive(p.component, 0), Steinberg_kResultOk);
  EXPECT_EQ(p.component->lpVtbl->terminate(p.component), Steinberg_kResultOk);
  EXPECT_EQ(p.controller->lpVtbl->terminate(p.controller), Steinberg_kResultOk);
  EXPECT_EQ(p.audio->lpVtbl->release(p.audio), 1u);
  EXPECT_EQ(p.component->lpVtbl->release(p.component), 0u);
  EXPECT_EQ(p.controller->lpVtbl->release(p.controller), 0u);
}

TEST(ModuleLifecycle, SeveralInstancesOfBothClassesLiveAndDieBetweenEntryAndExit) {
  for (int load = 0; load < 2; ++load) {
    LoadedModule module(QUORVEL_BUNDLE_PATH);
    Steinberg_FUnknown context{nullptr};  // never called: only its address matters
    std::array<Pair, instances> pairs;
    for (Pair& p : pairs) ASSERT_NO_FATAL_FAILURE(bringUp(module, p, &context));
    for (int i = 0; i < instances; ++i) ASSERT_NO_FATAL_FAILURE(runBlocks(pairs[i], i));
    for (int i = 0; i < instances; ++i) ASSERT_NO_FATAL_FAILURE(copyState(pairs[i], i));
    for (Pair& p : pairs) bringDown(p);
  }
}

}  // namespace
