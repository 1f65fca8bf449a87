/*
 * Renders audio files through the bundle's effect, one job per input. Options become jobs, whose
 * names and formats are checked before any audio is rendered. Each job then pads its input with a
 * tail, opens and loads one instance per channel, renders the channels one after another with the
 * same values and automation, and puts the results into place through OutputFile.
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
#include "cli/instance_calls.h"
#include "cli/levels.h"
#include "cli/output_file.h"
#include "cli/preset_io.h"
#include "cli/render_channel.h"
#include "cli/settings.h"
#include "cli/tool_error.h"

using namespace vst3host;

namespace fs = std::filesystem;

namespace {

struct Job {
  std::string input;
  std::string output;
};

// One input into a file, or each into a folder under its own name.
std::vector<Job> jobsOf(const RenderOptions& options) {
  std::error_code error;
  // With the error code, an output that does not exist yet counts as a file name instead of
  // throwing.
  const bool intoFolder = fs::is_directory(options.output, error);
  if (!intoFolder && options.inputs.size() > 1)
    throw ToolError(exitUsage, "several inputs go into an output folder, and " + options.output + " is none");
  if (intoFolder && options.inputs.size() > 1 && !options.stateOut.empty())
    throw ToolError(exitUsage, "--save-state takes the state after one input, not several");
  std::vector<Job> jobs;
  // Inputs of the same name collide here: a/x.wav and b/x.wav both become x.wav in the folder,
  // which refuseOverwritingInputs then rejects.
  for (const std::string& input : options.inputs)
    jobs.push_back(
        {input, intoFolder ? (fs::path(options.output) / fs::path(input).filename()).string() : options.output});
  return jobs;
}

// Answers 0 when no bits were asked for, what checkAudioInput gives for "input", and otherwise the
// number as typed.
int bitsAsked(const std::string& bits, const std::string& input) {
  if (bits.empty()) return 0;
  if (bits == "input") return checkAudioInput(input);
  return std::stoi(bits);
}

std::vector<AutomationPoint> automationPoints(const Instance& instance, const std::vector<std::string>& assignments,
                                              double sampleRate) {
  std::vector<AutomationPoint> points;
  for (const std::string& assignment : assignments) {
    const auto [name, file] = nameAndValue(assignment);
    const ParameterDescription parameter = parameterNamed(instance, name);
    for (const AutomationLine& line : readAutomation(file)) {
      try {
        // Times become frames at the input's own rate, so 0.5 s is frame 22050 at 44100 Hz; this
        // is why the points are built anew for each job.
        points.push_back(
            {std::llround(line.seconds * sampleRate), parameter.id, typedValue(instance, parameter, line.value)});
      } catch (const ToolError& e) {
        // Keeps the exit code and puts the automation file and line in front of the message.
        throw ToolError(e.code(), file + ":" + std::to_string(line.line) + ": " + e.what());
      }
    }
  }
  return points;
}

// A host passes what the file holds to the plug-in; the user hears of it.
void warnOfNonFinite(const std::string& path, const Audio& audio) {
  const NonFinite found = nonFiniteSamples(audio);
  if (found.count == 0) return;
  std::fprintf(stderr,
               "quorvel-host: warning: %s holds %zu sample%s that %s no finite number (NaN or infinite), the first "
               "at sample %zu (%.3f s) of channel %zu; they go to the plug-in as they are\n",
               path.c_str(), found.count, found.count == 1 ? "" : "s", found.count == 1 ? "is" : "are",
               found.firstFrame, static_cast<double>(found.firstFrame) / audio.sampleRate, found.firstChannel + 1);
}

}  // namespace

// Everything is read, checked and rendered before a file is written, and
// every input is checked before the first is rendered, so bad input leaves
// no output behind.
void runRender(const RenderOptions& options) {
  const Bundle bundle(options.bundle);
  const std::vector<Job> jobs = jobsOf(options);
  // Options that were not given stay in these lists as empty names, which the check skips.
  std::vector<std::string> inputs = {options.stateIn, options.preset}, outputs = {options.stateOut};
  for (const std::string& a : options.automations) inputs.push_back(nameAndValue(a).second);
  for (const Job& job : jobs) {
    inputs.push_back(job.input);
    outputs.push_back(job.output);
  }
  refuseOverwritingInputs(inputs, outputs);
  // A pass for the refusals alone: the answers are dropped here and the format is asked for again
  // when the job runs.
  for (const Job& job : jobs) {
    checkAudioInput(job.input);
    audioFormatOf(job.output, bitsAsked(options.bits, job.input));
  }
  std::vector<std::uint8_t> state;
  if (!options.stateIn.empty()) state = readBytes(options.stateIn);
  std::optional<Preset> preset;
  if (!options.preset.empty()) preset = readPresetFile(options.preset);

  // A job commits its outputs before the next one begins, so a failure in a later job leaves the
  // earlier files in place.
  for (const Job& job : jobs) {
    Audio input = readAudio(job.input);
    const int format = audioFormatOf(job.output, bitsAsked(options.bits, job.input));
    warnOfNonFinite(job.input, input);
    const auto tail = static_cast<std::size_t>(std::llround(options.tailSeconds * input.sampleRate));
    // The silence lets the effect's decay sound past the end: 0.5 s at 48000 Hz adds 24000 zero
    // frames. The unpadded input is kept for the level summary.
    Audio padded = input;
    for (std::vector<float>& channel : padded.channels) channel.resize(channel.size() + tail, 0.0f);

    // A mono processor on a track of several channels: one instance per channel.
    std::vector<std::unique_ptr<Instance>> instances;
    for (std::size_t c = 0; c < input.channels.size(); ++c) {
      instances.push_back(openInstance(bundle));
      // The state goes in before the preset, so with both given the preset is loaded on top.
      if (!options.stateIn.empty()) loadState(*instances.back(), state);
      if (preset) loadPresetFile(*instances.back(), bundle, *preset, options.preset);
    }
    // The instances are all loaded alike, so the first one can turn the typed values into
    // normalized ones for every channel.
    const Instance& first = *instances.front();
    const std::vector<ParameterValue> values = parseSettings(first, options.settings);
    const AutomationSchedule automation(automationPoints(first, options.automations, input.sampleRate), options.ramps);

    Audio output{input.sampleRate, {}};
    const auto frames = static_cast<std::int64_t>(padded.frames());
    // A total of 0 keeps the bar hidden when quiet. Otherwise it spans all channels: two of 480000
    // frames make 960000, and the second channel starts its count at 480000, or 50%.
    Progress progress(options.quiet ? 0 : frames * static_cast<std::int64_t>(input.channels.size()),
                      static_cast<double>(frames) / input.sampleRate);
    for (std::size_t c = 0; c < input.channels.size(); ++c)
      output.channels.push_back(renderChannel(*instances[c], input.sampleRate, {options.block, options.sampleAccurate},
                                              padded.channels[c], values, automation, progress,
                                              frames * static_cast<std::int64_t>(c)));
    progress.finish();
    std::vector<std::uint8_t> saved;
    // Taken after the render, and from the first channel's instance only.
    if (!options.stateOut.empty()) saved = savedState(*instances.front());

    // Both outputs complete before either is renamed into place.
    OutputFile audioFile(job.output);
    writeAudioInto(audioFile, output, format);
    std::optional<OutputFile> stateFile;
    if (!options.stateOut.empty()) {
      stateFile.emplace(options.stateOut);
      writeInto(*stateFile, {reinterpret_cast<const char*>(saved.data()), saved.size()});
    }
    // If this rename throws, the state's target is untouched and the destructor removes its
    // temporary file.
    audioFile.commit();
    if (stateFile) stateFile->commit();
    if (options.quiet) continue;
    // The names are also shown for a single input into a folder, where the output name was derived
    // and not typed.
    if (jobs.size() > 1 || job.output != options.output)
      std::printf("%s -> %s\n", job.input.c_str(), job.output.c_str());
    std::printf("in:  %s\nout: %s\n", levelSummary(input).c_str(), levelSummary(output).c_str());
    // Shows each job's result as it ends, even when stdout is a pipe and would be buffered.
    std::fflush(stdout);
  }
}
