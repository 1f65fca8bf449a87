// A VST 3 bundle as a host opens it: the folder checked for the module file,
// the module loaded and entered, and what its factory says about itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/loaded_module.h"

struct ClassDescription {
  Steinberg_UidImage id;
  std::string cid;  // 32 hex digits
  std::string category;
  std::string name;
  std::int32_t cardinality = 0;
  // From the second class record, when the factory has it.
  std::string vendor;
  std::string version;
  std::string sdkVersion;
  std::string subCategories;  // '|'-separated
  std::uint32_t classFlags = 0;
};

struct FactoryDescription {
  std::string vendor;
  std::string url;
  std::string email;
  std::int32_t flags = 0;
  std::vector<ClassDescription> classes;
};

// The category of the classes that process audio.
inline constexpr char audioEffectCategory[] = "Audio Module Class";

class Bundle {
 public:
  // Throws ToolError: not a bundle, module not loadable, no entry points.
  explicit Bundle(const std::string& path);

  const std::string& path() const { return path_; }
  std::string name() const;  // the folder's name without ".vst3"
  const LoadedModule& module() const { return *module_; }
  const FactoryDescription& factory() const { return factory_; }
  // The first audio effect class; throws ToolError when there is none.
  const ClassDescription& audioEffect() const;

 private:
  std::string path_;
  std::unique_ptr<LoadedModule> module_;
  FactoryDescription factory_;
};
