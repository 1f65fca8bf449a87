/*
 * Renders an audio file through the plug-in, one instance per channel, and writes the result and,
 * if asked, the plug-in's state. Settings and automation are resolved once against the first
 * instance, then shared by every channel. The channels run one after another, advancing a single
 * progress count. Only when all of them are done do the files get written, audio first.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "cli/audio_file.h"
#include "cli/automation.h"
#include "cli/byte_file.h"
#include "cli/commands.h"
#include "cli/effect.h"
#include "cli/levels.h"
#include "cli/preset_io.h"
#include "cli/render_channel.h"
#include "cli/settings.h"
#include "cli/tool_error.h"

namespace {

std::vector<AutomationPoint> automationPoints(const Instance& effect, const std::vector<std::string>& assignments,
                                              double sampleRate) {
  std::vector<AutomationPoint> points;
  for (const std::string& assignment : assignments) {
    const auto [name, file] = nameAndValue(assignment);
    const ParameterDescription parameter = parameterNamed(effect, name);
    for (const AutomationLine& line : readAutomation(file)) {
      try {
        // Seconds become the nearest sample frame: 0.5 s at 44100 Hz is frame 22050. A value that
        // is refused gets the automation file and line put before its message.
        points.push_back(
            {std::llround(line.seconds * sampleRate), parameter.id, typedValue(effect, parameter, line.value)});
      } catch (const ToolError& e) {
        throw ToolError(e.code(), file + ":" + std::to_string(line.line) + ": " + e.what());
      }
    }
  }
  return points;
}

}  // namespace

// Everything is read, checked and rendered before the first file is written,
// so a failure leaves no output behind.
void runRender(const RenderOptions& options) {
  const Bundle bundle(options.bundle);
  checkAudioOutput(options.output);
  const Audio input = readAudio(options.input);
  std::vector<std::uint8_t> state;
  if (!options.stateIn.empty()) state = readBytes(options.stateIn);
  std::optional<Preset> preset;
  if (!options.preset.empty()) preset = readPresetFile(options.preset);

  // A mono effect on a track of several channels: one instance per channel.
  std::vector<std::unique_ptr<Instance>> instances;
  for (std::size_t c = 0; c < input.channels.size(); ++c) {
    instances.push_back(openEffect(bundle));
    // Every instance gets the same state, so the channels are processed alike. With both options
    // given, the preset is loaded after the state.
    if (!options.stateIn.empty()) loadState(*instances.back(), state);
    if (preset) loadPresetFile(*instances.back(), bundle, *preset, options.preset);
  }
  const Instance& first = *instances.front();
  const std::vector<ParameterValue> values = parseSettings(first, options.settings);
  const AutomationSchedule automation(automationPoints(first, options.automations, input.sampleRate));

  Audio output{input.sampleRate, {}};
  const auto frames = static_cast<std::int64_t>(input.frames());
  Progress progress(frames * static_cast<std::int64_t>(input.channels.size()),
                    static_cast<double>(frames) / input.sampleRate);
  // The last argument is the work finished by earlier channels: with two channels of 1000 frames,
  // the second counts from 1000 to 2000.
  for (std::size_t c = 0; c < input.channels.size(); ++c)
    output.channels.push_back(renderChannel(*instances[c], input.sampleRate, options.block, input.channels[c], values,
                                            automation, progress, frames * static_cast<std::int64_t>(c)));
  std::vector<std::uint8_t> saved;
  // Taken after rendering, from the first channel's instance alone, and before any file exists, so
  // a refusal here leaves nothing to remove.
  if (!options.stateOut.empty()) saved = savedState(*instances.front());

  writeAudio(options.output, output);
  if (!options.stateOut.empty()) {
    try {
      writeBytes(options.stateOut, saved);
    } catch (const ToolError&) {
      // The error_code overload does not throw for a failed removal, so the ToolError from the
      // state file is the one rethrown.
      std::error_code error;
      std::filesystem::remove(options.output, error);
      throw;
    }
  }
  std::printf("in:  %s\nout: %s\n", levelSummary(input).c_str(), levelSummary(output).c_str());
}
