#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/bundle.h"
#include "cli/byte_file.h"
#include "cli/commands.h"
#include "cli/flag_names.h"

namespace {

using Json = nlohmann::ordered_json;

Json subCategories(const std::string& text) {
  Json list = Json::array();
  std::istringstream parts(text);
  for (std::string part; std::getline(parts, part, '|');)
    if (!part.empty()) list.push_back(part);
  return list;
}

bool hasFlag(std::int32_t flags, const char* name) {
  for (const FlagName& f : factoryFlagNames)
    if (std::string(f.name) == name) return (static_cast<std::uint32_t>(flags) & f.bit) != 0;
  return false;
}

}  // namespace

// The file recent hosts read instead of loading the module to list it. The
// module's version is that of its audio effect class; a class that leaves its
// vendor empty is listed under the factory's, as hosts show it.
void runModuleInfo(const ModuleInfoOptions& options) {
  const Bundle bundle(options.bundle);
  const FactoryDescription& f = bundle.factory();
  Json classes = Json::array();
  for (const ClassDescription& c : f.classes)
    classes.push_back({{"CID", c.cid},
                       {"Category", c.category},
                       {"Name", c.name},
                       {"Vendor", c.vendor.empty() ? f.vendor : c.vendor},
                       {"Version", c.version},
                       {"SDKVersion", c.sdkVersion},
                       {"Sub Categories", subCategories(c.subCategories)},
                       {"Class Flags", c.classFlags},
                       {"Cardinality", c.cardinality},
                       {"Snapshots", Json::array()}});
  const Json document = {{"Name", bundle.name()},
                         {"Version", bundle.audioEffect().version},
                         {"Factory Info",
                          {{"Vendor", f.vendor},
                           {"URL", f.url},
                           {"E-Mail", f.email},
                           {"Flags",
                            {{"Unicode", hasFlag(f.flags, "Unicode")},
                             {"Classes Discardable", hasFlag(f.flags, "Classes Discardable")},
                             {"Component Non Discardable", hasFlag(f.flags, "Component Non Discardable")}}}}},
                         {"Compatibility", Json::array()},
                         {"Classes", classes}};
  const std::string text = document.dump(2) + "\n";
  if (options.output.empty()) {
    std::cout << text;
    return;
  }
  writeBytes(options.output, {text.begin(), text.end()});
}
