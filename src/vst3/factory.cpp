// The one static factory: lists the processor and controller classes in all
// three record forms and creates their instances. It keeps no state.
#include <array>
#include <cstring>

#include "data/product.h"
#include "vst3/abi/constants.h"
#include "vst3/abi/ifactory.h"
#include "vst3/abi/result.h"
#include "vst3/controller/controller_instance.h"
#include "vst3/processor/plugin_create.h"
#include "vst3/uid_equal.h"

namespace {

struct classDescription {
  const Steinberg_UidImage& cid;
  const char* category;
  const char* name;
  const std::array<Steinberg_char16, 64>& nameW;
  Steinberg_uint32 classFlags;
  const char* subCategories;
};

const classDescription classes[] = {
    {dataPluginCID, dataProcessorCategory, dataProductName, dataProductNameW,
     Steinberg_Vst_ComponentFlags_kDistributable, dataProcessorSubCategories},
    {dataControllerCID, dataControllerCategory, dataControllerName, dataVST3ControllerNameW, 0, ""},
};
constexpr Steinberg_int32 classCount = sizeof(classes) / sizeof(classes[0]);

// 8-bit text goes in with its terminator; the rest of the field stays as it was.
void writeText(char* field, const char* text) { std::memcpy(field, text, std::strlen(text) + 1); }

void writeUnits(Steinberg_char16 (&field)[64], const std::array<Steinberg_char16, 64>& units) {
  std::memcpy(field, units.data(), sizeof(field));
}

bool isClassIndex(Steinberg_int32 index) { return index >= 0 && index < classCount; }

// The fields the three record forms share.
template <typename ClassInfo>
void writeCommon(ClassInfo& info, const classDescription& c) {
  std::memcpy(info.cid, c.cid.bytes, sizeof(info.cid));
  info.cardinality = Steinberg_PClassInfo_kManyInstances;
  writeText(info.category, c.category);
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE factoryQueryInterface(void* thisInterface, const Steinberg_TUID iid,
                                                               void** obj) {
  if (uidEqual(iid, Steinberg_FUnknown_iid) || uidEqual(iid, Steinberg_IPluginFactory_iid) ||
      uidEqual(iid, Steinberg_IPluginFactory2_iid) || uidEqual(iid, Steinberg_IPluginFactory3_iid)) {
    *obj = thisInterface;
    return Steinberg_kResultOk;
  }
  *obj = nullptr;
  return Steinberg_kNoInterface;
}

// The factory is static: counting references would mean nothing.
Steinberg_uint32 SMTG_STDMETHODCALLTYPE factoryAddRef(void*) { return 1; }
Steinberg_uint32 SMTG_STDMETHODCALLTYPE factoryRelease(void*) { return 1; }

// Any thread. Always kResultOk.
Steinberg_tresult SMTG_STDMETHODCALLTYPE factoryGetFactoryInfo(void*, Steinberg_PFactoryInfo* info) {
  writeText(info->vendor, dataVendorName);
  writeText(info->url, dataVendorUrl);
  writeText(info->email, dataVendorEmail);
  info->flags = Steinberg_PFactoryInfo_kUnicode;
  return Steinberg_kResultOk;
}

Steinberg_int32 SMTG_STDMETHODCALLTYPE factoryCountClasses(void*) { return classCount; }

// Any thread. kResultOk, or kInvalidArgument with the record untouched.
Steinberg_tresult SMTG_STDMETHODCALLTYPE factoryGetClassInfo(void*, Steinberg_int32 index,
                                                             Steinberg_PClassInfo* info) {
  if (!isClassIndex(index)) return Steinberg_kInvalidArgument;
  const classDescription& c = classes[index];
  writeCommon(*info, c);
  writeText(info->name, c.name);
  return Steinberg_kResultOk;
}

// Any thread. kResultOk, or kInvalidArgument with the record untouched.
Steinberg_tresult SMTG_STDMETHODCALLTYPE factoryGetClassInfo2(void*, Steinberg_int32 index,
                                                              Steinberg_PClassInfo2* info) {
  if (!isClassIndex(index)) return Steinberg_kInvalidArgument;
  const classDescription& c = classes[index];
  writeCommon(*info, c);
  writeText(info->name, c.name);
  info->classFlags = c.classFlags;
  writeText(info->subCategories, c.subCategories);
  info->vendor[0] = 0;  // the vendor is reported by getFactoryInfo only
  writeText(info->version, dataProductVersion);
  writeText(info->sdkVersion, dataVST3SDKVersion);
  return Steinberg_kResultOk;
}

// Any thread. kResultOk, or kInvalidArgument with the record untouched.
Steinberg_tresult SMTG_STDMETHODCALLTYPE factoryGetClassInfoUnicode(void*, Steinberg_int32 index,
                                                                    Steinberg_PClassInfoW* info) {
  if (!isClassIndex(index)) return Steinberg_kInvalidArgument;
  const classDescription& c = classes[index];
  writeCommon(*info, c);
  writeUnits(info->name, c.nameW);
  info->classFlags = c.classFlags;
  writeText(info->subCategories, c.subCategories);
  info->vendor[0] = 0;
  writeUnits(info->version, dataProductVersionW);
  writeUnits(info->sdkVersion, dataVST3SDKVersionW);
  return Steinberg_kResultOk;
}

// Any thread. The creating object's answer; kNoInterface with null for a
// class ID the module does not offer.
Steinberg_tresult SMTG_STDMETHODCALLTYPE factoryCreateInstance(void*, Steinberg_FIDString cid,
                                                               Steinberg_FIDString iid, void** obj) {
  if (uidEqual(cid, dataPluginCID)) return pluginCreateInstance(iid, obj);
  if (uidEqual(cid, dataControllerCID)) return controllerCreateInstance(iid, obj);
  *obj = nullptr;
  return Steinberg_kNoInterface;
}

// The factory needs nothing of the host.
Steinberg_tresult SMTG_STDMETHODCALLTYPE factorySetHostContext(void*, Steinberg_FUnknown*) {
  return Steinberg_kNotImplemented;
}

const Steinberg_IPluginFactory3Vtbl factoryVtbl = {
    .queryInterface = factoryQueryInterface,
    .addRef = factoryAddRef,
    .release = factoryRelease,
    .getFactoryInfo = factoryGetFactoryInfo,
    .countClasses = factoryCountClasses,
    .getClassInfo = factoryGetClassInfo,
    .createInstance = factoryCreateInstance,
    .getClassInfo2 = factoryGetClassInfo2,
    .getClassInfoUnicode = factoryGetClassInfoUnicode,
    .setHostContext = factorySetHostContext,
};

Steinberg_IPluginFactory3 factory = {&factoryVtbl};

}  // namespace

// Any thread, before, between and after module entries: the same pointer,
// with no reference added.
QUORVEL_EXPORT Steinberg_IPluginFactory* GetPluginFactory() { return &factory; }
