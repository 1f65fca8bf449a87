// The factory's creation branch for the processor class.
#pragma once

#include "abi/types.h"

// [any thread] kResultOk with the requested interface of a new object (count 1)
// in *obj; kNoInterface or kOutOfMemory with *obj left as it was.
Steinberg_tresult pluginCreateInstance(Steinberg_FIDString iid, void** obj);
