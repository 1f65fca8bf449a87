// The controller's copy of the plain values: how many there are, how they are
// described, and how the host reads and sets them.
#include <cmath>
#include <cstring>

#include "abi/result.h"
#include "controller/controller_methods.h"
#include "data/value_rules.h"
#include "state_read.h"

Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerSetComponentState(void* thisInterface, Steinberg_IBStream* state) {
  double values[parameterCount];
  if (!stateRead(state, stateBlobLength::atLeast, values)) return Steinberg_kResultFalse;
  controllerObject* controller = recordOf<&controllerObject::vtblIEditController>(thisInterface);
  for (int j = 0; j < parameterCount; ++j) controller->parameters[j] = values[j];
  return Steinberg_kResultOk;
}

Steinberg_int32 SMTG_STDMETHODCALLTYPE controllerGetParameterCount(void*) { return parameterCount; }

Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetParameterInfo(void*, Steinberg_int32 paramIndex,
                                                                    Steinberg_Vst_ParameterInfo* info) {
  if (paramIndex < 0 || paramIndex >= parameterCount) return Steinberg_kResultFalse;
  std::memcpy(info, &parameterInfo[paramIndex], sizeof(*info));
  return Steinberg_kResultOk;
}

Steinberg_Vst_ParamValue SMTG_STDMETHODCALLTYPE controllerGetParamNormalized(void* thisInterface,
                                                                             Steinberg_Vst_ParamID id) {
  const int j = parameterDataIndex(id);
  if (j < 0) return 0;
  const controllerObject* controller = recordOf<&controllerObject::vtblIEditController>(thisInterface);
  return plainToNormalized(parameterInData[j], controller->parameters[j]);
}

// NaN is tested for apart: conforming would let it through, to be shown and
// handed back to the host.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerSetParamNormalized(void* thisInterface, Steinberg_Vst_ParamID id,
                                                                      Steinberg_Vst_ParamValue value) {
  const int j = parameterDataIndex(id);
  if (j < 0 || std::isnan(value)) return Steinberg_kResultFalse;
  controllerObject* controller = recordOf<&controllerObject::vtblIEditController>(thisInterface);
  controller->parameters[j] = conformPlain(parameterInData[j], normalizedToPlain(parameterInData[j], value));
  return Steinberg_kResultOk;
}
