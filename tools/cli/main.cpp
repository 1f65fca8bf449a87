// quorvel-host: inspects a VST 3 bundle, renders audio files through it,
// measures its response, writes its moduleinfo.json, and saves and shows its
// presets.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <tuple>
#include <utility>

#include "cli/commands.h"
#include "cli/tool_error.h"

namespace {

// Shown as the footer of each help text. The numbers are written out here, so they must be kept in
// step with exitOk, exitBadInput, exitUsage and exitBadBundle.
constexpr char exitCodes[] =
    "Exit codes: 0 success, 1 bad input (files, values, automation, state, preset, output path), 2 bad command line, "
    "3 the bundle cannot be used (not a bundle, no entry points, no audio effect class).\n";

// The optional leading BUNDLE of "[BUNDLE] A B": present when there is one
// argument more than the command needs.
std::string takeBundle(std::vector<std::string>& arguments, std::size_t needed) {
  // With two needed, "a.vst3 in.wav out.wav" gives a.vst3 and leaves the two files, while "in.wav
  // out.wav" stays whole and gives the default path. Either way the command's own files start at
  // index 0 afterwards, which the callers rely on.
  if (arguments.size() <= needed) return QUORVEL_BUNDLE_PATH;
  std::string bundle = arguments.front();
  arguments.erase(arguments.begin());
  return bundle;
}

// "[BUNDLE] FILE" as the bundle and the file.
std::pair<std::string, std::string> bundleAndFile(std::vector<std::string> arguments, const std::string& command) {
  // Checked before takeBundle, which does not look at the upper limit and would leave nothing at
  // index 0 for an empty list. The vector is a copy, so the caller's list stays as parsed.
  if (arguments.empty() || arguments.size() > 2)
    throw ToolError(exitUsage, command + " takes [BUNDLE] FILE (see " + command + " --help)");
  std::string bundle = takeBundle(arguments, 1);
  return {bundle, arguments[0]};
}

}  // namespace

