/*
 * Builds the folder path and metadata for a class's presets; reserved characters inside names
 * become _, so vendor "A/B" and class "C:D" give "A_B/C_D", with one slash.
 */
#include "host/class_presets.h"

namespace vst3host {

std::string presetFolderPart(std::string_view text) {
  std::string part(text);
  for (char& c : part)
    if (std::string_view("\\*?/:<>|\"").find(c) != std::string_view::npos) c = '_';
  return part;
}

std::string presetFolderOf(const FactoryDescription& factory, const ClassDescription& c) {
  return presetFolderPart(vendorOf(factory, c)) + "/" + presetFolderPart(c.name);
}

PresetMetadata presetMetadataOf(const ClassDescription& c, const std::string& name) {
  return {name, c.name, c.subCategories};
}

}  // namespace vst3host
