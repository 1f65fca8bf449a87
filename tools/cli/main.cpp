// quorvel-host: inspects a VST 3 bundle, renders audio files through it,
// measures its response and writes its moduleinfo.json.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "cli/commands.h"
#include "cli/tool_error.h"

namespace {

constexpr char exitCodes[] =
    "Exit codes: 0 success, 1 bad input (files, values, automation, state, output path), 2 bad command line, "
    "3 the bundle cannot be used (not a bundle, no entry points, no audio effect class).\n";

// The optional leading BUNDLE of "[BUNDLE] A B": present when there is one
// argument more than the command needs.
std::string takeBundle(std::vector<std::string>& arguments, std::size_t needed) {
  if (arguments.size() <= needed) return QUORVEL_BUNDLE_PATH;
  std::string bundle = arguments.front();
  arguments.erase(arguments.begin());
  return bundle;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"An offline VST 3 host for the command line. BUNDLE defaults to the build tree's " QUORVEL_BUNDLE_PATH
               ".",
               "quorvel-host"};
  app.footer(exitCodes);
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
  oneEach(
      renderCommand->add_option("--set", render.settings,
                                "NAME=VALUE in plain units (\"Cutoff=632.5\"); NAME is a parameter title, any case, "
                                "or its ID as 0x and hex. In force from the first sample."));
  oneEach(renderCommand->add_option(
      "--automate", render.automations,
      "NAME=FILE: lines of \"seconds value\" (plain units), sent as parameter changes at their "
      "sample offsets; '#' starts a comment line"));
  renderCommand->add_option("--block", render.block, "samples per block")
      ->check(CLI::Range(1, 65536))
      ->default_val(512);
  renderCommand->add_option("--state", render.stateIn, "a component state to load first (the plug-in's own blob)");
  renderCommand->add_option("--save-state", render.stateOut, "where to write the component state after the render");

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

  for (CLI::App* command : {infoCommand, moduleInfoCommand, renderCommand, responseCommand}) command->footer(exitCodes);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? exitOk : exitUsage;
  }
  try {
    if (*infoCommand) runInfo(info);
    if (*moduleInfoCommand) runModuleInfo(moduleInfo);
    if (*renderCommand) {
      if (renderFiles.size() < 2 || renderFiles.size() > 3)
        throw ToolError(exitUsage, "render takes [BUNDLE] IN OUT (see render --help)");
      render.bundle = takeBundle(renderFiles, 2);
      render.input = renderFiles[0];
      render.output = renderFiles[1];
      runRender(render);
    }
    if (*responseCommand) runResponse(response);
  } catch (const ToolError& e) {
    std::fprintf(stderr, "quorvel-host: %s\n", e.what());
    return e.code();
  }
  return exitOk;
}
