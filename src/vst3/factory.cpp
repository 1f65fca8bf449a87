// The one static factory: lists the processor and controller classes in every
// record form and creates their instances. It keeps no state.
#include <array>
#include <cstring>

#include "abi/constants.h"
#include "abi/ifactory.h"
#include "abi/result.h"
#include "controller/controller_create.h"
#include "data/product.h"
#include "interface_entry.h"
#include "processor/plugin_create.h"

namespace {

struct classDescription {
  const Steinberg_UidImage& cid;
  const char* category;
  const char* name;
  const std::array<Steinberg_char16, 64>& nameW;
  Steinberg_uint32 classFlags;
  const char* subCategories;
  Steinberg_tresult (*createInstance)(Steinberg_FIDString iid, void** obj);
};

const classDescription classes[] = {
    {dataPluginCID, dataProcessorCategory, dataProductName, dataProductNameW,
     Steinberg_Vst_ComponentFlags_kDistributable, dataProcessorSubCategories, pluginCreateInstance},
    {dataControllerCID, dataControllerCategory, dataControllerName, dataVST3ControllerNameW, 0, "",
     controllerCreateInstance},
};
constexpr Steinberg_int32 classCount = sizeof(classes) / sizeof(classes[0]);

// 8-bit text goes in with its terminator; the rest of the field stays as it was.
void writeText(char* field, const char* text) { std::memcpy(field, text, std::strlen(text) + 1); }

// A text field takes the form its type asks for: the 8-bit text, or the whole
// zero-filled UTF-16 array.
void writeForm(char* field, const char* text, const std::array<Steinberg_char16, 64>&) { writeText(field, text); }
void writeForm(Steinberg_char16 (&field)[64], const char*, const std::array<Steinberg_char16, 64>& units) {
  std::memcpy(field, units.data(), sizeof(field));
}

// The three record forms are written by one routine: PClassInfo2 and
// PClassInfoW extend PClassInfo by the same fields, in 8-bit or UTF-16 form.
// kInvalidArgument, with the record untouched, for an index outside the list.
template <typename ClassInfo>
Steinberg_tresult writeClassInfo(Steinberg_int32 index, ClassInfo& info) {
  if (index < 0 || index >= classCount) return Steinberg_kInvalidArgument;
  const classDescription& c = classes[index];
  std::memcpy(info.cid, c.cid.bytes, sizeof(info.cid));
  info.cardinality = Steinberg_PClassInfo_kManyInstances;
  writeText(info.category, c.category);
  writeForm(info.name, c.name, c.nameW);
  if constexpr (requires { info.classFlags; }) {
    info.classFlags = c.classFlags;
    writeText(info.subCategories, c.subCategories);
    info.vendor[0] = 0;  // the vendor is reported by getFactoryInfo only
    writeForm(info.version, dataProductVersion, dataProductVersionW);
    writeForm(info.sdkVersion, dataVST3SDKVersion, dataVST3SDKVersionW);
  }
  return Steinberg_kResultOk;
}

// The one factory object: its address answers every interface it offers.
constexpr interfaceMap factoryInterfaces{
    interfaceEntry{Steinberg_FUnknown_iid, &Steinberg_IPluginFactory3::lpVtbl},
    interfaceEntry{Steinberg_IPluginFactory_iid, &Steinberg_IPluginFactory3::lpVtbl},
    interfaceEntry{Steinberg_IPluginFactory2_iid, &Steinberg_IPluginFactory3::lpVtbl},
    interfaceEntry{Steinberg_IPluginFactory3_iid, &Steinberg_IPluginFactory3::lpVtbl},
};

// [any thread] kResultOk with the factory for an IID of its map, kNoInterface
// with null otherwise. No reference is added: the factory is static.
Steinberg_tresult SMTG_STDMETHODCALLTYPE factoryQueryInterface(void* thisInterface, const Steinberg_TUID iid,
                                                               void** obj) {
  return queryAnswer(factoryInterfaces.find(*recordOf<&Steinberg_IPluginFactory3::lpVtbl>(thisInterface), iid), obj);
}

// [any thread] 1: the factory is static, so a count would mean nothing.
Steinberg_uint32 SMTG_STDMETHODCALLTYPE factoryAddRef(void*) { return 1; }
// [any thread] 1, and nothing is freed: the factory is static.
Steinberg_uint32 SMTG_STDMETHODCALLTYPE factoryRelease(void*) { return 1; }

// [any thread] Always kResultOk, with the vendor's texts and the Unicode flag.
Steinberg_tresult SMTG_STDMETHODCALLTYPE factoryGetFactoryInfo(void*, Steinberg_PFactoryInfo* info) {
  writeText(info->vendor, dataVendorName);
  writeText(info->url, dataVendorUrl);
  writeText(info->email, dataVendorEmail);
  info->flags = Steinberg_PFactoryInfo_kUnicode;
  return Steinberg_kResultOk;
}

// [any thread] The number of classes the factory lists.
Steinberg_int32 SMTG_STDMETHODCALLTYPE factoryCountClasses(void*) { return classCount; }

// [any thread] kResultOk with the class at index in 8-bit form; kInvalidArgument,
// the record untouched, for an index outside the list.
Steinberg_tresult SMTG_STDMETHODCALLTYPE factoryGetClassInfo(void*, Steinberg_int32 index, Steinberg_PClassInfo* info) {
  return writeClassInfo(index, *info);
}
// [any thread] As getClassInfo, with the class flags, subcategories and versions.
Steinberg_tresult SMTG_STDMETHODCALLTYPE factoryGetClassInfo2(void*, Steinberg_int32 index,
                                                              Steinberg_PClassInfo2* info) {
  return writeClassInfo(index, *info);
}
// [any thread] As getClassInfo2, the name and versions in UTF-16.
Steinberg_tresult SMTG_STDMETHODCALLTYPE factoryGetClassInfoUnicode(void*, Steinberg_int32 index,
                                                                    Steinberg_PClassInfoW* info) {
  return writeClassInfo(index, *info);
}

// [any thread] The creating class's answer; kNoInterface with null for a
// class ID the module does not offer.
Steinberg_tresult SMTG_STDMETHODCALLTYPE factoryCreateInstance(void*, Steinberg_FIDString cid, Steinberg_FIDString iid,
                                                               void** obj) {
  for (const classDescription& c : classes)
    if (uidEqual(cid, c.cid)) return c.createInstance(iid, obj);
  *obj = nullptr;
  return Steinberg_kNoInterface;
}

// [any thread] kNotImplemented: the factory needs nothing of the host.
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

// [any thread] The same pointer before, between and after module entries,
// with no reference added.
QUORVEL_EXPORT Steinberg_IPluginFactory* GetPluginFactory() { return &factory; }
