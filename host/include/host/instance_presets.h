// Presets as hosts load and save them: the processor's state, then the
// controller's, each through the instance's own calls.
#pragma once

#include <string>
#include <vector>

#include "host/instance.h"
#include "host/preset_file.h"

namespace vst3host {

// Loads as hosts do: a preset of another class is refused; then the
// processor's setState(Comp), the controller's setComponentState(Comp) and,
// where the preset has one, its setState(Cont), whose answers hosts do not
// count. Empty when loaded, otherwise one line saying why not; a refused
// preset changes nothing.
std::string loadPreset(Instance& instance, const Steinberg_UidImage& processorClass, const Preset& preset);

// Values as a host's editor sets them before a save: each set on the
// controller, then taken in by the processor from the first sample of an
// offline start at the setup's rate and block (which do not change the
// state). kResultOk, or the first refusal.
Steinberg_tresult takeEdits(Instance& instance, const std::vector<ParameterValue>& values,
                            const ProcessingSetup& setup);

// The instance's state as a preset file: Comp from the processor's getState,
// Cont from the controller's where it gives one. Empty bytes and the reason
// in why when the processor gives no state.
std::vector<std::uint8_t> savePreset(const Instance& instance, const Steinberg_UidImage& processorClass,
                                     const PresetMetadata& metadata, std::string& why);

}  // namespace vst3host
