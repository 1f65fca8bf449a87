// quorvel-host: inspects a VST 3 bundle, renders audio files through it,
// measures its response, writes its moduleinfo.json, and saves and shows its
// presets.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <utility>

#include "cli/commands.h"
#include "cli/tool_error.h"

namespace {

// Shown below the help of the program and of its subcommands. The numbers are repeated here by
// hand, so they have to be kept in step with the exit constants.
constexpr char exitCodes[] =
    "Exit codes: 0 success, 1 bad input (files, values, automation, state, preset, output path) or, for diff, files "
    "that differ, 2 bad command line, 3 the bundle cannot be used (not a bundle, no entry points, no processor "
    "class).\n";

// A misspelled subcommand is named as such, not taken for a missing one.
void requireKnownSubcommand(int argc, char** argv, int at, const std::vector<std::string>& known,
                            const std::string& of) {
  // A missing word or an option such as --help is left to the parser, which has its own answer for
  // both.
  if (argc <= at || argv[at][0] == '-') return;
  for (const std::string& k : known)
    if (k == argv[at]) return;
  // Reached only when nothing matched. The message lists the valid names, separated by commas.
  std::string list;
  for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
  throw ToolError(exitUsage, "unknown subcommand \"" + std::string(argv[at]) + "\"" + of + " (one of " + list + ")");
}

// The optional leading BUNDLE of "[BUNDLE] IN... OUT": a .vst3 path or a
// folder, with at least an input and an output after it.
std::string takeLeadingBundle(std::vector<std::string>& arguments) {
  std::error_code error;
  // With two arguments both are needed as input and output, so neither is taken for a bundle. With
  // three, "a.wav b.wav out" keeps all of them as files, since a.wav is neither named .vst3 nor a
  // folder. The error_code form of is_directory answers false for a path that does not exist
  // instead of throwing.
  if (arguments.size() < 3 || !(std::filesystem::path(arguments.front()).extension() == ".vst3" ||
                                std::filesystem::is_directory(arguments.front(), error)))
    return QUORVEL_BUNDLE_PATH;
  std::string bundle = arguments.front();
  // Removed from the list, so that what remains is inputs and output only.
  arguments.erase(arguments.begin());
  return bundle;
}

// The optional leading BUNDLE of "[BUNDLE] A B": present when there is one
// argument more than the command needs.
std::string takeBundle(std::vector<std::string>& arguments, std::size_t needed) {
  // Goes by the count alone and does not look at the path, unlike takeLeadingBundle: with needed =
  // 1, one argument is the file and two are bundle and file.
  if (arguments.size() <= needed) return QUORVEL_BUNDLE_PATH;
  std::string bundle = arguments.front();
  arguments.erase(arguments.begin());
  return bundle;
}

// "[BUNDLE] FILE" as the bundle and the file.
std::pair<std::string, std::string> bundleAndFile(std::vector<std::string> arguments, const std::string& command) {
  // The count is checked before anything is taken out, which guarantees that one argument is left
  // for the file below. The list is a copy, so the caller's stays whole.
  if (arguments.empty() || arguments.size() > 2)
    throw ToolError(exitUsage, command + " takes [BUNDLE] FILE (see " + command + " --help)");
  std::string bundle = takeBundle(arguments, 1);
  // The file is at index 0 in both cases, because takeBundle has erased a bundle that stood before
  // it.
  return {bundle, arguments[0]};
}

// The BUNDLE argument of the commands that take nothing else.
void addBundle(CLI::App* command, std::string& bundle) {
  // The option writes into the caller's string, and the default appears in the help.
  command->add_option("BUNDLE", bundle, "the .vst3 folder")->default_val(QUORVEL_BUNDLE_PATH);
}

// A subcommand of preset, on "[BUNDLE] FILE" (see bundleAndFile).
CLI::App* addPresetCommand(CLI::App* preset, const std::string& name, const std::string& description,
                           std::vector<std::string>& files) {
  // The option keeps a reference to the caller's vector, which therefore has to live until parsing
  // is done.
  CLI::App* command = preset->add_subcommand(name, description);
  command->add_option("[BUNDLE] FILE", files, "the .vst3 folder (optional) and the preset file")->required();
  return command;
}

}  // namespace

