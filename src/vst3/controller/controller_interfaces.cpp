// The controller object: its two method tables, the shared FUnknown code,
// creation, the IPluginBase life cycle, the component handler it holds, and
// the methods that answer the same for every input.
#include <cstdlib>

#include "vst3/abi/result.h"
#include "vst3/abi/uid.h"
#include "vst3/controller/controller_instance.h"
#include "vst3/controller/controller_object.h"
#include "vst3/uid_equal.h"

namespace {

// FUnknown, IPluginBase and IEditController share the object's own address.
bool isEditControllerId(const char* iid) {
  return uidEqual(iid, Steinberg_FUnknown_iid) || uidEqual(iid, Steinberg_IPluginBase_iid) ||
         uidEqual(iid, Steinberg_Vst_IEditController_iid);
}

// The one queryInterface of both interfaces.
Steinberg_tresult controllerQueryInterface(controllerObject* controller, const Steinberg_TUID iid, void** obj) {
  if (isEditControllerId(iid)) {
    *obj = &controller->vtblIEditController;
  } else if (uidEqual(iid, Steinberg_Vst_IMidiMapping_iid)) {
    *obj = &controller->vtblIMidiMapping;
  } else {
    *obj = nullptr;
    return Steinberg_kNoInterface;
  }
  ++controller->refCount;
  return Steinberg_kResultOk;
}

void controllerDestroy(controllerObject* controller) {
  if (controller->componentHandler != nullptr)
    controller->componentHandler->lpVtbl->release(controller->componentHandler);
  std::free(controller);
}

template <std::size_t Offset>
using controllerEntry = interfaceEntry<controllerObject, Offset, controllerQueryInterface, controllerDestroy>;
using editControllerEntry = controllerEntry<offsetof(controllerObject, vtblIEditController)>;
using midiMappingEntry = controllerEntry<offsetof(controllerObject, vtblIMidiMapping)>;

constexpr auto controllerIEditControllerQueryInterface = &editControllerEntry::queryInterface;
constexpr auto controllerIEditControllerAddRef = &editControllerEntry::addRef;
constexpr auto controllerIEditControllerRelease = &editControllerEntry::release;
constexpr auto controllerIMidiMappingQueryInterface = &midiMappingEntry::queryInterface;
constexpr auto controllerIMidiMappingAddRef = &midiMappingEntry::addRef;
constexpr auto controllerIMidiMappingRelease = &midiMappingEntry::release;

void setDefaults(controllerObject* controller) {
  for (int j = 0; j < parameterCount; ++j) controller->parameters[j] = parameterInData[j].def;
}

// Host thread. kResultOk, with the values back at their defaults; kResultFalse
// when already initialized, changing nothing. A null context leaves the
// controller uninitialized.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerInitialize(void* thisInterface, Steinberg_FUnknown* context) {
  controllerObject* controller = controllerOf(thisInterface);
  if (controller->context != nullptr) return Steinberg_kResultFalse;
  controller->context = context;
  setDefaults(controller);
  return Steinberg_kResultOk;
}

// Host thread. Always kResultOk; the values and the handler stay.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerTerminate(void* thisInterface) {
  controllerOf(thisInterface)->context = nullptr;
  return Steinberg_kResultOk;
}

// Host thread. kNotImplemented: the controller has no state of its own beyond
// the processor's, which reaches it through setComponentState.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerSetState(void*, Steinberg_IBStream*) {
  return Steinberg_kNotImplemented;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetState(void*, Steinberg_IBStream*) {
  return Steinberg_kNotImplemented;
}

// Host thread. Always kResultOk. The handler is held, counted, and never called.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerSetComponentHandler(void* thisInterface,
                                                                       Steinberg_Vst_IComponentHandler* handler) {
  controllerObject* controller = controllerOf(thisInterface);
  if (handler == controller->componentHandler) return Steinberg_kResultOk;
  if (controller->componentHandler != nullptr)
    controller->componentHandler->lpVtbl->release(controller->componentHandler);
  controller->componentHandler = handler;
  if (handler != nullptr) handler->lpVtbl->addRef(handler);
  return Steinberg_kResultOk;
}

// Host thread. Null for every name: there is no editor.
Steinberg_IPlugView* SMTG_STDMETHODCALLTYPE controllerCreateView(void*, Steinberg_FIDString) { return nullptr; }

// Host thread. kInvalidArgument for every input, the id unwritten: no MIDI
// controller is mapped.
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetMidiControllerAssignment(void*, Steinberg_int32, Steinberg_int16,
                                                                               Steinberg_Vst_CtrlNumber,
                                                                               Steinberg_Vst_ParamID*) {
  return Steinberg_kInvalidArgument;
}

const Steinberg_Vst_IEditControllerVtbl controllerVtblIEditController = {
    .queryInterface = controllerIEditControllerQueryInterface,
    .addRef = controllerIEditControllerAddRef,
    .release = controllerIEditControllerRelease,
    .initialize = controllerInitialize,
    .terminate = controllerTerminate,
    .setComponentState = controllerSetComponentState,
    .setState = controllerSetState,
    .getState = controllerGetState,
    .getParameterCount = controllerGetParameterCount,
    .getParameterInfo = controllerGetParameterInfo,
    .getParamStringByValue = controllerGetParamStringByValue,
    .getParamValueByString = controllerGetParamValueByString,
    .normalizedParamToPlain = controllerNormalizedParamToPlain,
    .plainParamToNormalized = controllerPlainParamToNormalized,
    .getParamNormalized = controllerGetParamNormalized,
    .setParamNormalized = controllerSetParamNormalized,
    .setComponentHandler = controllerSetComponentHandler,
    .createView = controllerCreateView,
};

const Steinberg_Vst_IMidiMappingVtbl controllerVtblIMidiMapping = {
    .queryInterface = controllerIMidiMappingQueryInterface,
    .addRef = controllerIMidiMappingAddRef,
    .release = controllerIMidiMappingRelease,
    .getMidiControllerAssignment = controllerGetMidiControllerAssignment,
};

}  // namespace

Steinberg_tresult controllerCreateInstance(Steinberg_FIDString iid, void** obj) {
  // IMidiMapping is offered by queryInterface on the created object only.
  if (!isEditControllerId(iid)) return Steinberg_kNoInterface;
  auto* controller = static_cast<controllerObject*>(std::malloc(sizeof(controllerObject)));
  if (controller == nullptr) return Steinberg_kOutOfMemory;
  controller->vtblIEditController = &controllerVtblIEditController;
  controller->vtblIMidiMapping = &controllerVtblIMidiMapping;
  controller->refCount = 1;
  controller->context = nullptr;
  controller->componentHandler = nullptr;
  // A host may read values before the first initialize; they read as defaults.
  setDefaults(controller);
  *obj = &controller->vtblIEditController;
  return Steinberg_kResultOk;
}
