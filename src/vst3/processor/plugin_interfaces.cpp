// The processor's identity: creation, queryInterface and the shared count,
// initialize and terminate, the fixed answers, and the method tables.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "abi/constants.h"
#include "abi/result.h"
#include "data/product.h"
#include "interface_entry.h"
#include "processor/params_intake.h"
#include "processor/params_lock.h"
#include "processor/plugin_create.h"
#include "processor/plugin_methods.h"

namespace {

// Until the host's setupProcessing: an ordinary rate, so that a host that
// activates first still gets a finite, working filter.
constexpr float startSampleRate = 44100.0f;

// At the last release only: the host has terminated (or never initialized) it.
void pluginDestroy(pluginObject* record) { std::free(record); }

// FUnknown and IPluginBase are the IComponent pointer, the record's start.
constexpr interfaceMap pluginInterfaces{
    interfaceEntry{Steinberg_FUnknown_iid, &pluginObject::vtblIComponent},
    interfaceEntry{Steinberg_IPluginBase_iid, &pluginObject::vtblIComponent},
    interfaceEntry{Steinberg_Vst_IComponent_iid, &pluginObject::vtblIComponent},
    interfaceEntry{Steinberg_Vst_IAudioProcessor_iid, &pluginObject::vtblIAudioProcessor},
    interfaceEntry{Steinberg_Vst_IProcessContextRequirements_iid, &pluginObject::vtblIProcessContextRequirements},
};

// One set of the three FUnknown functions per method-table member. Each set steps back to the
// record from its own member's address, so a method table must be filled from the set made for its
// member; another set would compute a wrong record address and change the count at the wrong
// place.
template <auto Member>
using pluginUnknown = unknownEntries<Member, pluginInterfaces, pluginDestroy>;
using pluginIComponent = pluginUnknown<&pluginObject::vtblIComponent>;
using pluginIAudioProcessor = pluginUnknown<&pluginObject::vtblIAudioProcessor>;
using pluginIProcessContextRequirements = pluginUnknown<&pluginObject::vtblIProcessContextRequirements>;

}  // namespace

// Shared by creation and pluginInitialize. It leaves the method tables, refCount, context and
// sampleRate alone, so a rate given before initialize survives it. effectMemory is overwritten,
// not freed: a block still held must have been freed first, as pluginTerminate does.
void pluginStartValues(pluginObject& record) {
  effect_init(record.effect);
  for (int j = 0; j < parameterCount; ++j) {
    record.paramValues[j] = static_cast<float>(parameterInData[j].def);
    // Two numberings meet here: j is the data index used by the record's arrays, while the effect
    // is addressed by the entry's own index. The effect gets the value already narrowed to float,
    // so both hold the same number.
    effect_set_parameter(record.effect, parameterInData[j].index, record.paramValues[j]);
  }
  // Makes the state side's copy equal to the audio side's, which is what the synced mark set below
  // asserts.
  std::memcpy(record.paramValuesSync, record.paramValues, sizeof(record.paramValuesSync));
  // Serves as initialization: it stores 0 without the lock having been taken, so no other call may
  // be using the record at this point.
  paramsLockRelease(record);
  paramsSyncedSet(record, 1);
  record.paramsFromState = 0;
  record.laterQueues = 0;
  // Together with paramsSynced at 1 this makes paramsAgreed true, so a first block without
  // parameter queues skips both passes.
  record.heldLast = 1;
  record.busesActive = 0;
  record.inputBusActive = 0;
  record.outputBusActive = 0;
  record.effectMemory = nullptr;
}

// The context is only the mark of the initialized state: never called, not counted.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginInitialize(void* thisInterface, Steinberg_FUnknown* context) {
  pluginObject* record = recordOf<&pluginObject::vtblIComponent>(thisInterface);
  // Tested before anything is written, so a repeated initialize fails without resetting the
  // current parameter values.
  if (record->context != nullptr) return Steinberg_kResultFalse;
  record->context = context;
  pluginStartValues(*record);
  return Steinberg_kResultOk;
}

// Clearing the mark lets initialize succeed again. pluginDestroy frees the record alone, so
// effectMemory has to go here; nulling it makes a second terminate harmless, since free accepts
// null.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginTerminate(void* thisInterface) {
  pluginObject* record = recordOf<&pluginObject::vtblIComponent>(thisInterface);
  record->context = nullptr;
  std::free(record->effectMemory);
  record->effectMemory = nullptr;
  return Steinberg_kResultOk;
}

