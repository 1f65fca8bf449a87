/*
 * Gives the host context its function table: just the three base interface calls, all supplied by
 * the hostUnknown template.
 */
#include "host/host_context.h"

#include "host/unknown.h"

namespace vst3host {

namespace {

using contextUnknown = hostUnknown<HostContext, Steinberg_FUnknown>;

const Steinberg_FUnknownVtbl contextVtbl = {
    .queryInterface = contextUnknown::queryInterface,
    .addRef = contextUnknown::addRef,
    .release = contextUnknown::release,
};

}  // namespace

HostContext::HostContext() : Steinberg_FUnknown{&contextVtbl} {}

}  // namespace vst3host
