// The moduleinfo.json of a bundle (Contents/Resources/moduleinfo.json), which
// recent hosts read to list a module without loading it: the factory's
// answers under the names and in the order hosts expect, indented by two.
#pragma once

#include <optional>
#include <string>

#include "host/factory_info.h"

namespace vst3host {

// The whole file, ending in a newline, for the bundle of that name (the
// folder's, less ".vst3") and the module's version (its processor
// class's). A class that leaves its vendor empty is listed under the
// factory's, as hosts show it. Nothing when a text is not UTF-8.
std::optional<std::string> moduleInfoJson(const std::string& bundleName, const std::string& version,
                                          const FactoryDescription& factory);

}  // namespace vst3host
