// The edit controller's record. The host sees it through its interfaces; the
// address of each method-table member below is that interface's pointer.
#pragma once

#include <cstddef>

#include "abi/icontroller.h"
#include "abi/ihost.h"
#include "data/parameters.h"

struct controllerObject {
  const Steinberg_Vst_IEditControllerVtbl* vtblIEditController;  // its address: IEditController, FUnknown
  const Steinberg_Vst_IMidiMappingVtbl* vtblIMidiMapping;        // its address: IMidiMapping
  Steinberg_uint32 refCount;                                     // shared by both interfaces
  Steinberg_FUnknown* context;                                   // non-null while initialized; not counted
  double parameters[parameterCount];                             // plain values by data index
  Steinberg_Vst_IComponentHandler* componentHandler;             // one counted reference when non-null
};

// The method-table pointers lead the record, in this order.
static_assert(offsetof(controllerObject, vtblIEditController) == 0);
static_assert(offsetof(controllerObject, vtblIMidiMapping) == sizeof(void*));
