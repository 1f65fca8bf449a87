// A scene through the built bundle, as a host renders it.
#pragma once

#include <vector>

#include "host/loaded_module.h"
#include "scenes.h"

// The output, one sample for each input sample; empty when the processor
// refused a call.
std::vector<float> render(const vst3host::LoadedModule& module, const Scene& scene);