// Works in two stages: the options are declared and bound to the local structs, which parse()
// fills, and only then does the chosen command run with its struct. The structs must therefore
// stay alive and in place until parse() has returned. Errors of the first stage are CLI11's own,
// those of the second are ToolErrors, and each stage has its own handler.
int main(int argc, char** argv) {
  CLI::App app{"An offline VST 3 host for the command line. BUNDLE defaults to the build tree's " QUORVEL_BUNDLE_PATH
               ".",
               "quorvel-host"};
  app.footer(exitCodes);
  // Exactly one subcommand, so at most one of the top-level branches after parsing is taken.
  app.require_subcommand(1);

  InfoOptions info;
  CLI::App* infoCommand = app.add_subcommand("info", "Factory, classes, buses, parameters, latency and tail");
  infoCommand->add_option("BUNDLE", info.bundle, "the .vst3 folder")->default_val(QUORVEL_BUNDLE_PATH);
  infoCommand->add_flag("--json", info.json, "the same as JSON");

  ModuleInfoOptions moduleInfo;
  CLI::App* moduleInfoCommand =
      app.add_subcommand("moduleinfo", "Writes the moduleinfo.json that hosts read instead of loading the module");
  moduleInfoCommand->add_option("BUNDLE", moduleInfo.bundle, "the .vst3 folder")->default_val(QUORVEL_BUNDLE_PATH);
  moduleInfoCommand->add_option("-o,--output", moduleInfo.output, "the file to write (default: standard output)");

  RenderOptions render;
  // Bundle and files are collected in one list because an optional argument in front of required
  // ones can be told apart only by the total count. That is sorted out after parsing; info,
  // moduleinfo and response have the bundle as their only positional argument and can use a plain
  // default.
  std::vector<std::string> renderFiles;
  CLI::App* renderCommand = app.add_subcommand(
      "render",
      "Renders an audio file (WAV, FLAC, AIFF, ...) through the plug-in at the file's sample rate into a 32-bit "
      "float WAV or AIFF file. The plug-in is mono: each channel of the file goes through its own instance, as a "
      "host runs a mono effect on a track of several channels.");
  renderCommand->add_option("[BUNDLE] IN OUT", renderFiles, "the .vst3 folder (optional), input and output files")
      ->required();
  // Each --set and --automate takes one argument, so that the files after them stay positional.
  const auto oneEach = [](CLI::Option* option) { option->allow_extra_args(false); };
  // Repeated --set options add up in the vector in the order typed.
  oneEach(
      renderCommand->add_option("--set", render.settings,
                                "NAME=VALUE in plain units (\"Cutoff=632.5\"); NAME is a parameter title, any case, "
                                "or its ID as 0x and hex. In force from the first sample."));
  oneEach(renderCommand->add_option(
      "--automate", render.automations,
      "NAME=FILE: lines of \"seconds value\" (plain units), sent as parameter changes at their "
      "sample offsets; '#' starts a comment line"));
  // Both ends of the range are allowed, so blocks of a single sample are accepted and 0 is a usage
  // error.
  renderCommand->add_option("--block", render.block, "samples per block")
      ->check(CLI::Range(1, 65536))
      ->default_val(512);
  renderCommand->add_option("--state", render.stateIn, "a component state to load first (the plug-in's own blob)");
  renderCommand->add_option("--save-state", render.stateOut, "where to write the component state after the render");
  // Both options name a state to start from, so giving the two together is a usage error.
  // excludes() looks up --state by name, which must be registered before this line.
  renderCommand
      ->add_option("--preset", render.preset,
                   "a .vstpreset file to load first, as hosts load one; the values of --set win over it")
      ->excludes("--state");

  ResponseOptions response;
  CLI::App* responseCommand = app.add_subcommand(
      "response",
      "Measures magnitude and phase through the plug-in (impulse response and FFT) from 10 Hz to Nyquist and plots "
      "them on a log-frequency axis with gnuplot. Without --set: the lowpass and the highpass at 1 kHz.");
  responseCommand->add_option("BUNDLE", response.bundle, "the .vst3 folder")->default_val(QUORVEL_BUNDLE_PATH);
  oneEach(responseCommand->add_option("--set", response.settings, "NAME=VALUE, as for render"));
  responseCommand->add_option("--rate", response.sampleRate, "sample rate in Hz")
      ->check(CLI::Range(8000.0, 384000.0))
      ->default_val(48000);
  responseCommand->add_option("--svg", response.svg, "the plot to write")->required();
  responseCommand->add_option("--csv", response.csv, "the measured values as CSV");

  CLI::App* presetCommand = app.add_subcommand("preset", "Saves and shows .vstpreset files, as hosts write them");
  // "preset" alone is a usage error: it needs save or show after it.
  presetCommand->require_subcommand(1);
  PresetSaveOptions presetSave;
  std::vector<std::string> presetSaveFiles;
  CLI::App* presetSaveCommand = presetCommand->add_subcommand(
      "save",
      "Saves the plug-in's state as a preset: the values of --set through the controller as for render, then the "
      "plug-in's own getState; the class's name and subcategories in the metadata");
  presetSaveCommand->add_option("[BUNDLE] FILE", presetSaveFiles, "the .vst3 folder (optional) and the preset file")
      ->required();
  oneEach(presetSaveCommand->add_option("--set", presetSave.settings, "NAME=VALUE, as for render"));
  presetSaveCommand->add_option("--name", presetSave.name, "the preset's name (default: the file's base name)");
  PresetShowOptions presetShow;
  std::vector<std::string> presetShowFiles;
  CLI::App* presetShowCommand = presetCommand->add_subcommand(
      "show",
      "Shows a preset: its class ID, its chunks and their sizes, its metadata, and the parameter values the "
      "plug-in reports after loading it");
  presetShowCommand->add_option("[BUNDLE] FILE", presetShowFiles, "the .vst3 folder (optional) and the preset file")
      ->required();

  for (CLI::App* command : {infoCommand, moduleInfoCommand, renderCommand, responseCommand, presetCommand,
                            presetSaveCommand, presetShowCommand})
    command->footer(exitCodes);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives as a ParseError, for which exit() prints the text and
    // returns 0. CLI11's various nonzero codes all become exitUsage, so that they cannot be
    // mistaken for the tool's own codes.
    return app.exit(e) == 0 ? exitOk : exitUsage;
  }
  try {
    // A subcommand converts to true when it was given on the command line.
    if (*infoCommand) runInfo(info);
    if (*moduleInfoCommand) runModuleInfo(moduleInfo);
    if (*renderCommand) {
      // required() guarantees just one argument, so the count is checked here, before index 1 is
      // read. Throwing a ToolError gives the same exit code as a parse error.
      if (renderFiles.size() < 2 || renderFiles.size() > 3)
        throw ToolError(exitUsage, "render takes [BUNDLE] IN OUT (see render --help)");
      // Must come before the two reads below, since it removes a leading bundle and so moves the
      // input file to index 0.
      render.bundle = takeBundle(renderFiles, 2);
      render.input = renderFiles[0];
      render.output = renderFiles[1];
      runRender(render);
    }
    if (*responseCommand) runResponse(response);
    if (*presetSaveCommand) {
      std::tie(presetSave.bundle, presetSave.file) = bundleAndFile(presetSaveFiles, "preset save");
      runPresetSave(presetSave);
    }
    if (*presetShowCommand) {
      std::tie(presetShow.bundle, presetShow.file) = bundleAndFile(presetShowFiles, "preset show");
      runPresetShow(presetShow);
    }
  } catch (const ToolError& e) {
    // The message goes to stderr, which keeps it out of a document or JSON redirected from
    // standard output.
    std::fprintf(stderr, "quorvel-host: %s\n", e.what());
    return e.code();
  }
  return exitOk;
}