int main(int argc, char** argv) {
  // The path is joined to the text as adjacent string literals, so QUORVEL_BUNDLE_PATH has to be a
  // literal itself and not a variable.
  CLI::App app{"An offline VST 3 host for the command line. BUNDLE defaults to the build tree's " QUORVEL_BUNDLE_PATH
               ".",
               "quorvel-host"};
  app.footer(exitCodes);
  // Exactly one subcommand per run, so only one of the commands dispatched at the end of main is
  // carried out.
  app.require_subcommand(1);
  app.set_version_flag("--version", "quorvel-host " QUORVEL_VERSION);
  // Each --set and --automate takes one argument and may be given again, so
  // that the files after them stay positional.
  const auto oneEach = [](CLI::Option* option) {
    // take_all keeps the values of every repetition, so "--set A=1 --set B=2 in.wav out.wav" gives
    // two settings and leaves two files. The option's name picks the placeholder shown in the
    // help.
    option->allow_extra_args(false)->expected(1)->take_all()->type_name(option->get_name() == "--set" ? "NAME=VALUE"
                                                                                                      : "NAME=FILE");
  };

  // The options structs are filled in while parsing and read afterwards, so they are declared here
  // in main beside the parser that refers to them.
  InfoOptions info;
  CLI::App* infoCommand = app.add_subcommand("info", "Factory, classes, buses, parameters, latency and tail");
  addBundle(infoCommand, info.bundle);
  infoCommand->add_flag("--json", info.json, "the same as JSON");

  ModuleInfoOptions moduleInfo;
  CLI::App* moduleInfoCommand =
      app.add_subcommand("moduleinfo", "Writes the moduleinfo.json that hosts read instead of loading the module");
  addBundle(moduleInfoCommand, moduleInfo.bundle);
  // A lone "-" is a value here and stands for standard output.
  moduleInfoCommand->add_option("-o,--output", moduleInfo.output,
                                "the file to write, or - for standard output (the default)");

  RenderOptions render;
  // Bundle, inputs and output arrive in one list, since the parser cannot tell them apart by
  // position; they are split after parsing.
  std::vector<std::string> renderFiles;
  CLI::App* renderCommand = app.add_subcommand(
      "render",
      "Renders audio files (WAV, FLAC, AIFF, ...) through the plug-in at each file's sample rate into WAV, AIFF or "
      "FLAC files (by the output's extension). Several inputs go into an output folder under their own names. The "
      "plug-in is mono: each channel of a file goes through its own instance, as a host runs a mono plug-in on a "
      "track of several channels.");
  renderCommand
      ->add_option("[BUNDLE] IN... OUT", renderFiles,
                   "the .vst3 folder (optional), the input files, and the output file or folder")
      ->required();
  oneEach(
      renderCommand->add_option("--set", render.settings,
                                "NAME=VALUE in plain units (\"Cutoff=632.5\"); NAME is a parameter title, any case, "
                                "or its ID as 0x and hex. In force from the first sample. Again for each parameter."));
  oneEach(renderCommand->add_option(
      "--automate", render.automations,
      "NAME=FILE: lines of \"seconds value\" (plain units), sent as parameter changes at their "
      "sample offsets; '#' starts a comment. Again for each parameter."));
  // This flag and the next one are independent, and either can be given without the other.
  renderCommand->add_flag("--ramp", render.ramps,
                          "automation moves linearly from point to point, its value sent at each block's start");
  renderCommand->add_flag("--sample-accurate", render.sampleAccurate,
                          "a block ends before each automation point, so that each acts from its own sample");
  // The range is enforced while parsing, so a block of 0 ends as a usage error and never reaches
  // the render.
  renderCommand->add_option("--block", render.block, "samples per block")
      ->check(CLI::Range(1, 65536))
      ->default_val(512);
  // A set of words rather than a range of numbers, because "input" is one of the choices.
  renderCommand->add_option("--bits", render.bits, "16 or 24 (dithered), 32 (float), or input for the input's own")
      ->check(CLI::IsMember({"16", "24", "32", "input"}));
  // Up to one hour; fractions of a second are accepted.
  renderCommand->add_option("--tail", render.tailSeconds, "seconds of silence rendered past the input's end")
      ->check(CLI::Range(0.0, 3600.0));
  renderCommand->add_flag("-q,--quiet", render.quiet, "no levels and no progress bar; warnings and errors only");
  renderCommand->add_option("--state", render.stateIn, "a processor state to load first (the plug-in's own blob)");
  renderCommand->add_option("--save-state", render.stateOut, "where to write the processor state after the render");
  // A preset and a state both say where the plug-in starts from, so giving the two together is a
  // usage error. The exclusion looks --state up by name, which is why that option has to be added
  // before this one.
  renderCommand
      ->add_option("--preset", render.preset,
                   "a .vstpreset file to load first, as hosts load one; the values of --set win over it")
      ->excludes("--state");

  ResponseOptions response;
  CLI::App* responseCommand = app.add_subcommand(
      "response",
      "Measures magnitude and phase through the plug-in (impulse response and FFT) from 10 Hz to Nyquist, as CSV and "
      "as a plot on a log-frequency axis drawn by gnuplot. Without --set: the lowpass and the highpass at 1 kHz.");
  // The bundle is a plain optional argument here, since this command takes no files beside it.
  addBundle(responseCommand, response.bundle);
  oneEach(responseCommand->add_option("--set", response.settings, "NAME=VALUE, as for render"));
  // The default of 48000 Hz puts Nyquist, the upper end of the measurement, at 24000 Hz.
  responseCommand->add_option("--rate", response.sampleRate, "sample rate in Hz")
      ->check(CLI::Range(8000, 384000))
      ->default_val(48000);
  // Neither this output nor the CSV is marked as required; that at least one is given is checked
  // after parsing.
  responseCommand->add_option("--svg", response.svg, "the plot to write (needs gnuplot), or - for standard output");
  responseCommand->add_option("--csv", response.csv, "the measured values as CSV, or - for standard output");

  CLI::App* presetCommand = app.add_subcommand("preset", "Saves and shows .vstpreset files, as hosts write them");
  // "preset" does nothing by itself and needs exactly one of its own subcommands.
  presetCommand->require_subcommand(1);
  PresetSaveOptions presetSave;
  // Holds the raw arguments of "save"; "show" has a list of its own, and bundleAndFile splits
  // whichever was used.
  std::vector<std::string> presetSaveFiles;
  CLI::App* presetSaveCommand = addPresetCommand(
      presetCommand, "save",
      "Saves the plug-in's state as a preset: the values of --set through the controller as for render, then the "
      "processor's own getState; the class's name and subcategories in the metadata",
      presetSaveFiles);
  oneEach(presetSaveCommand->add_option("--set", presetSave.settings, "NAME=VALUE, as for render"));
  presetSaveCommand->add_option("--name", presetSave.name, "the preset's name (default: the file's base name)");
  presetSaveCommand->add_flag("-q,--quiet", presetSave.quiet, "no line saying what was written");
  PresetShowOptions presetShow;
  std::vector<std::string> presetShowFiles;
  CLI::App* presetShowCommand = addPresetCommand(
      presetCommand, "show",
      "Shows a preset: its class ID, its chunks and their sizes, its metadata, and the parameter values the "
      "plug-in reports after loading it",
      presetShowFiles);

  DiffOptions diff;
  CLI::App* diffCommand = app.add_subcommand(
      "diff",
      "Compares two audio files sample by sample: the largest difference in dBFS and the first differing sample. "
      "Exit 1 when they differ beyond --tolerance (by default: at all)");
  diffCommand->add_option("A", diff.first, "an audio file")->required();
  diffCommand->add_option("B", diff.second, "the audio file to compare it with")->required();
  // Compared with the level of the largest difference: with -60, a largest difference of 0.0005
  // (about -66 dBFS) passes and one of 0.002 (about -54 dBFS) does not.
  diffCommand->add_option("--tolerance", diff.toleranceDb,
                          "the largest difference that counts as none, in dBFS (-120: below 1 in a million)");

  for (CLI::App* command : {infoCommand, moduleInfoCommand, renderCommand, responseCommand, presetCommand,
                            presetSaveCommand, presetShowCommand, diffCommand})
    command->footer(exitCodes);

  // Runs ahead of the parser, whose own complaint about a wrong word would be less clear. It has a
  // try block of its own so that a bad name ends the program before any parsing.
  try {
    // This list has to match the subcommands added above: a new one that is left out here would be
    // refused as unknown before the parser sees it. The same goes for the names under preset.
    requireKnownSubcommand(argc, argv, 1, {"info", "moduleinfo", "render", "response", "preset", "diff"}, "");
    if (argc > 1 && std::strcmp(argv[1], "preset") == 0)
      requireKnownSubcommand(argc, argv, 2, {"save", "show"}, " of preset");
  } catch (const ToolError& e) {
    std::fprintf(stderr, "quorvel-host: %s\n", e.what());
    return e.code();
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help and --version too. exit() prints the text or the error and returns 0
    // for those two; its other codes are all mapped to exitUsage to keep to the documented
    // numbers.
    return app.exit(e) == 0 ? exitOk : exitUsage;
  }
  try {
    // A subcommand converts to true when it was given on the command line.
    if (*infoCommand) runInfo(info);
    if (*moduleInfoCommand) runModuleInfo(moduleInfo);
    if (*renderCommand) {
      // The bundle is taken out first, so the count below is of files alone. "x.vst3 a.wav b.wav
      // out" gives the bundle x.vst3, the inputs a.wav and b.wav, and the output out.
      render.bundle = takeLeadingBundle(renderFiles);
      if (renderFiles.size() < 2) throw ToolError(exitUsage, "render takes [BUNDLE] IN... OUT (see render --help)");
      // The last argument is the output and all before it are inputs; the check above makes sure
      // that there is at least one input.
      render.output = renderFiles.back();
      render.inputs.assign(renderFiles.begin(), renderFiles.end() - 1);
      runRender(render);
    }
    if (*responseCommand) {
      // Without this check the command would measure and then have nowhere to put the result.
      if (response.svg.empty() && response.csv.empty())
        throw ToolError(exitUsage, "response writes --svg, --csv or both (see response --help)");
      // The plot and the table would run into each other in one stream.
      if (response.svg == "-" && response.csv == "-")
        throw ToolError(exitUsage, "only one of --svg and --csv can go to standard output");
      runResponse(response);
    }
    // Files that differ share the exit code of bad input, while files within the tolerance go on
    // to exitOk.
    if (*diffCommand && runDiff(diff)) return exitBadInput;
    if (*presetSaveCommand) {
      // Splits the arguments into both fields at once; the command's name is passed along for the
      // usage message.
      std::tie(presetSave.bundle, presetSave.file) = bundleAndFile(presetSaveFiles, "preset save");
      runPresetSave(presetSave);
    }
    if (*presetShowCommand) {
      std::tie(presetShow.bundle, presetShow.file) = bundleAndFile(presetShowFiles, "preset show");
      runPresetShow(presetShow);
    }
  } catch (const ToolError& e) {
    // Errors go to standard error, so they do not mix with a CSV, plot or JSON written to standard
    // output. The exception carries the exit code chosen where it was thrown.
    std::fprintf(stderr, "quorvel-host: %s\n", e.what());
    return e.code();
  }
  return exitOk;
}
