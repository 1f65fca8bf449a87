#include "host/component_handler.h"

#include "abi/result.h"

namespace {

CountingComponentHandler* self(void* thisInterface) {
  return static_cast<CountingComponentHandler*>(static_cast<Steinberg_Vst_IComponentHandler*>(thisInterface));
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE queryInterface(void*, const Steinberg_TUID, void** obj) {
  *obj = nullptr;
  return Steinberg_kNoInterface;
}
Steinberg_uint32 SMTG_STDMETHODCALLTYPE addRef(void* thisInterface) { return ++self(thisInterface)->refCount; }
Steinberg_uint32 SMTG_STDMETHODCALLTYPE release(void* thisInterface) { return --self(thisInterface)->refCount; }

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

const Steinberg_Vst_IComponentHandlerVtbl handlerVtbl = {
    .queryInterface = queryInterface,
    .addRef = addRef,
    .release = release,
    .beginEdit = edit,
    .performEdit = performEdit,
    .endEdit = edit,
    .restartComponent = restartComponent,
};

}  // namespace

CountingComponentHandler::CountingComponentHandler() : Steinberg_Vst_IComponentHandler{&handlerVtbl} {}
