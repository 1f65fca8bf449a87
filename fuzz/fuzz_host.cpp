#include "fuzz_host.h"

// Loads the bundle before libFuzzer starts, so that the module's coverage
// counters are registered with the target's own.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzModule();
  return 0;
}
