// Bad input: one clear line on stderr, the exit code a script can test, and
// nothing written.
#include "tool_run.h"

namespace {

// Each row is one run of the tool that must fail. The test writes the same set of files for each
// row, runs the row's arguments, then compares the exit code, stderr, stdout and the file listing
// with what the row and the listing from before the run say. Rows share nothing but this set, so
// they can run in any order or alone.
struct BadInput {
  // Becomes the last part of the test's name, so it must be unique among the rows and hold only
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  // The subcommand comes first. File names are those the test writes, such as in.wav, or ones that
  // must stay unwritten, such as missing.wav, so a renamed file has to change in both places.
  std::vector<std::string> arguments;
  // In the rows, 3 goes with a bundle that cannot be used, 2 with a command line that is wrong as
  // given, and 1 with files, parameters and values that fail once looked at. The two can lie
  // close: 32 bits for a FLAC output gives 1, 20 bits gives 2.
  int exitCode;
  // Looked up as a substring, so a row can hold just the steady words: "excludes" is enough for
  // two options that clash, and the row for cut.wav stops where libsndfile's own text goes on.
  const char* message;                   // a part of the one line on stderr
  // Entries read NAME=VALUE. A row that leaves the field out gets an empty list.
  std::vector<std::string> environment;  // variables set for the run
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadInput. Without it a failing row would be printed as raw bytes.
void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }

// A number after a file name in a message is the line, counted from 1. beyond.txt holds "0 1000"
// and then "0.5 0": the first line passes, the value 0 on the second lies below the 20.00 Hz where
// Cutoff starts, so the message begins "beyond.txt:2". A new row that needs another file must have
// it written in the test body, before the listing is taken.
const std::vector<BadInput> badInputs = {
    {"MissingInput", {"render", "missing.wav", "out.wav"}, 1, "cannot read missing.wav"},
    {"UnreadableInput", {"render", "notes.wav", "out.wav"}, 1, "cannot read notes.wav"},
    {"OutputFolderMissing", {"render", "in.wav", "no/such/folder/out.wav"}, 1, "cannot write no/such/folder/out.wav"},
    {"OutputOfUnknownKind", {"render", "in.wav", "out.mp3"}, 1, "out.mp3: the output must be"},
    {"StateOutputUnwritable",
     {"render", "in.wav", "out.wav", "--save-state", "no/such/out.state"},
     1,
     "cannot write no/such/out.state"},
    {"UnknownParameter", {"render", "in.wav", "out.wav", "--set", "Resonance=1"}, 1, "unknown parameter \"Resonance\""},
    {"UnknownParameterId", {"render", "in.wav", "out.wav", "--set", "0x1234=1"}, 1, "unknown parameter \"0x1234\""},
    {"ValueDoesNotParse",
     {"render", "in.wav", "out.wav", "--set", "Cutoff=fast"},
     1,
     "\"fast\" is not a value of Cutoff"},
    {"ValueWithOtherUnits",
     {"render", "in.wav", "out.wav", "--set", "Cutoff=1 kHz"},
     1,
     "\"1 kHz\" is not a value of Cutoff"},
    // Only fixed decimals: the controller would read "1e4" as 1 and "nan" as 0.
    {"ValueWithExponent",
     {"render", "in.wav", "out.wav", "--set", "Cutoff=1e4"},
     1,
     "\"1e4\" is not a value of Cutoff"},
    {"ValueNotANumber", {"render", "in.wav", "out.wav", "--set", "Cutoff=nan"}, 1, "\"nan\" is not a value of Cutoff"},
    {"ValueInfinite", {"render", "in.wav", "out.wav", "--set", "Cutoff=inf"}, 1, "\"inf\" is not a value of Cutoff"},
    // Beyond the range the controller answers NaN (a negative cutoff) or a
    // normalized value outside [0, 1].
    {"ValueNegativeCutoff",
     {"render", "in.wav", "out.wav", "--set", "Cutoff=-5"},
     1,
     "\"-5\" is not a value of Cutoff"},
    {"ValueBelowRange", {"render", "in.wav", "out.wav", "--set", "Cutoff=10"}, 1, "\"10\" is not a value of Cutoff"},
    {"ValueAboveRange",
     {"render", "in.wav", "out.wav", "--set", "Cutoff=30000 Hz"},
     1,
     "\"30000 Hz\" is not a value of Cutoff"},
    {"CoefficientAboveRange",
     {"render", "in.wav", "out.wav", "--set", "Input coefficient=1.5"},
     1,
     "\"1.5\" is not a value of Input coefficient"},
    {"AutomationValueBeyondRange",
     {"render", "in.wav", "out.wav", "--automate", "Cutoff=beyond.txt"},
     1,
     "beyond.txt:2: \"0\" is not a value of Cutoff"},
    {"NoEqualsSign", {"render", "in.wav", "out.wav", "--set", "Cutoff"}, 1, "\"Cutoff\" is not NAME=VALUE"},
    {"AutomationBadLine",
     {"render", "in.wav", "out.wav", "--automate", "Cutoff=bad.txt"},
     1,
     "bad.txt:3: expected \"seconds value\", but the line holds no value after the time"},
    {"AutomationBadValue",
     {"render", "in.wav", "out.wav", "--automate", "Cutoff=badvalue.txt"},
     1,
     "badvalue.txt:2: \"loud\" is not a value of Cutoff"},
    {"AutomationGoingBack",
     {"render", "in.wav", "out.wav", "--automate", "Cutoff=back.txt"},
     1,
     "back.txt:2: expected \"seconds value\", but the time 0.25 goes back before line 1's"},
    {"StateOfWrongSize",
     {"render", "in.wav", "out.wav", "--state", "short.state"},
     1,
     "the processor refused the state (11 bytes)"},
    {"FolderNotABundle", {"render", ".", "in.wav", "out.wav"}, 3, "is not a VST 3 bundle"},
    {"ModuleWithoutEntryPoints", {"render", QUORVEL_NO_ENTRY_BUNDLE, "in.wav", "out.wav"}, 3, "lacks an entry point"},
    {"FactoryWithoutProcessorClass",
     {"render", QUORVEL_NO_EFFECT_BUNDLE, "in.wav", "out.wav"},
     3,
     "the factory offers no processor class"},
    {"InfoOnAFolder", {"info", "."}, 3, "is not a VST 3 bundle"},
    {"ModuleInfoWithoutEffect",
     {"moduleinfo", QUORVEL_NO_EFFECT_BUNDLE, "-o", "moduleinfo.json"},
     3,
     "the factory offers no processor class"},
    {"ResponsePlotUnwritable",
     {"response", "--svg", "no/such/r.svg", "--csv", "r.csv"},
     1,
     "cannot write no/such/r.svg"},
    {"ResponseUnknownParameter", {"response", "--set", "Q=2", "--svg", "r.svg"}, 1, "unknown parameter \"Q\""},
    {"PresetMissing",
     {"render", "in.wav", "out.wav", "--preset", "missing.vstpreset"},
     1,
     "cannot read missing.vstpreset"},
    {"PresetShowMissing", {"preset", "show", "missing.vstpreset"}, 1, "cannot read missing.vstpreset"},
    {"PresetSaveUnwritable", {"preset", "save", "no/such/p.vstpreset"}, 1, "cannot write no/such/p.vstpreset"},
    {"PresetSaveIntoAFolder", {"preset", "save", "."}, 1, "cannot write ."},
    {"PresetSaveUnknownParameter",
     {"preset", "save", "p.vstpreset", "--set", "Resonance=1"},
     1,
     "unknown parameter \"Resonance\""},
    {"PresetSaveValueBeyondRange",
     {"preset", "save", "p.vstpreset", "--set", "Cutoff=10"},
     1,
     "\"10\" is not a value of Cutoff"},
    {"PresetSaveOnAFolder", {"preset", "save", ".", "p.vstpreset"}, 3, "is not a VST 3 bundle"},
    {"PresetShowWithoutEffect",
     {"preset", "show", QUORVEL_NO_EFFECT_BUNDLE, "p.vstpreset"},
     3,
     "the factory offers no processor class"},
    {"PresetWithoutSubcommand", {"preset"}, 2, "A subcommand is required"},
    {"PresetSaveWithoutFile", {"preset", "save"}, 2, "FILE is required"},
    {"PresetShowTooManyFiles", {"preset", "show", "a", "b", "c"}, 2, "preset show takes [BUNDLE] FILE"},
    {"PresetAndState",
     {"render", "in.wav", "out.wav", "--preset", "p.vstpreset", "--state", "short.state"},
     2,
     "excludes"},
    {"BlockOfZero", {"render", "in.wav", "out.wav", "--block", "0"}, 2, "--block"},
    {"TooManyFiles", {"render", "a", "b", "c", "d"}, 2, "several inputs go into an output folder, and d is none"},
    // A folder where a file belongs is named as one.
    {"AutomationFileIsAFolder",
     {"render", "in.wav", "out.wav", "--automate", "Cutoff=adir"},
     1,
     "cannot read adir: it is a folder"},
    {"InputIsAFolder", {"render", "adir", "out.wav"}, 1, "cannot read adir: it is a folder"},
    {"StateIsAFolder", {"render", "in.wav", "out.wav", "--state", "adir"}, 1, "cannot read adir: it is a folder"},
    // A file shorter than its header says, in libsndfile's words.
    {"InputCutShort",
     {"render", "cut.wav", "out.wav"},
     1,
     "cannot read cut.wav: the file holds less than its header says (libsndfile: \"data : "},
    // Each fault of an automation line told for what it is.
    {"AutomationTimeWithAComma",
     {"render", "in.wav", "out.wav", "--automate", "Cutoff=comma.txt"},
     1,
     "comma.txt:1: expected \"seconds value\", but \"0,500\" is not a time in seconds"},
    {"AutomationValueWithExtraWords",
     {"render", "in.wav", "out.wav", "--automate", "Cutoff=extra.txt"},
     1,
     "extra.txt:1: \"500 extra\" is not a value of Cutoff (20.00 Hz to 19999.99 Hz)"},
    {"AutomationTimeNegative",
     {"render", "in.wav", "out.wav", "--automate", "Cutoff=negative.txt"},
     1,
     "negative.txt:1: expected \"seconds value\", but the time -1 lies before 0"},
    // Values beyond the range say what the range is.
    {"ValueFarAboveRangeGivesTheRange",
     {"render", "in.wav", "out.wav", "--set", "Cutoff=99999"},
     1,
     "\"99999\" is not a value of Cutoff (20.00 Hz to 19999.99 Hz)"},
    {"CoefficientGivesTheRange",
     {"preset", "save", "p.vstpreset", "--set", "Lowpass coefficient=2"},
     1,
     "\"2\" is not a value of Lowpass coefficient (-1.00 to 1.00)"},
    // "-" is standard output only where the output is text.
    {"AudioToStandardOutput", {"render", "in.wav", "-"}, 1, "cannot write - (standard output) here"},
    {"PresetToStandardOutput", {"preset", "save", "-"}, 1, "cannot write - (standard output) here"},
    {"BothResponseOutputsToStandardOutput",
     {"response", "--svg", "-", "--csv", "-"},
     2,
     "only one of --svg and --csv can go to standard output"},
    {"ResponseWithoutOutput", {"response"}, 2, "response writes --svg, --csv or both"},
    // A misspelled subcommand is named.
    {"MisspelledSubcommand", {"rendr", "in.wav", "out.wav"}, 2, "unknown subcommand \"rendr\""},
    {"MisspelledPresetSubcommand", {"preset", "sav", "p.vstpreset"}, 2, "unknown subcommand \"sav\" of preset"},
    // Without gnuplot the plot cannot be drawn, and says why.
    {"PlotWithoutGnuplot",
     {"response", "--svg", "r.svg", "--csv", "r.csv"},
     1,
     "cannot write r.svg: gnuplot, which draws the plot, is not installed",
     {"PATH=/nonexistent"}},
    {"FlacOfFloat", {"render", "in.wav", "out.flac", "--bits", "32"}, 1, "out.flac: FLAC holds 16 or 24 bits"},
    {"BitsOfAnotherDepth", {"render", "in.wav", "out.wav", "--bits", "20"}, 2, "--bits"},
    {"NegativeTail", {"render", "in.wav", "out.wav", "--tail", "-1"}, 2, "--tail"},
    {"SeveralInputsWithOneState",
     {"render", "in.wav", "in.wav", "adir", "--save-state", "s.state"},
     2,
     "--save-state takes the state after one input"},
    {"DiffOfAMissingFile", {"diff", "in.wav", "missing.wav"}, 1, "cannot read missing.wav"},
};

// Joins the helpers of ToolTest with a row from GetParam. GoogleTest builds a new object of this
// class for each row.
class HostBadInput : public ToolTest, public ::testing::WithParamInterface<BadInput> {};

// The order matters: write all files, list them, run the tool, list again. Files a row does not
// use do no harm, since they stand in both listings.
TEST_P(HostBadInput, SaysWhatIsWrongAndWritesNothing) {
  // Files every case can use: a good input, a text file posing as audio,
  // automation with a bad third line, with a value that does not parse, with
  // one beyond the range, and going back in time, a state one byte short, a
  // folder, a WAV file cut short, and automation lines each wrong in its own way.
  writeMono("in.wav", std::vector<float>(100, 0.25f));
  // It exists and can be opened, so it tests the failure to decode, where missing.wav tests the
  // failure to open.
  writeText("notes.wav", "not audio\n");
  // The third line has a time and no value. The two good lines before it show that the message
  // counts lines rather than naming the first.
  writeText("bad.txt", "0 1000\n0.5 500\n0.7\n");
  // The time 0.5 is good, so only the word "loud" can be what is refused.
  writeText("badvalue.txt", "0 1000\n0.5 loud\n");
  // Unlike "loud", the value 0 is a well-formed number. It is refused for its range alone.
  writeText("beyond.txt", "0 1000\n0.5 0\n");
  // Both lines are good by themselves. Only the step from 0.5 down to 0.25 is wrong, so the
  // message names both lines.
  writeText("back.txt", "0.5 1000\n0.25 500\n");
  // Built by count because a literal of null characters would end at the first one. The message
  // repeats the size, so the 11 here and the "(11 bytes)" in the row change together.
  writeText("short.state", std::string(11, '\0'));
  // Serves as the folder given where a file belongs, and also as a valid output folder for two
  // inputs, so that the row with --save-state fails for that option and not for its last argument.
  std::filesystem::create_directory(path("adir"));
  // Long enough that its samples take far more than 1000 bytes in any usual sample format, so the
  // cut below is sure to fall inside them.
  writeMono("cut.wav", std::vector<float>(48000, 0.25f));
  // Cuts the end only: the header stays whole and still announces 48000 samples.
  std::filesystem::resize_file(path("cut.wav"), 1000);
  // No space, so the line is one word. The comma is not read as a decimal point, and the whole
  // word is quoted as a bad time.
  writeText("comma.txt", "0,500\n");
  // Everything after the time counts as the value, so the message quotes "500 extra" and the 500
  // is not taken by itself.
  writeText("extra.txt", "0 500 extra\n");
  // Stands on the first line, so the time is wrong against 0 and not against an earlier line.
  writeText("negative.txt", "-1 500\n");
  // Must come after the last file written above, or that file would look like output of the tool.
  const std::vector<std::string> before = files();

  const ToolRun r = run(GetParam().arguments, RunSetting{.environment = GetParam().environment});
  // These checks are EXPECT and not ASSERT, so one run reports each mismatch, and stderr is
  // printed to show which error came instead.
  EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  // A script may take stdout as the result, so a failed run must leave it empty, also where an
  // output was "-".
  EXPECT_EQ(r.out, "");
  // The listings must be equal, so an output file created before the error and left behind fails
  // the row.
  EXPECT_EQ(files(), before);
}

// With the empty prefix the names read HostBadInput.SaysWhatIsWrongAndWritesNothing/MissingInput,
// which a test filter can pick out by the row's name.
INSTANTIATE_TEST_SUITE_P(, HostBadInput, ::testing::ValuesIn(badInputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
