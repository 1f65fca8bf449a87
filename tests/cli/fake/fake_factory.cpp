// One static factory object that tells what fakeFactory holds.
#include "fake_factory.h"

#include <cstring>

#include "abi/constants.h"
#include "abi/result.h"

namespace {

// The fields arrive zero-filled, so a text cut at the field's end stays
// terminated.
template <std::size_t size>
void copyText(char (&to)[size], const char* from) {
  // Writes at most size - 1 characters and never touches the last byte, which is why the caller
  // must have zeroed the field. Into 8 bytes, "VST 3.7.0" goes as "VST 3.7" and the zero.
  std::strncpy(to, from, size - 1);
}

// With one class, index 0 gives it, and -1 and 1 give null, which both class info calls turn into
// kInvalidArgument.
const FakeClass* classAt(Steinberg_int32 index) {
  return index >= 0 && index < fakeFactory.classCount ? &fakeFactory.classes[index] : nullptr;
}

// A template because PClassInfo and PClassInfo2 are separate C structs with these fields in
// common. The memset covers the whole Info, so the fields getClassInfo2 fills afterwards are
// zeroed too.
template <typename Info>
void fillClassInfo(const FakeClass& c, Info* info) {
  std::memset(info, 0, sizeof *info);
  std::memcpy(info->cid, c.cid.bytes, sizeof info->cid);
  info->cardinality = Steinberg_PClassInfo_kManyInstances;
  copyText(info->category, c.category);
  copyText(info->name, c.name);
}

// IPluginFactory3 is refused, which keeps hosts away from the two null entries in factoryVtbl. No
// reference is counted, as the object is static.
Steinberg_tresult SMTG_STDMETHODCALLTYPE queryInterface(void* self, const Steinberg_TUID iid, void** obj) {
  const bool known = uidEqual(iid, Steinberg_FUnknown_iid) || uidEqual(iid, Steinberg_IPluginFactory_iid) ||
                     uidEqual(iid, Steinberg_IPluginFactory2_iid);
  *obj = known ? self : nullptr;
  return known ? Steinberg_kResultOk : Steinberg_kNoInterface;
}
// Serves as both addRef and release: the count stays 1 and nothing is ever freed.
Steinberg_uint32 SMTG_STDMETHODCALLTYPE staticObject(void*) { return 1; }
Steinberg_tresult SMTG_STDMETHODCALLTYPE getFactoryInfo(void*, Steinberg_PFactoryInfo* info) {
  std::memset(info, 0, sizeof *info);
  copyText(info->vendor, fakeFactory.vendor);
  copyText(info->url, fakeFactory.url);
  return Steinberg_kResultOk;
}
Steinberg_int32 SMTG_STDMETHODCALLTYPE countClasses(void*) { return fakeFactory.classCount; }
Steinberg_tresult SMTG_STDMETHODCALLTYPE getClassInfo(void*, Steinberg_int32 index, Steinberg_PClassInfo* info) {
  const FakeClass* c = classAt(index);
  if (c == nullptr) return Steinberg_kInvalidArgument;
  fillClassInfo(*c, info);
  return Steinberg_kResultOk;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE getClassInfo2(void*, Steinberg_int32 index, Steinberg_PClassInfo2* info) {
  const FakeClass* c = classAt(index);
  if (c == nullptr) return Steinberg_kInvalidArgument;
  fillClassInfo(*c, info);
  copyText(info->subCategories, c->subCategories);
  copyText(info->vendor, c->vendor);
  copyText(info->version, c->version);
  copyText(info->sdkVersion, c->sdkVersion);
  return Steinberg_kResultOk;
}
Steinberg_tresult SMTG_STDMETHODCALLTYPE createInstance(void*, Steinberg_FIDString cid, Steinberg_FIDString iid,
                                                        void** obj) {
  *obj = nullptr;
  // A bundle may leave createInstance null. It then lists its classes and makes none.
  return fakeFactory.createInstance != nullptr ? fakeFactory.createInstance(cid, iid, obj) : Steinberg_kNoInterface;
}

// The table of IPluginFactory3 begins with the entries of IPluginFactory and IPluginFactory2 in
// their order, so one table serves a host that holds either.
const Steinberg_IPluginFactory3Vtbl factoryVtbl = {
    .queryInterface = queryInterface,
    .addRef = staticObject,
    .release = staticObject,
    .getFactoryInfo = getFactoryInfo,
    .countClasses = countClasses,
    .getClassInfo = getClassInfo,
    .createInstance = createInstance,
    .getClassInfo2 = getClassInfo2,
    .getClassInfoUnicode = nullptr,
    .setHostContext = nullptr,
};
Steinberg_IPluginFactory3 factory{&factoryVtbl};

}  // namespace

// Nothing needs setting up or tearing down, so both entry points just report success.
QUORVEL_EXPORT bool ModuleEntry(void*) { return true; }
QUORVEL_EXPORT bool ModuleExit() { return true; }
QUORVEL_EXPORT Steinberg_IPluginFactory3* GetPluginFactory() { return &factory; }
