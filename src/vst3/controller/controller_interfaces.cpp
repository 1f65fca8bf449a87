// The controller object: its method tables, the shared FUnknown code,
// creation, the IPluginBase life cycle, the component handler it holds, and
// the methods that answer the same for every input.
#include <cstdlib>

#include "abi/result.h"
#include "controller/controller_create.h"
#include "controller/controller_methods.h"

namespace {

// Passed to unknownEntries as the way to end the object. It gives back the one count the
// controller holds on its handler. The context needs no such step, because controllerInitialize
// stores it without addRef.
void controllerDestroy(controllerObject* controller) {
  if (controller->componentHandler != nullptr)
    controller->componentHandler->lpVtbl->release(controller->componentHandler);
  // No destructor runs here, so a field that owns something must be given back by hand above this
  // line. The memory must come from the malloc family.
  std::free(controller);
}

// FUnknown and IPluginBase are the IEditController pointer, the object's own
// address. IMidiMapping is offered by queryInterface on the created object only.
constexpr interfaceMap controllerInterfaces{
    interfaceEntry{Steinberg_FUnknown_iid, &controllerObject::vtblIEditController},
    interfaceEntry{Steinberg_IPluginBase_iid, &controllerObject::vtblIEditController},
    interfaceEntry{Steinberg_Vst_IEditController_iid, &controllerObject::vtblIEditController},
    interfaceEntry{Steinberg_Vst_IMidiMapping_iid, &controllerObject::vtblIMidiMapping, false},
};

// An interface pointer points at one of the object's table pointer fields, not always at its
// start, so the FUnknown code is built once per field. Both sets share one map and one destroy
// function.
template <auto Member>
using controllerUnknown = unknownEntries<Member, controllerInterfaces, controllerDestroy>;
using controllerIEditController = controllerUnknown<&controllerObject::vtblIEditController>;
using controllerIMidiMapping = controllerUnknown<&controllerObject::vtblIMidiMapping>;

// The values a new or re-initialized controller starts from: the defaults.
void controllerStartValues(controllerObject& controller) {
  // Copied without conversion: def and the stored values are both plain, not normalized, and share
  // the index j.
  for (int j = 0; j < parameterCount; ++j) controller.parameters[j] = parameterInData[j].def;
}

}  // namespace

Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerInitialize(void* thisInterface, Steinberg_FUnknown* context) {
  controllerObject* controller = recordOf<&controllerObject::vtblIEditController>(thisInterface);
  // The context doubles as the initialized mark. Testing it before any write keeps the values of a
  // running controller when initialize is called twice.
  if (controller->context != nullptr) return Steinberg_kResultFalse;
  controller->context = context;
  // After initialize, a changed value, terminate and initialize again, the changed value is gone
  // and the default is back.
  controllerStartValues(*controller);
  return Steinberg_kResultOk;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerTerminate(void* thisInterface) {
  // Clearing the mark lets the next controllerInitialize succeed. There is no release, since no
  // count was taken on the context.
  recordOf<&controllerObject::vtblIEditController>(thisInterface)->context = nullptr;
  return Steinberg_kResultOk;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerSetState(void*, Steinberg_IBStream*) {
  return Steinberg_kNotImplemented;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetState(void*, Steinberg_IBStream*) {
  return Steinberg_kNotImplemented;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerSetComponentHandler(void* thisInterface,
                                                                       Steinberg_Vst_IComponentHandler* handler) {
  controllerObject* controller = recordOf<&controllerObject::vtblIEditController>(thisInterface);
  // Without this test, setting the handler already held would release it before counting it again,
  // and that release could be its last.
  if (handler == controller->componentHandler) return Steinberg_kResultOk;
  if (controller->componentHandler != nullptr)
    controller->componentHandler->lpVtbl->release(controller->componentHandler);
  controller->componentHandler = handler;
  // A null handler is valid: the old one has been released above and the controller then holds
  // none.
  if (handler != nullptr) handler->lpVtbl->addRef(handler);
  return Steinberg_kResultOk;
}

Steinberg_IPlugView* SMTG_STDMETHODCALLTYPE controllerCreateView(void*, Steinberg_FIDString) { return nullptr; }

Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetMidiControllerAssignment(void*, Steinberg_int32, Steinberg_int16,
                                                                               Steinberg_Vst_CtrlNumber,
                                                                               Steinberg_Vst_ParamID*) {
  return Steinberg_kInvalidArgument;
}

namespace {

// The first five entries follow the order of Steinberg_IPluginBaseVtbl, and the first three that
// of Steinberg_FUnknownVtbl. This is why one pointer can serve as all three interfaces.
const Steinberg_Vst_IEditControllerVtbl controllerVtblIEditController = {
    .queryInterface = controllerIEditController::queryInterface,
    .addRef = controllerIEditController::addRef,
    .release = controllerIEditController::release,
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

// The FUnknown entries differ from those above because thisInterface here points at the
// vtblIMidiMapping field.
const Steinberg_Vst_IMidiMappingVtbl controllerVtblIMidiMapping = {
    .queryInterface = controllerIMidiMapping::queryInterface,
    .addRef = controllerIMidiMapping::addRef,
    .release = controllerIMidiMapping::release,
    .getMidiControllerAssignment = controllerGetMidiControllerAssignment,
};

// Prepares a new object for createFromMap. The null context lets the first controllerInitialize
// pass, and the null handler keeps controllerSetComponentHandler and controllerDestroy from
// releasing a pointer never set.
void controllerStart(controllerObject& controller) {
  controller.vtblIEditController = &controllerVtblIEditController;
  controller.vtblIMidiMapping = &controllerVtblIMidiMapping;
  controller.refCount = 1;
  controller.context = nullptr;
  controller.componentHandler = nullptr;
  // A host may read values before the first initialize; they read as defaults.
  controllerStartValues(controller);
}

}  // namespace

Steinberg_tresult controllerCreateInstance(Steinberg_FIDString iid, void** obj) {
  // The same map serves creation and queryInterface, so a further interface needs an entry there
  // and its table pointer set in controllerStart.
  return createFromMap(controllerInterfaces, controllerStart, iid, obj);
}
