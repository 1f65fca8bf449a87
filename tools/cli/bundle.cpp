#include "cli/bundle.h"

#include <cstring>
#include <filesystem>

#include "abi/result.h"
#include "cli/text.h"
#include "cli/tool_error.h"

namespace {

FactoryDescription describe(Steinberg_IPluginFactory3* factory) {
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
    if (second != nullptr && factory->lpVtbl->getClassInfo2(factory, i, &more) == Steinberg_kResultOk) {
      c.vendor = fieldText(more.vendor);
      c.version = fieldText(more.version);
      c.sdkVersion = fieldText(more.sdkVersion);
      c.subCategories = fieldText(more.subCategories);
      c.classFlags = more.classFlags;
    }
    d.classes.push_back(c);
  }
  if (second != nullptr) factory->lpVtbl->release(factory);
  return d;
}

}  // namespace

Bundle::Bundle(const std::string& path) : path_(path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_directory(path, error)) throw ToolError(exitBadBundle, path + " is not a VST 3 bundle (no such folder)");
  const std::string file = moduleFileOfBundle(path);
  if (name().empty() || !fs::is_regular_file(file, error))
    throw ToolError(exitBadBundle, path + " is not a VST 3 bundle (no module file " + file + ")");
  try {
    module_ = std::make_unique<LoadedModule>(path);
  } catch (const std::runtime_error& e) {
    throw ToolError(exitBadBundle, e.what());
  }
  factory_ = describe(module_->factory());
}

std::string Bundle::name() const { return bundleName(path_); }

const ClassDescription& Bundle::audioEffect() const {
  for (const ClassDescription& c : factory_.classes)
    if (c.category == audioEffectCategory) return c;
  throw ToolError(exitBadBundle,
                  path_ + ": the factory offers no audio effect class (\"" + std::string(audioEffectCategory) + "\")");
}
