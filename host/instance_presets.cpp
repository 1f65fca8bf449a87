/*
 * Moves presets and edited parameter values between the preset format and a running instance.
 * Loading and saving treat the processor's state as required and the controller's as optional.
 * Failures come back as a text for the user or, in takeEdits(), as the effect's result code.
 */
#include "host/instance_presets.h"

#include "abi/result.h"
#include "host/memory_stream.h"

namespace vst3host {

// An empty text means success. The class is compared before anything is sent, so a preset for
// another plug-in leaves the instance unchanged.
std::string loadPreset(Instance& instance, const Steinberg_UidImage& processorClass, const Preset& preset) {
  if (!presetIsOfClass(preset, processorClass))
    return "the preset is for class " + preset.classId + ", not this plug-in's " + presetClassIdText(processorClass);
  if (instance.restore(preset.processor) != Steinberg_kResultOk)
    return "the processor refused the preset's state (" + std::to_string(preset.processor.size()) + " bytes)";
  // This has to follow restore(), which gives a separate controller the processor's state; the
  // controller's own state then goes on top. Its answer does not make the load fail.
  if (preset.controller && instance.controller != nullptr) {
    MemoryStream state(*preset.controller);
    instance.controller->lpVtbl->setState(instance.controller, state.stream());
  }
  return {};
}

// The controller gets the values first, then the effect starts in offline mode, whatever mode
// setup names, and settleAt() sends the same values to the processor.
Steinberg_tresult takeEdits(Instance& instance, const std::vector<ParameterValue>& values,
                            const ProcessingSetup& setup) {
  for (const auto& [id, normalized] : values) instance.edit(id, normalized);
  Steinberg_tresult result = instance.start({setup.sampleRate, setup.maxBlock, Steinberg_Vst_ProcessModes_kOffline});
  if (result == Steinberg_kResultOk) result = instance.settleAt(values);
  return result;
}

// An empty result means failure, with the reason in why; a written preset has at least its header.
// On success why is left as it was.
std::vector<std::uint8_t> savePreset(const Instance& instance, const Steinberg_UidImage& processorClass,
                                     const PresetMetadata& metadata, std::string& why) {
  std::vector<std::uint8_t> processor;
  if (instance.save(processor) != Steinberg_kResultOk) {
    why = "the processor did not give its state";
    return {};
  }
  std::optional<std::vector<std::uint8_t>> controller;
  if (instance.controller != nullptr) {
    MemoryStream state;
    // A controller that refuses or writes nothing gets no chunk in the preset, rather than an
    // empty one.
    if (instance.controller->lpVtbl->getState(instance.controller, state.stream()) == Steinberg_kResultOk &&
        !state.bytes.empty())
      controller = std::move(state.bytes);
  }
  return writePreset(processorClass, processor, controller, metadata);
}

}  // namespace vst3host
