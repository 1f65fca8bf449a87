/*
 * Checks the folder and its module file before loading, so that a wrong path gets a plain message,
 * and reports each failure it finds as a ToolError with exitBadBundle.
 */
#include "cli/bundle.h"

#include <filesystem>

#include "cli/tool_error.h"

using namespace vst3host;

Bundle::Bundle(const std::string& path) : path_(path) {
  namespace fs = std::filesystem;
  // With an error code passed in, the checks below answer false when the path cannot be examined,
  // instead of throwing an exception of their own.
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
  factory_ = describeFactory(module_->factory());
}

std::string Bundle::name() const { return bundleName(path_); }

const ClassDescription& Bundle::processorClass() const {
  const ClassDescription* processorClass = processorClassOf(factory_);
  if (processorClass == nullptr)
    throw ToolError(exitBadBundle,
                    path_ + ": the factory offers no processor class (\"" + std::string(audioEffectCategory) + "\")");
  return *processorClass;
}
