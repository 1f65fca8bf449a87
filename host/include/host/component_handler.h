// A host component handler that counts references and calls.
#pragma once

#include "abi/ihost.h"

namespace vst3host {

struct CountingComponentHandler : Steinberg_Vst_IComponentHandler {
  CountingComponentHandler();

  Steinberg_Vst_IComponentHandler* handler() { return this; }

  Steinberg_uint32 refCount = 1;  // the test's own reference
  int editCalls = 0;              // beginEdit, performEdit, endEdit and restartComponent
};

}  // namespace vst3host
