/*
 * Loads a plug-in bundle's binary and holds it for the lifetime of a LoadedModule. The constructor
 * derives the file from the bundle's path, opens it, runs the entry function where the platform
 * has one, and then fetches the factory. The destructor runs the exit function and closes the
 * library, so nothing obtained from the module may be used after that.
 */
#include "host/loaded_module.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "host/shared_library.h"

namespace vst3host {

namespace {

// A path ending in a slash would have an empty file name. A lone "/" is kept.
std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

// "/x/Gain.vst3/" gives "Gain". A folder without the suffix, or named just ".vst3", gives an empty
// name.
std::string bundleName(const std::string& bundlePath) {
  const std::string folder = std::filesystem::path(withoutTrailingSlashes(bundlePath)).filename().string();
  const std::string suffix = ".vst3";
  if (folder.size() <= suffix.size() || folder.compare(folder.size() - suffix.size(), suffix.size(), suffix) != 0)
    return {};
  return folder.substr(0, folder.size() - suffix.size());
}

// A folder not named <name>.vst3 gets a file no host looks for.
std::string moduleFileOfBundle(const std::string& bundlePath, const ModuleFlavour& flavour) {
  return withoutTrailingSlashes(bundlePath) + "/Contents/" + flavour.binaryDirectory + "/" + bundleName(bundlePath) +
         flavour.suffix;
}

LoadedModule::LoadedModule(const std::string& bundlePath) {
  const std::string file = moduleFileOfBundle(bundlePath);
  handle_ = shared_library::open(file);
  if (handle_ == nullptr) throw std::runtime_error("cannot load " + file + ": " + shared_library::lastError());
  // Where the loader enters the module itself (DllMain), there is nothing to call.
  using Entry = bool (*)(void*);
  using Exit = bool (*)();
  const bool callsEntry = systemFlavour.entry != nullptr;
  auto entry = callsEntry ? shared_library::function<Entry>(handle_, systemFlavour.entry) : nullptr;
  // Looked up before the entry function runs, so that a module which could not be shut down again
  // is refused before it is started.
  exit_ = callsEntry ? shared_library::function<Exit>(handle_, systemFlavour.exit) : nullptr;
  auto getFactory = shared_library::function<Steinberg_IPluginFactory3* (*)()>(handle_, "GetPluginFactory");
  if ((callsEntry && (entry == nullptr || exit_ == nullptr)) || getFactory == nullptr) {
    // A constructor that throws gets no destructor call, so the library must be closed by hand
    // here and after a failed entry.
    shared_library::close(handle_);
    throw std::runtime_error(file + " lacks an entry point");
  }
  if (callsEntry && !entry(handle_)) {
    shared_library::close(handle_);
    throw std::runtime_error(file + ": " + systemFlavour.entry + " failed");
  }
  factory_ = getFactory();
}

LoadedModule::~LoadedModule() {
  // The exit function lies in the library and must run while that is still loaded.
  if (exit_ != nullptr) exit_();
  shared_library::close(handle_);
}

Steinberg_UidImage LoadedModule::classId(Steinberg_int32 index) const {
  Steinberg_PClassInfo info{};
  // 0 is kResultOk; another answer, as for an index out of range, becomes an exception.
  if (factory_->lpVtbl->getClassInfo(factory_, index, &info) != 0)
    throw std::runtime_error("no class at index " + std::to_string(index));
  Steinberg_UidImage id;
  std::memcpy(id.bytes, info.cid, sizeof(id.bytes));
  return id;
}

void* LoadedModule::symbol(const char* name) const { return shared_library::symbol(handle_, name); }

}  // namespace vst3host
