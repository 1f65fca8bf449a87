// .vstpreset files as quorvel-host uses them: read whole, loaded into an
// effect as hosts load them, and made from an effect's state; every refusal
// a ToolError that names the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/bundle.h"
#include "host/instance.h"
#include "host/preset_file.h"

// Throws ToolError (bad input) with the codec's line for a broken file.
vst3host::Preset readPresetFile(const std::string& path);

// Throws ToolError (bad input) for a preset of another class or a state the
// processor refuses; the instance is then as it was.
void loadPresetFile(vst3host::Instance& instance, const Bundle& bundle, const vst3host::Preset& preset,
                    const std::string& path);

// The effect's state under the given name, with the class's names in the
// metadata; throws ToolError when the processor gives no state.
std::vector<std::uint8_t> presetOfInstance(const vst3host::Instance& instance, const Bundle& bundle,
                                           const std::string& name);
