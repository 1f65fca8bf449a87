/*
 * Turns a factory's fixed-size C records into owned strings and numbers. describeFactory reads the
 * factory's own record, then walks the class indices and passes the first record answered for each
 * to describeFrom, which serves all three record types. The lookups at the end work on that
 * finished description and make no calls into the module.
 */
#include "host/factory_info.h"

#include <cstring>

#include "abi/result.h"
#include "host/loaded_module.h"
#include "host/uid_text.h"
#include "host/utf16_text.h"

namespace vst3host {

namespace {

// A fixed-size text field up to its first zero, or whole when it has none.
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
  // strnlen stops at N, so a field filled to its last byte is not read past its end.
  return std::string(field, strnlen(field, N));
}
template <std::size_t N>
std::string fieldText(const Steinberg_char16 (&field)[N]) {
  return utf8Of(field);
}

// The fields the second and the Unicode records share, in either text form.
template <typename Record>
void describeFrom(const Record& r, ClassRecord record, ClassDescription& c) {
  std::memcpy(c.id.bytes, r.cid, 16);
  c.cid = uidText(r.cid);
  c.category = fieldText(r.category);
  c.name = fieldText(r.name);
  c.cardinality = r.cardinality;
  // The basic record has no classFlags, so this branch is dropped at compile time for it and these
  // fields keep their defaults.
  if constexpr (requires { r.classFlags; }) {
    c.vendor = fieldText(r.vendor);
    c.version = fieldText(r.version);
    c.sdkVersion = fieldText(r.sdkVersion);
    c.subCategories = fieldText(r.subCategories);
    c.classFlags = r.classFlags;
  }
  c.record = record;
}

}  // namespace

FactoryDescription describeFactory(Steinberg_IPluginFactory3* factory) {
  FactoryDescription d;
  Steinberg_PFactoryInfo info{};
  if (factory->lpVtbl->getFactoryInfo(factory, &info) == Steinberg_kResultOk) {
    d.vendor = fieldText(info.vendor);
    d.url = fieldText(info.url);
    d.email = fieldText(info.email);
    d.flags = info.flags;
  }
  // The richer records only where the factory says it has their interface.
  auto* second = queryAs<Steinberg_IPluginFactory2>(factory, Steinberg_IPluginFactory2_iid);
  // Each successful query holds a reference of its own, given back after the loop.
  auto* unicode = queryAs<Steinberg_IPluginFactory3>(factory, Steinberg_IPluginFactory3_iid);
  const Steinberg_int32 count = factory->lpVtbl->countClasses(factory);
  for (Steinberg_int32 i = 0; i < count; ++i) {
    ClassDescription c;
    Steinberg_PClassInfoW w{};
    Steinberg_PClassInfo2 two{};
    Steinberg_PClassInfo basic{};
    if (unicode != nullptr && unicode->lpVtbl->getClassInfoUnicode(unicode, i, &w) == Steinberg_kResultOk)
      describeFrom(w, ClassRecord::unicode, c);
    else if (second != nullptr && second->lpVtbl->getClassInfo2(second, i, &two) == Steinberg_kResultOk)
      describeFrom(two, ClassRecord::second, c);
    else if (factory->lpVtbl->getClassInfo(factory, i, &basic) == Steinberg_kResultOk)
      describeFrom(basic, ClassRecord::basic, c);
    else
      continue;
    // Skipped classes leave no gap: if index 1 of three is refused, factory index 2 lands at
    // position 1, so positions here are not factory indices.
    d.classes.push_back(c);
  }
  if (unicode != nullptr) unicode->lpVtbl->release(unicode);
  if (second != nullptr) second->lpVtbl->release(second);
  return d;
}

// The pointer aims into factory.classes, so it lasts only while that vector lives unchanged.
const ClassDescription* processorClassOf(const FactoryDescription& factory) {
  for (const ClassDescription& c : factory.classes)
    if (c.category == audioEffectCategory) return &c;
  return nullptr;
}

// Returns a reference into one of the two arguments, so both must outlive its use.
const std::string& vendorOf(const FactoryDescription& factory, const ClassDescription& c) {
  return c.vendor.empty() ? factory.vendor : c.vendor;
}

}  // namespace vst3host
