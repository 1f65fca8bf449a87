/*
 * Answers a controller's edit notifications by tallying them: the four handler calls ignore their
 * other arguments, add to one shared counter and return kResultOk. Interface queries and reference
 * counting come from the hostUnknown template.
 */
#include "host/component_handler.h"

#include "abi/result.h"
#include "host/unknown.h"

namespace vst3host {

namespace {

// Counted, so that a test sees the references the controller holds; it
// offers no interface beyond the one it is handed as.
using handlerUnknown = hostUnknown<CountingComponentHandler, Steinberg_Vst_IComponentHandler>;
CountingComponentHandler* self(void* thisInterface) { return handlerUnknown::self(thisInterface); }

// Fills both the beginEdit and the endEdit slot, so a begin, one performEdit and an end add 3 to
// editCalls.
Steinberg_tresult SMTG_STDMETHODCALLTYPE edit(void* thisInterface, Steinberg_Vst_ParamID) {
  ++self(thisInterface)->editCalls;
  return Steinberg_kResultOk;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE performEdit(void* thisInterface, Steinberg_Vst_ParamID,
                                                     Steinberg_Vst_ParamValue) {
  ++self(thisInterface)->editCalls;
  return Steinberg_kResultOk;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE restartComponent(void* thisInterface, Steinberg_int32) {
  ++self(thisInterface)->editCalls;
  return Steinberg_kResultOk;
}

// One constant table serves every handler; each object keeps its address, so it needs static
// lifetime.
const Steinberg_Vst_IComponentHandlerVtbl handlerVtbl = {
    .queryInterface = handlerUnknown::queryInterface,
    .addRef = handlerUnknown::addRef,
    .release = handlerUnknown::release,
    .beginEdit = edit,
    .performEdit = performEdit,
    .endEdit = edit,
    .restartComponent = restartComponent,
};

}  // namespace

CountingComponentHandler::CountingComponentHandler() : Steinberg_Vst_IComponentHandler{&handlerVtbl} {}

}  // namespace vst3host
