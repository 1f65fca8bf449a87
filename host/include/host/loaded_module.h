// Loads a built bundle the way a host does: find the module file inside the
// bundle, load it, run its entry, ask for the factory, and on destruction run
// the exit and unload it. Tests talk to the module through the ABI only.
#pragma once

#include <string>

#include "abi/icomponent.h"
#include "abi/icontroller.h"
#include "abi/ifactory.h"
#include "abi/uid.h"
#include "host/module_flavour.h"

namespace vst3host {

// The folder's name less ".vst3", trailing slashes aside; empty when the folder
// is not named <name>.vst3.
std::string bundleName(const std::string& bundlePath);

// The module file of a bundle <name>.vst3: <bundle>/Contents/<arch>-linux/<name>.so
// on Linux (x86_64, aarch64), Contents/<arch>-win/<name>.vst3 on Windows,
// Contents/MacOS/<name> on macOS.
std::string moduleFileOfBundle(const std::string& bundlePath, const ModuleFlavour& flavour = systemFlavour);

class LoadedModule {
 public:
  // Loads and enters the module; throws std::runtime_error on any failure.
  explicit LoadedModule(const std::string& bundlePath);
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  Steinberg_IPluginFactory3* factory() const { return factory_; }
  // A symbol the module exports, or null.
  void* symbol(const char* name) const;

  // The class ID at a factory index, as getClassInfo reports it.
  Steinberg_UidImage classId(Steinberg_int32 index) const;

  // createInstance; null when the module refuses.
  template <typename Interface>
  Interface* create(const Steinberg_UidImage& cid, const Steinberg_UidImage& iid) const {
    void* obj = nullptr;
    if (factory_->lpVtbl->createInstance(factory_, cid.bytes, iid.bytes, &obj) != 0) return nullptr;
    return static_cast<Interface*>(obj);
  }

 private:
  void* handle_ = nullptr;
  bool (*exit_)() = nullptr;
  Steinberg_IPluginFactory3* factory_ = nullptr;
};

// queryInterface on any interface pointer; null when refused.
template <typename Interface, typename From>
Interface* queryAs(From* object, const Steinberg_UidImage& iid) {
  void* obj = nullptr;
  object->lpVtbl->queryInterface(object, iid.bytes, &obj);
  return static_cast<Interface*>(obj);
}

// addRef then release: the count without changing it.
template <typename Interface>
Steinberg_uint32 referenceCount(Interface* object) {
  object->lpVtbl->addRef(object);
  return object->lpVtbl->release(object);
}

}  // namespace vst3host
