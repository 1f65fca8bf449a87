// A class's presets as hosts file them: in a folder VENDOR/PLUGIN under each
// system's preset folders, with the class's names in their metadata.
#pragma once

#include <string>
#include <string_view>

#include "host/factory_info.h"
#include "host/preset_file.h"

namespace vst3host {

// The text as one folder name: each of \ * ? / : < > | " becomes _.
std::string presetFolderPart(std::string_view text);

// "VENDOR/PLUGIN": the class's vendor (the factory's where the class has
// none) and the class's name, each as one folder name.
std::string presetFolderOf(const FactoryDescription& factory, const ClassDescription& c);

// The preset's own name, the class's name and its subcategories.
PresetMetadata presetMetadataOf(const ClassDescription& c, const std::string& name);

}  // namespace vst3host
