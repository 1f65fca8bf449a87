// The controller's entry points, defined across the files of this folder and
// gathered into its method tables, besides the FUnknown entries. The host calls
// the controller from one thread at a time, and it takes no lock. Each tag says
// which thread may call it; the text after it, what it answers.
#pragma once

#include "abi/icontroller.h"
#include "abi/ihost.h"
#include "controller/controller_object.h"
#include "interface_entry.h"

// controller_interfaces.cpp: the life cycle, the handler, the fixed answers.

// [host thread] kResultOk, the values back at their defaults; kResultFalse,
// changing nothing, when already initialized. A null context leaves the
// controller uninitialized.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerInitialize(void* thisInterface, Steinberg_FUnknown* context);
// [host thread] Always kResultOk; the values and the handler stay.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerTerminate(void* thisInterface);
// [host thread] kNotImplemented, the stream untouched: the controller has no
// state of its own; the processor's reaches it through setComponentState.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerSetState(void* thisInterface, Steinberg_IBStream* state);
// [host thread] kNotImplemented, the stream untouched, as for setState.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetState(void* thisInterface, Steinberg_IBStream* state);
// [host thread] Always kResultOk. The handler is held, counted, and never called.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerSetComponentHandler(void* thisInterface,
                                                                       Steinberg_Vst_IComponentHandler* handler);
// [host thread] Null for every name: there is no editor.
Steinberg_IPlugView* SMTG_STDMETHODCALLTYPE controllerCreateView(void* thisInterface, Steinberg_FIDString name);
// [host thread] kInvalidArgument for every input, the id unwritten: no MIDI
// controller is mapped.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetMidiControllerAssignment(void* thisInterface,
                                                                               Steinberg_int32 busIndex,
                                                                               Steinberg_int16 channel,
                                                                               Steinberg_Vst_CtrlNumber number,
                                                                               Steinberg_Vst_ParamID* id);

// controller_parameters.cpp: the stored values and their descriptions.

// [host thread] kResultOk with every value taken from the blob at the stream's
// start, each conformed; longer content is accepted and only its start used.
// kResultFalse, changing nothing, for a null stream, a stream error, content
// shorter than a blob or a NaN among the values.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerSetComponentState(void* thisInterface, Steinberg_IBStream* state);
// [host thread] The number of parameters: the size of the parameter table.
Steinberg_int32 SMTG_STDMETHODCALLTYPE controllerGetParameterCount(void* thisInterface);
// [host thread] kResultOk with the whole description of the parameter at that
// position; kResultFalse, the record untouched, for a position outside the table.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetParameterInfo(void* thisInterface, Steinberg_int32 paramIndex,
                                                                    Steinberg_Vst_ParameterInfo* info);
// [host thread] The stored value in normalized form; 0 for an ID that names
// no parameter, as the method has no way to refuse one.
Steinberg_Vst_ParamValue SMTG_STDMETHODCALLTYPE controllerGetParamNormalized(void* thisInterface,
                                                                             Steinberg_Vst_ParamID id);
// [host thread] kResultOk with the value mapped to plain and conformed (the
// normalized value itself is not limited); kResultFalse, storing nothing, for
// an ID that names no parameter or a NaN.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerSetParamNormalized(void* thisInterface, Steinberg_Vst_ParamID id,
                                                                      Steinberg_Vst_ParamValue value);

// controller_conversions.cpp: pure conversions between normalized, plain and
// text forms; none touches the stored values, none limits its result.

// [host thread] kResultOk with the plain value as text, two decimals,
// truncated, a value beyond the range shown as it is; kResultFalse, the string
// untouched, for an ID that names no parameter.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetParamStringByValue(void* thisInterface, Steinberg_Vst_ParamID id,
                                                                         Steinberg_Vst_ParamValue valueNormalized,
                                                                         Steinberg_String128 string);
// [host thread] kResultOk with the parsed plain value in normalized form (text
// below the cutoff's range gives a negative value, 0 Hz minus infinity);
// kResultFalse, nothing written, for an ID that names no parameter.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetParamValueByString(void* thisInterface, Steinberg_Vst_ParamID id,
                                                                         Steinberg_TChar* string,
                                                                         Steinberg_Vst_ParamValue* valueNormalized);
// [host thread] The plain value; 0 for an ID that names no parameter, as the
// method has no way to refuse one.
Steinberg_Vst_ParamValue SMTG_STDMETHODCALLTYPE controllerNormalizedParamToPlain(
    void* thisInterface, Steinberg_Vst_ParamID id, Steinberg_Vst_ParamValue valueNormalized);
// [host thread] The normalized value; 0 for an ID that names no parameter, as
// the method has no way to refuse one.
Steinberg_Vst_ParamValue SMTG_STDMETHODCALLTYPE controllerPlainParamToNormalized(void* thisInterface,
                                                                                 Steinberg_Vst_ParamID id,
                                                                                 Steinberg_Vst_ParamValue plainValue);
