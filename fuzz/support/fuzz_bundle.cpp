#include "fuzz_bundle.h"

using namespace vst3host;

const LoadedModule& fuzzedBundle() {
  static const LoadedModule module(QUORVEL_BUNDLE_PATH);
  return module;
}

// Loads the bundle before libFuzzer starts, so that the module's coverage
// counters are registered with the target's own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzedBundle();
  return 0;
}
