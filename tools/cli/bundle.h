// A VST 3 bundle as the tool opens it: the folder checked for the module file,
// the module loaded and entered, and what its factory says about itself; what
// the tool cannot use is a ToolError.
#pragma once

#include <memory>
#include <string>

#include "host/factory_info.h"
#include "host/loaded_module.h"

class Bundle {
 public:
  // Throws ToolError: not a bundle, module not loadable, no entry points.
  explicit Bundle(const std::string& path);

  const std::string& path() const { return path_; }
  std::string name() const;  // the folder's name without ".vst3"
  const vst3host::LoadedModule& module() const { return *module_; }
  const vst3host::FactoryDescription& factory() const { return factory_; }
  // The first processor class; throws ToolError when there is none.
  const vst3host::ClassDescription& processorClass() const;

 private:
  std::string path_;
  std::unique_ptr<vst3host::LoadedModule> module_;
  vst3host::FactoryDescription factory_;
};
