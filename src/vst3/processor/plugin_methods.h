// The processor's entry points, defined across the files of this folder and
// gathered into the three method tables, and the few internal routines that
// more than one of those files calls.
#pragma once

#include "vst3/abi/icomponent.h"
#include "vst3/abi/ihost.h"
#include "vst3/interface_entry.h"
#include "vst3/processor/plugin_object.h"

// IPluginBase and the fixed answers (plugin_interfaces.cpp).
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginInitialize(void* thisInterface, Steinberg_FUnknown* context);
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginTerminate(void* thisInterface);
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetControllerClassId(void* thisInterface, Steinberg_TUID classId);
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetIoMode(void* thisInterface, Steinberg_Vst_IoMode mode);
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetRoutingInfo(void* thisInterface, Steinberg_Vst_RoutingInfo* inInfo,
                                                              Steinberg_Vst_RoutingInfo* outInfo);
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginCanProcessSampleSize(void* thisInterface,
                                                                    Steinberg_int32 symbolicSampleSize);
Steinberg_uint32 SMTG_STDMETHODCALLTYPE pluginGetLatencySamples(void* thisInterface);
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetupProcessing(void* thisInterface, Steinberg_Vst_ProcessSetup* setup);
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetProcessing(void* thisInterface, Steinberg_TBool state);
Steinberg_uint32 SMTG_STDMETHODCALLTYPE pluginGetTailSamples(void* thisInterface);
Steinberg_uint32 SMTG_STDMETHODCALLTYPE pluginGetProcessContextRequirements(void* thisInterface);

// Buses and arrangements (plugin_buses.cpp).
Steinberg_int32 SMTG_STDMETHODCALLTYPE pluginGetBusCount(void* thisInterface, Steinberg_Vst_MediaType type,
                                                         Steinberg_Vst_BusDirection dir);
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetBusInfo(void* thisInterface, Steinberg_Vst_MediaType type,
                                                          Steinberg_Vst_BusDirection dir, Steinberg_int32 index,
                                                          Steinberg_Vst_BusInfo* bus);
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginActivateBus(void* thisInterface, Steinberg_Vst_MediaType type,
                                                           Steinberg_Vst_BusDirection dir, Steinberg_int32 index,
                                                           Steinberg_TBool state);
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetBusArrangements(void* thisInterface,
                                                                  Steinberg_Vst_SpeakerArrangement* inputs,
                                                                  Steinberg_int32 numIns,
                                                                  Steinberg_Vst_SpeakerArrangement* outputs,
                                                                  Steinberg_int32 numOuts);
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetBusArrangement(void* thisInterface, Steinberg_Vst_BusDirection dir,
                                                                 Steinberg_int32 index,
                                                                 Steinberg_Vst_SpeakerArrangement* arr);

// Activation and blocks (plugin_process.cpp).
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetActive(void* thisInterface, Steinberg_TBool state);
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginProcess(void* thisInterface, Steinberg_Vst_ProcessData* data);

// Component state (plugin_state.cpp).
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetState(void* thisInterface, Steinberg_IBStream* state);
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetState(void* thisInterface, Steinberg_IBStream* state);

// The values a new or re-initialized object starts from: the defaults in both
// value arrays and in the effect, the lock free, both buses off, no working
// memory (plugin_interfaces.cpp).
void pluginStartValues(pluginObject& record);

// Parameter intake around a block, audio thread (plugin_params.cpp): before is
// true for the pass ahead of the block, false for the one after it.
void processParams(pluginObject& record, const Steinberg_Vst_ProcessData& data, bool before);

// The state side's two critical sections; the caller holds paramsLock
// (plugin_state.cpp). Save copies paramValuesSync out, restore copies a
// conformed state in for the audio thread to take.
void paramsSyncSave(pluginObject& record, float values[parameterCount]);
void paramsSyncRestore(pluginObject& record, const float values[parameterCount]);