// The same ID under which the factory lists the controller class, so the host can pass it to
// createInstance.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetControllerClassId(void*, Steinberg_TUID classId) {
  if (classId == nullptr) return Steinberg_kResultFalse;
  std::memcpy(classId, dataControllerCID.bytes, sizeof(dataControllerCID.bytes));
  return Steinberg_kResultOk;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetIoMode(void*, Steinberg_Vst_IoMode) {
  return Steinberg_kNotImplemented;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginGetRoutingInfo(void*, Steinberg_Vst_RoutingInfo*,
                                                              Steinberg_Vst_RoutingInfo*) {
  return Steinberg_kNotImplemented;
}

// Every size but 32-bit is declined, 64-bit included.
Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginCanProcessSampleSize(void*, Steinberg_int32 symbolicSampleSize) {
  return symbolicSampleSize == Steinberg_Vst_SymbolicSampleSizes_kSample32 ? Steinberg_kResultOk
                                                                           : Steinberg_kNotImplemented;
}

Steinberg_uint32 SMTG_STDMETHODCALLTYPE pluginGetLatencySamples(void*) { return 0; }
// Zero means no tail: the output does not outlast the input.
Steinberg_uint32 SMTG_STDMETHODCALLTYPE pluginGetTailSamples(void*) { return 0; }

Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetupProcessing(void* thisInterface, Steinberg_Vst_ProcessSetup* setup) {
  const float rate = static_cast<float>(setup->sampleRate);
  // Tested after narrowing: a double such as 1e39 exceeds the float range, becomes infinity and is
  // refused like NaN. signbit also catches -0.0, which a comparison with 0 would miss. A refused
  // rate leaves the stored one in place.
  if (!std::isfinite(rate) || std::signbit(rate)) return Steinberg_kInvalidArgument;
  // The call arrives through the IAudioProcessor pointer, so the step back must name that member,
  // not vtblIComponent.
  recordOf<&pluginObject::vtblIAudioProcessor>(thisInterface)->sampleRate = rate;
  return Steinberg_kResultOk;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE pluginSetProcessing(void*, Steinberg_TBool) {
  return Steinberg_kNotImplemented;
}

// No flags: the processor asks for no process context fields.
Steinberg_uint32 SMTG_STDMETHODCALLTYPE pluginGetProcessContextRequirements(void*) { return 0; }

namespace {

// One constant table serves all instances. Every function in it receives the address of
// vtblIComponent and must recover the record through that member.
const Steinberg_Vst_IComponentVtbl pluginVtblIComponent = {
    .queryInterface = pluginIComponent::queryInterface,
    .addRef = pluginIComponent::addRef,
    .release = pluginIComponent::release,
    .initialize = pluginInitialize,
    .terminate = pluginTerminate,
    .getControllerClassId = pluginGetControllerClassId,
    .setIoMode = pluginSetIoMode,
    .getBusCount = pluginGetBusCount,
    .getBusInfo = pluginGetBusInfo,
    .getRoutingInfo = pluginGetRoutingInfo,
    .activateBus = pluginActivateBus,
    .setActive = pluginSetActive,
    .setState = pluginSetState,
    .getState = pluginGetState,
};

const Steinberg_Vst_IAudioProcessorVtbl pluginVtblIAudioProcessor = {
    .queryInterface = pluginIAudioProcessor::queryInterface,
    .addRef = pluginIAudioProcessor::addRef,
    .release = pluginIAudioProcessor::release,
    .setBusArrangements = pluginSetBusArrangements,
    .getBusArrangement = pluginGetBusArrangement,
    .canProcessSampleSize = pluginCanProcessSampleSize,
    .getLatencySamples = pluginGetLatencySamples,
    .setupProcessing = pluginSetupProcessing,
    .setProcessing = pluginSetProcessing,
    .process = pluginProcess,
    .getTailSamples = pluginGetTailSamples,
};

const Steinberg_Vst_IProcessContextRequirementsVtbl pluginVtblIProcessContextRequirements = {
    .queryInterface = pluginIProcessContextRequirements::queryInterface,
    .addRef = pluginIProcessContextRequirements::addRef,
    .release = pluginIProcessContextRequirements::release,
    .getProcessContextRequirements = pluginGetProcessContextRequirements,
};

// Every byte defined (a null context, channel slots and stream; the effect's
// derived fields too) and every field at the value initialize would give, so
// that a host calling getState, setState, setActive or process first meets no
// garbage lock byte or pointer.
void pluginStart(pluginObject& record) {
  // Has to come first, as it would wipe the fields set below; the memory arrives from malloc
  // uncleared.
  std::memset(&record, 0, sizeof(record));
  record.vtblIComponent = &pluginVtblIComponent;
  record.vtblIAudioProcessor = &pluginVtblIAudioProcessor;
  record.vtblIProcessContextRequirements = &pluginVtblIProcessContextRequirements;
  // This is the reference handed to the creator: createFromMap looks the pointer up without
  // raising the count.
  record.refCount = 1;
  record.sampleRate = startSampleRate;
  pluginStartValues(record);
  paramsPlainCacheStart(record);
}

}  // namespace

Steinberg_tresult pluginCreateInstance(Steinberg_FIDString iid, void** obj) {
  // All the map's entries keep atCreation at its default of true, so any interface queryInterface
  // answers can also be requested at creation.
  return createFromMap(pluginInterfaces, pluginStart, iid, obj);
}
