// Reads the whole content of a host stream into a heap buffer. Shared by the
// processor's setState and the controller's setComponentState.
#pragma once

#include <cstdint>

#include "abi/ihost.h"

// [host thread] 0 with the content in *data (the caller frees it; null for an
// empty stream) and its size in *length, or -1 on any stream or memory failure
// with nothing left allocated. Reading always starts at the stream's start.
int stateRead(Steinberg_IBStream* stream, void** data, std::int64_t* length);
