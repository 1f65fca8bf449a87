// The one reader of the processor state, shared by the processor's setState and
// the controller's setComponentState: the stream's whole content, read from its
// start, decoded as a blob.
#pragma once

#include "abi/ihost.h"
#include "data/parameters.h"
#include "state_blob.h"

// [host thread] true with the values by data index, each conformed, when the
// content's length fits the rule and no value is a NaN; false, values untouched,
// for a null stream, any stream or memory failure, or content the rule refuses.
// Nothing stays allocated.
bool stateRead(Steinberg_IBStream* stream, stateBlobLength rule, double values[parameterCount]);
