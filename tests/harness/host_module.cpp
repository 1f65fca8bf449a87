/*
 * Loads a VST3 bundle for a test and keeps it loaded as long as the object lives. The constructor
 * derives the shared object's path from the bundle's, opens it, looks up three functions and runs
 * the module's entry before it asks for the factory. A failed load, a missing function or a failed
 * entry throws, so the destructor, which runs the exit function and then unloads, acts only on an
 * entered module.
 */
#include "harness/host_module.h"

#include <dlfcn.h>

#include <cstring>
#include <stdexcept>

std::string moduleFileOfBundle(const std::string& bundlePath) {
  // "/p/Foo.vst3/" gives "/p/Foo.vst3/Contents/x86_64-linux/Foo.so". Trailing slashes go first, or
  // the name would come out empty.
  std::string bundle = bundlePath;
  while (bundle.size() > 1 && bundle.back() == '/') bundle.pop_back();
  const std::size_t slash = bundle.find_last_of('/');
  std::string name = bundle.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::string suffix = ".vst3";
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.resize(name.size() - suffix.size());
  return bundle + "/Contents/x86_64-linux/" + name + ".so";
}

HostModule::HostModule(const std::string& bundlePath) {
  const std::string file = moduleFileOfBundle(bundlePath);
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) throw std::runtime_error("cannot load " + file + ": " + dlerror());
  auto entry = reinterpret_cast<bool (*)(void*)>(dlsym(handle_, "ModuleEntry"));
  exit_ = reinterpret_cast<bool (*)()>(dlsym(handle_, "ModuleExit"));
  auto getFactory = reinterpret_cast<Steinberg_IPluginFactory3* (*)()>(dlsym(handle_, "GetPluginFactory"));
  if (entry == nullptr || exit_ == nullptr || getFactory == nullptr) {
    dlclose(handle_);
    throw std::runtime_error(file + " lacks an entry point");
  }
  if (!entry(handle_)) {
    dlclose(handle_);
    throw std::runtime_error(file + ": ModuleEntry failed");
  }
  factory_ = getFactory();
}

HostModule::~HostModule() {
  exit_();
  dlclose(handle_);
}

Steinberg_UidImage HostModule::classId(Steinberg_int32 index) const {
  Steinberg_PClassInfo info{};
  if (factory_->lpVtbl->getClassInfo(factory_, index, &info) != 0)
    throw std::runtime_error("no class at index " + std::to_string(index));
  Steinberg_UidImage id;
  std::memcpy(id.bytes, info.cid, sizeof(id.bytes));
  return id;
}

void* HostModule::symbol(const char* name) const { return dlsym(handle_, name); }
