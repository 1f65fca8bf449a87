#include "cli/bundle.h"
#include "cli/byte_file.h"
#include "cli/commands.h"
#include "cli/tool_error.h"
#include "host/module_info.h"

using namespace vst3host;

// The file recent hosts read instead of loading the module to list it, as the
// build writes it into the bundle.
void runModuleInfo(const ModuleInfoOptions& options) {
  const Bundle bundle(options.bundle);
  const std::optional<std::string> text =
      moduleInfoJson(bundle.name(), bundle.processorClass().version, bundle.factory());
  if (!text) throw ToolError(exitBadBundle, bundle.path() + ": the factory's text is not UTF-8");
  writeText(options.output.empty() ? standardOutput : options.output, *text);
}
