// The host context handed to initialize. It offers no interface, so a module
// that asks for host services learns that this host has none.
#pragma once

#include "abi/funknown.h"

namespace vst3host {

struct HostContext : Steinberg_FUnknown {
  HostContext();
  HostContext(const HostContext&) = delete;
  HostContext& operator=(const HostContext&) = delete;
};

}  // namespace vst3host
