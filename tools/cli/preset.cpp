#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "abi/result.h"
#include "cli/bundle.h"
#include "cli/byte_file.h"
#include "cli/commands.h"
#include "cli/instance_calls.h"
#include "cli/preset_io.h"
#include "cli/settings.h"
#include "cli/tool_error.h"
#include "host/instance_presets.h"

using namespace vst3host;

namespace {

// A chunk ID as printable text, whatever bytes the file has there.
std::string printable(const std::string& id) {
  std::string out;
  for (unsigned char c : id) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

// As a host saves a preset after edits: the controller shows each value, the
// processor takes them in with a block, and its own getState is the preset.
void runPresetSave(const PresetSaveOptions& options) {
  const Bundle bundle(options.bundle);
  const std::unique_ptr<Instance> instance = openInstance(bundle);
  const std::vector<ParameterValue> values = parseSettings(*instance, options.settings);
  // Any rate and block give the same state: the render's default block at
  // the response's default rate.
  const ProcessingSetup edits{static_cast<double>(ResponseOptions{}.sampleRate), RenderOptions{}.block};
  if (takeEdits(*instance, values, edits) != Steinberg_kResultOk)
    throw ToolError(exitBadBundle, "the processor refused the values to save");
  const std::string name = options.name.empty() ? std::filesystem::path(options.file).stem().string() : options.name;
  writeBytes(options.file, presetOfInstance(*instance, bundle, name));
  if (!options.quiet) std::printf("wrote %s (\"%s\")\n", options.file.c_str(), name.c_str());
}

// Everything is read and loaded before the first line is printed, so a bad
// preset prints nothing but its error.
void runPresetShow(const PresetShowOptions& options) {
  const Bundle bundle(options.bundle);
  const std::unique_ptr<Instance> instance = openInstance(bundle);
  const Preset preset = readPresetFile(options.file);
  loadPresetFile(*instance, bundle, preset, options.file);

  std::ostringstream out;
  out << "class: " << preset.classId << "\nchunks:\n";
  for (const PresetChunkEntry& c : preset.chunks)
    out << "  " << printable(c.id) << ": " << c.size << " bytes at " << c.offset << "\n";
  if (!preset.info) {
    out << "metadata: none\n";
  } else {
    out << "metadata:\n";
    for (const auto& [id, value] : presetInfoAttributes(*preset.info)) out << "  " << id << ": " << value << "\n";
  }
  out << "parameters:\n";
  for (const ParameterDescription& p : instance->parameters())
    out << "  " << p.title << ": " << instance->textOf(p.id, instance->valueOf(p.id))
        << (p.units.empty() ? "" : " " + p.units) << "\n";
  std::cout << out.str();
}
