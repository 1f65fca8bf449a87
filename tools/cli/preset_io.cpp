/*
 * Puts ToolErrors around the preset codec and loader, which report failure as text. A broken file
 * or a refused preset counts as bad input and is prefixed with its path; a failed save counts as a
 * bad bundle.
 */
#include "cli/preset_io.h"

#include "cli/byte_file.h"
#include "cli/tool_error.h"
#include "host/class_presets.h"
#include "host/instance_presets.h"

using namespace vst3host;

Preset readPresetFile(const std::string& path) {
  PresetReading reading = readPreset(readBytes(path));
  if (!reading.preset) throw ToolError(exitBadInput, path + ": " + reading.error);
  return std::move(*reading.preset);
}

void loadPresetFile(Instance& instance, const Bundle& bundle, const Preset& preset, const std::string& path) {
  // An empty answer means the preset was loaded.
  const std::string why = loadPreset(instance, bundle.processorClass().id, preset);
  if (!why.empty()) throw ToolError(exitBadInput, path + ": " + why);
}

std::vector<std::uint8_t> presetOfInstance(const Instance& instance, const Bundle& bundle, const std::string& name) {
  const ClassDescription& c = bundle.processorClass();
  std::string why;
  std::vector<std::uint8_t> file = savePreset(instance, c.id, presetMetadataOf(c, name), why);
  if (!why.empty()) throw ToolError(exitBadBundle, why);
  return file;
}
