// A VST 3 module whose factory offers no audio effect: its one class is a
// controller. Just enough of the ABI for a host to list it.
#include <cstring>

#include "abi/ifactory.h"
#include "abi/result.h"

namespace {

// The factory's queryInterface: it refuses whatever id is asked for, so a host that asks for a
// later factory interface before using it never reaches the null slots at the end of factoryVtbl.
Steinberg_tresult SMTG_STDMETHODCALLTYPE noInterface(void*, const Steinberg_TUID, void** obj) {
  *obj = nullptr;
  return Steinberg_kNoInterface;
}
// Fills both addRef and release. The factory has static storage, so nothing is counted and release
// frees nothing.
Steinberg_uint32 SMTG_STDMETHODCALLTYPE staticObject(void*) { return 1; }
Steinberg_tresult SMTG_STDMETHODCALLTYPE getFactoryInfo(void*, Steinberg_PFactoryInfo* info) {
  std::memset(info, 0, sizeof *info);
  return Steinberg_kResultOk;
}
Steinberg_int32 SMTG_STDMETHODCALLTYPE countClasses(void*) { return 1; }
Steinberg_tresult SMTG_STDMETHODCALLTYPE getClassInfo(void*, Steinberg_int32 index, Steinberg_PClassInfo* info) {
  if (index != 0) return Steinberg_kInvalidArgument;
  // Zeroing first leaves each field not set below as zero or an empty string.
  std::memset(info, 0, sizeof *info);
  // This category is what makes the module effectless: a host looking for "Audio Module Class"
  // finds no match among the classes.
  std::strcpy(info->category, "Component Controller Class");
  std::strcpy(info->name, "Only a controller");
  return Steinberg_kResultOk;
}
// Refuses even the class that getClassInfo lists, so the module can be listed but nothing in it
// created.
Steinberg_tresult SMTG_STDMETHODCALLTYPE createInstance(void*, Steinberg_FIDString, Steinberg_FIDString, void** obj) {
  *obj = nullptr;
  return Steinberg_kNoInterface;
}

const Steinberg_IPluginFactory3Vtbl factoryVtbl = {
    .queryInterface = noInterface,
    .addRef = staticObject,
    .release = staticObject,
    .getFactoryInfo = getFactoryInfo,
    .countClasses = countClasses,
    .getClassInfo = getClassInfo,
    .createInstance = createInstance,
    .getClassInfo2 = nullptr,
    .getClassInfoUnicode = nullptr,
    .setHostContext = nullptr,
};
Steinberg_IPluginFactory3 factory{&factoryVtbl};

}  // namespace

QUORVEL_EXPORT bool ModuleEntry(void*) { return true; }
QUORVEL_EXPORT bool ModuleExit() { return true; }
QUORVEL_EXPORT Steinberg_IPluginFactory3* GetPluginFactory() { return &factory; }
