// Hosts hold references on several threads: a smart pointer released on the
// audio or a worker thread while the main thread queries an interface. Each
// thread here takes and gives back references through an interface of its
// own; the one count every interface shares must end where it began, and the
// last release must be the one that answers 0. The ThreadSanitizer preset runs
// it too, where a count changed by plain increments is reported as a race.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "abi/icomponent.h"
#include "abi/icontroller.h"
#include "host/loaded_module.h"
#include "tested_paths.h"

using namespace vst3host;

namespace {

constexpr int rounds = 20000;
constexpr int threadsPerInterface = 2;

LoadedModule& module() {
  static LoadedModule m(testedBundle());
  return m;
}

// References through each interface at once: addRef and release, and a
// queryInterface for FUnknown released again.
void churn(const std::vector<Steinberg_FUnknown*>& interfaces) {
  std::vector<std::thread> threads;
  for (Steinberg_FUnknown* entry : interfaces)
    for (int t = 0; t < threadsPerInterface; ++t)
      threads.emplace_back([entry] {
        for (int i = 0; i < rounds; ++i) {
          entry->lpVtbl->addRef(entry);
          auto* unknown = queryAs<Steinberg_FUnknown>(entry, Steinberg_FUnknown_iid);
          unknown->lpVtbl->release(unknown);
          entry->lpVtbl->release(entry);
        }
      });
  for (std::thread& t : threads) t.join();
}

// Gives back the references the test holds, one per interface, newest first:
// the counts fall to 0 at the last.
void releaseAll(const std::vector<Steinberg_FUnknown*>& interfaces) {
  Steinberg_uint32 expected = static_cast<Steinberg_uint32>(interfaces.size());
  for (auto it = interfaces.rbegin(); it != interfaces.rend(); ++it) EXPECT_EQ((*it)->lpVtbl->release(*it), --expected);
}

TEST(ModuleReferences, TheProcessorsCountStaysExactAcrossThreads) {
  auto* processor = module().create<Steinberg_FUnknown>(module().classId(0), Steinberg_Vst_IComponent_iid);
  ASSERT_NE(processor, nullptr);
  const std::vector<Steinberg_FUnknown*> interfaces = {
      processor, queryAs<Steinberg_FUnknown>(processor, Steinberg_Vst_IAudioProcessor_iid),
      queryAs<Steinberg_FUnknown>(processor, Steinberg_Vst_IProcessContextRequirements_iid)};
  ASSERT_NE(interfaces[1], nullptr);
  ASSERT_NE(interfaces[2], nullptr);
  churn(interfaces);
  EXPECT_EQ(referenceCount(processor), 3u);
  releaseAll(interfaces);
}

TEST(ModuleReferences, TheControllersCountStaysExactAcrossThreads) {
  auto* controller = module().create<Steinberg_FUnknown>(module().classId(1), Steinberg_Vst_IEditController_iid);
  ASSERT_NE(controller, nullptr);
  const std::vector<Steinberg_FUnknown*> interfaces = {
      controller, queryAs<Steinberg_FUnknown>(controller, Steinberg_Vst_IMidiMapping_iid)};
  ASSERT_NE(interfaces[1], nullptr);
  churn(interfaces);
  EXPECT_EQ(referenceCount(controller), 2u);
  releaseAll(interfaces);
}

}  // namespace
