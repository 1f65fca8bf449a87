#include "host/factory_info.h"

#include <cstring>

#include "abi/result.h"
#include "host/loaded_module.h"
#include "host/uid_text.h"

namespace {

// A fixed-size text field up to its first zero, or whole when it has none.
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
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
  // The second class record only where the factory says it has one.
  auto* second = queryAs<Steinberg_IPluginFactory2>(factory, Steinberg_IPluginFactory2_iid);
  const Steinberg_int32 count = factory->lpVtbl->countClasses(factory);
  for (Steinberg_int32 i = 0; i < count; ++i) {
    Steinberg_PClassInfo basic{};
    if (factory->lpVtbl->getClassInfo(factory, i, &basic) != Steinberg_kResultOk) continue;
    ClassDescription c;
    std::memcpy(c.id.bytes, basic.cid, 16);
    c.cid = uidText(basic.cid);
    c.category = fieldText(basic.category);
    c.name = fieldText(basic.name);
    c.cardinality = basic.cardinality;
    Steinberg_PClassInfo2 more{};
    if (second != nullptr && second->lpVtbl->getClassInfo2(second, i, &more) == Steinberg_kResultOk) {
      c.vendor = fieldText(more.vendor);
      c.version = fieldText(more.version);
      c.sdkVersion = fieldText(more.sdkVersion);
      c.subCategories = fieldText(more.subCategories);
      c.classFlags = more.classFlags;
    }
    d.classes.push_back(c);
  }
  if (second != nullptr) second->lpVtbl->release(second);
  return d;
}

const ClassDescription* audioEffectOf(const FactoryDescription& factory) {
  for (const ClassDescription& c : factory.classes)
    if (c.category == audioEffectCategory) return &c;
  return nullptr;
}
