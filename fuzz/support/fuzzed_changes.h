// Parameter changes of every shape a careless host may send: any count of
// queues, null slots, unknown IDs, any offsets, any normalized value (NaN,
// infinities, far outside 0..1), failing getPoint calls and a count that is
// not the slots'.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include "host/parameter_changes.h"

// A normalized value, now and then a special one.
double fuzzedNormalized(FuzzedDataProvider& in);

void addFuzzedChanges(FuzzedDataProvider& in, vst3host::ScriptedChanges& changes);
