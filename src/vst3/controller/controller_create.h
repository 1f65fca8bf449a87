// The factory's creation branch for the controller class.
#pragma once

#include "abi/types.h"

// [any thread] kResultOk with the new controller's IEditController pointer in
// *obj (count 1); kNoInterface for any IID but FUnknown, IPluginBase and
// IEditController, or kOutOfMemory, both with *obj untouched.
Steinberg_tresult controllerCreateInstance(Steinberg_FIDString iid, void** obj);
