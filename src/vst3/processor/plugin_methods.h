// The processor's entry points, defined across the files of this folder and
// gathered into its method tables, and the few internal routines that more than
// one of those files calls. Each tag says which thread may call it; the text
// after it, what it answers.
#pragma once

#include "abi/icomponent.h"
#include "abi/ihost.h"
#include "interface_entry.h"
#include "processor/plugin_object.h"

// IPluginBase and the fixed answers (plugin_interfaces.cpp).

// [host thread] kResultOk, the values back at their defaults; kResultFalse,
// changing nothing, when already initialized. A null context counts as not
// initialized.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginInitialize(void* thisInterface, Steinberg_FUnknown* context);
// [host thread] Always kResultOk; the values and the effect stay until the next initialize.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginTerminate(void* thisInterface);
// [host thread] kResultOk with the controller's class ID; kResultFalse for a null destination.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetControllerClassId(void* thisInterface, Steinberg_TUID classId);
// [host thread] kNotImplemented: no I/O modes.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetIoMode(void* thisInterface, Steinberg_Vst_IoMode mode);
// [host thread] kNotImplemented: no routing.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetRoutingInfo(void* thisInterface, Steinberg_Vst_RoutingInfo* inInfo,
                                                              Steinberg_Vst_RoutingInfo* outInfo);
// [host thread] kResultOk for 32-bit samples, kNotImplemented for any other size.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginCanProcessSampleSize(void* thisInterface,
                                                                    Steinberg_int32 symbolicSampleSize);
// [host thread] 0: a first-order filter has no latency.
Steinberg_uint32 SMTG_STDMETHODCALLTYPE pluginGetLatencySamples(void* thisInterface);
// [host thread] While inactive. kResultOk, and the sample rate kept for the
// next setActive(true); kInvalidArgument, the rate before kept, for a rate that
// narrows to NaN, an infinity or a negative value (-0 among them), at which the
// prewarped cutoff and every output sample would be NaN. +0 and positive
// rates, however small, stay finite.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetupProcessing(void* thisInterface, Steinberg_Vst_ProcessSetup* setup);
// [host thread] kNotImplemented: setActive is notice enough.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetProcessing(void* thisInterface, Steinberg_TBool state);
// [host thread] 0: a first-order filter has no tail worth reporting.
Steinberg_uint32 SMTG_STDMETHODCALLTYPE pluginGetTailSamples(void* thisInterface);
// [any thread] 0: no process-context field is wanted.
Steinberg_uint32 SMTG_STDMETHODCALLTYPE pluginGetProcessContextRequirements(void* thisInterface);

// Buses and arrangements (plugin_buses.cpp): one mono audio input, one mono
// audio output, no event buses.

// [host thread] 1 for each audio direction, 0 otherwise.
Steinberg_int32 SMTG_STDMETHODCALLTYPE pluginGetBusCount(void* thisInterface, Steinberg_Vst_MediaType type,
                                                         Steinberg_Vst_BusDirection dir);
// [host thread] kResultOk with the whole record; kInvalidArgument, bus untouched, for no such bus.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetBusInfo(void* thisInterface, Steinberg_Vst_MediaType type,
                                                          Steinberg_Vst_BusDirection dir, Steinberg_int32 index,
                                                          Steinberg_Vst_BusInfo* bus);
// [host thread] kResultOk in any state, the state byte kept as given and
// counted from the next setActive(true) on; kInvalidArgument for no such bus.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginActivateBus(void* thisInterface, Steinberg_Vst_MediaType type,
                                                           Steinberg_Vst_BusDirection dir, Steinberg_int32 index,
                                                           Steinberg_TBool state);
// [host thread] kResultOk only for one mono input and one mono output;
// kResultFalse for any other offer, kInvalidArgument for a negative count.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetBusArrangements(void* thisInterface,
                                                                  Steinberg_Vst_SpeakerArrangement* inputs,
                                                                  Steinberg_int32 numIns,
                                                                  Steinberg_Vst_SpeakerArrangement* outputs,
                                                                  Steinberg_int32 numOuts);
// [host thread] kResultOk with mono; kInvalidArgument, arr untouched, for no such bus.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetBusArrangement(void* thisInterface, Steinberg_Vst_BusDirection dir,
                                                                 Steinberg_int32 index,
                                                                 Steinberg_Vst_SpeakerArrangement* arr);

// Activation and blocks (plugin_process.cpp).

// [host thread] Always kResultOk; never during process. true restarts the
// effect at rest, at the stored rate, from the values it holds, and decides for
// the whole run whether both buses are on.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetActive(void* thisInterface, Steinberg_TBool state);
// [audio thread] Always kResultOk. Changes at offset 0 reach the effect before
// the block, the last change inside it after the block; the effect is never
// re-parameterized mid-block. Never allocates, waits or calls the system.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginProcess(void* thisInterface, Steinberg_Vst_ProcessData* data);

// Component state (plugin_state.cpp); both may overlap process.

// [host thread] kResultOk when the stream holds exactly one blob without a
// NaN; kResultFalse, nothing taken, otherwise. The values, limited to their
// ranges, reach the effect at the next process call that gets the lock.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetState(void* thisInterface, Steinberg_IBStream* state);
// [host thread] kResultOk when the stream took the whole blob in its one write
// call; kResultFalse otherwise (a short write is not retried). It may overlap
// process, and another getState on another thread: each call writes only to
// its own stream.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetState(void* thisInterface, Steinberg_IBStream* state);

// Internal routines.

// [host thread] The values a new or re-initialized object starts from: the
// defaults in both value arrays and in the effect, the lock free, both buses
// off, no working memory (plugin_interfaces.cpp).
void pluginStartValues(pluginObject& record);

// [host thread] The state side's two critical sections; the caller holds
// paramsLock (plugin_state.cpp). Save copies paramValuesSync out, restore
// copies a conformed state in for the audio thread to take.
void paramsSyncSave(pluginObject& record, float values[parameterCount]);
void paramsSyncRestore(pluginObject& record, const float values[parameterCount]);
