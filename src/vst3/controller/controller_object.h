// The edit controller's record, and the entry points its method tables name
// that live outside the file holding the tables.
#pragma once

#include <cstddef>

#include "data/parameters.h"
#include "vst3/abi/icontroller.h"
#include "vst3/abi/ihost.h"
#include "vst3/interface_entry.h"

struct controllerObject {
  const Steinberg_Vst_IEditControllerVtbl* vtblIEditController;  // its address: IEditController, FUnknown
  const Steinberg_Vst_IMidiMappingVtbl* vtblIMidiMapping;        // its address: IMidiMapping
  Steinberg_uint32 refCount;                                     // shared by both interfaces
  Steinberg_FUnknown* context;                                   // non-null while initialized; not counted
  double parameters[parameterCount];                             // plain values by data index
  Steinberg_Vst_IComponentHandler* componentHandler;             // one counted reference when non-null
};

// The interface pointers are the first two members, in this order.
static_assert(offsetof(controllerObject, vtblIEditController) == 0);
static_assert(offsetof(controllerObject, vtblIMidiMapping) == sizeof(void*));

// The host calls every controller method from one thread at a time.

// controller_parameters.cpp: the stored values and their descriptions.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerSetComponentState(void* thisInterface, Steinberg_IBStream* state);
Steinberg_int32 SMTG_STDMETHODCALLTYPE controllerGetParameterCount(void* thisInterface);
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetParameterInfo(void* thisInterface, Steinberg_int32 paramIndex,
                                                                    Steinberg_Vst_ParameterInfo* info);
Steinberg_Vst_ParamValue SMTG_STDMETHODCALLTYPE controllerGetParamNormalized(void* thisInterface,
                                                                             Steinberg_Vst_ParamID id);
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerSetParamNormalized(void* thisInterface, Steinberg_Vst_ParamID id,
                                                                      Steinberg_Vst_ParamValue value);

// controller_conversions.cpp: pure conversions between normalized, plain and
// text forms; none touches the stored values.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetParamStringByValue(void* thisInterface, Steinberg_Vst_ParamID id,
                                                                         Steinberg_Vst_ParamValue valueNormalized,
                                                                         Steinberg_String128 string);
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetParamValueByString(void* thisInterface, Steinberg_Vst_ParamID id,
                                                                         Steinberg_TChar* string,
                                                                         Steinberg_Vst_ParamValue* valueNormalized);
Steinberg_Vst_ParamValue SMTG_STDMETHODCALLTYPE controllerNormalizedParamToPlain(void* thisInterface,
                                                                                 Steinberg_Vst_ParamID id,
                                                                                 Steinberg_Vst_ParamValue valueNormalized);
Steinberg_Vst_ParamValue SMTG_STDMETHODCALLTYPE controllerPlainParamToNormalized(void* thisInterface,
                                                                                 Steinberg_Vst_ParamID id,
                                                                                 Steinberg_Vst_ParamValue plainValue);
