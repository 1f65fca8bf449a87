// The commands beside render: diff for regression checks, the version, the
// help's forms, "-" for standard output, and response's plot and table.
#include <filesystem>
#include <fstream>

#include "host/signal.h"
#include "tool_run.h"

using namespace vst3host;

namespace {

using HostDiff = ToolTest;

// Each row changes at most one sample of the same 2000-sample signal, so a single entry describes
// the whole difference. The expected text is a fragment looked for in the output, not the whole of
// it.
struct DiffCase {
  const char* name;
  std::size_t changedAt;  // none when past the end
  float change;
  std::vector<std::string> options;
  int exitCode;
  const char* says;
};
// A change of 0.001 is 20 * log10(0.001) = -60 dBFS, and sample 1234 at 48000 Hz lies at 1234 /
// 48000 = 0.025708 s. The two tolerances stand on either side of that level: -50 lets the
// difference pass with exit code 0, -70 does not and gives 1.
const std::vector<DiffCase> diffCases = {
    {"Identical", 5000, 0, {}, 0, "identical: 2000 samples in 1 channel\n"},
    {"OneSampleDiffers",
     1234,
     0.001f,
     {},
     1,
     "largest difference -60.00 dBFS at sample 1234 of channel 1 (0.025708 s); first difference at sample 1234"},
    {"WithinTheTolerance", 1234, 0.001f, {"--tolerance", "-50"}, 0, "; within the tolerance\n"},
    {"BeyondTheTolerance", 1234, 0.001f, {"--tolerance", "-70"}, 1, "largest difference -60.00 dBFS"},
};

TEST_F(HostDiff, TellsTheLargestAndTheFirstDifference) {
  const std::vector<float> a = std::vector<float>(2000, 0.25f);
  writeMono("a.wav", a);
  for (const DiffCase& c : diffCases) {
    std::vector<float> b = a;
    // Index 5000 is not below 2000, so the first row leaves b equal to a.
    if (c.changedAt < b.size()) b[c.changedAt] += c.change;
    writeMono("b.wav", b);
    std::vector<std::string> args = {"diff", "a.wav", "b.wav"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun r = run(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.name << ": " << r.out;
  }
}

TEST_F(HostDiff, FilesOfAnotherShapeDiffer) {
  writeMono("a.wav", std::vector<float>(2000, 0.25f));
  writeMono("b.wav", std::vector<float>(2001, 0.25f));
  // A tolerance of 0 dBFS is full scale, more than two signals at 0.25 could differ by, so the
  // exit code 1 can come only from the extra sample.
  const ToolRun r = run({"diff", "a.wav", "b.wav", "--tolerance", "0"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("the files differ in shape: 48000 Hz, 1 channels, 2000 samples against"), std::string::npos)
      << r.out;
}

using HostCommandLine = ToolTest;

TEST_F(HostCommandLine, VersionIsTheProjects) {
  const ToolRun r = run({"--version"});
  EXPECT_EQ(r.exitCode, 0);
  // The whole output is compared, so an additional line or a missing line end fails too.
  EXPECT_EQ(r.out, "quorvel-host " QUORVEL_VERSION "\n");
}

// One value per flag, given again for the next parameter, as the help says.
TEST_F(HostCommandLine, HelpShowsOneValuePerSetAndAutomate) {
  const ToolRun r = run({"render", "--help"});
  EXPECT_EQ(r.exitCode, 0);
  // The space at the end of the searched text makes the placeholder end there: a longer form after
  // VALUE would not match.
  EXPECT_NE(r.out.find("--set NAME=VALUE "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("--automate NAME=FILE "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("--set TEXT"), std::string::npos) << r.out;
}

TEST_F(HostCommandLine, DashIsStandardOutputForText) {
  const ToolRun plain = run({"moduleinfo"});
  const ToolRun dash = run({"moduleinfo", "-o", "-"});
  ASSERT_EQ(dash.exitCode, 0) << dash.err;
  EXPECT_EQ(dash.out, plain.out);
  EXPECT_NE(dash.out.find("\"Classes\""), std::string::npos);
  const ToolRun csv = run({"response", "--csv", "-"});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  // rfind with position 0 can match only at the very start, so this reads as "begins with"; a
  // message printed ahead of the table would fail it.
  EXPECT_EQ(csv.out.rfind("frequency_hz,lowpass 1 kHz dB", 0), 0u) << csv.out.substr(0, 100);
  const ToolRun svg = run({"response", "--svg", "-"});
  ASSERT_EQ(svg.exitCode, 0) << svg.err;
  EXPECT_EQ(svg.out.rfind("<?xml", 0), 0u) << svg.out.substr(0, 100);
  // The captured streams are kept beside the scratch folder, not in it, so the list is empty
  // unless the tool took "-" for a file name.
  EXPECT_EQ(files(), std::vector<std::string>{}) << "no file called -";
}

using HostResponseOutputs = ToolTest;

// The table needs no gnuplot.
TEST_F(HostResponseOutputs, TheTableAloneNeedsNoGnuplot) {
  // With this PATH no program can be found by its bare name. The tool itself still starts, since
  // posix_spawn takes a path and does not search PATH.
  const ToolRun r = run({"response", "--csv", "r.csv"}, RunSetting{.environment = {"PATH=/nonexistent"}});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(content("r.csv").rfind("frequency_hz,", 0), 0u);
  EXPECT_EQ(files(), std::vector<std::string>{"r.csv"});
}

// The magnitude axis reaches down to the lowest level measured, and a
// setting that gives silence says so.
TEST_F(HostResponseOutputs, TheAxisReachesTheCurveAndSilenceIsTold) {
  // An input coefficient of 0.001 with no feedback is a level of 20 * log10(0.001) = -60 dB. The
  // assertion stops the test here if the plot was not made.
  ASSERT_TRUE(
      runOk({"response", "--set", "Input coefficient=0.001", "--set", "Lowpass coefficient=0", "--svg", "quiet.svg"}));
  EXPECT_NE(content("quiet.svg").find(">-60</tspan>"), std::string::npos) << "a tick at -60 dB, below the usual -42";
  const ToolRun silent =
      run({"response", "--set", "Input coefficient=0", "--set", "Lowpass coefficient=0", "--svg", "silent.svg"});
  // Silence is a warning and not an error: the run must still end with 0, and the text goes to
  // stderr.
  ASSERT_EQ(silent.exitCode, 0) << silent.err;
  EXPECT_NE(silent.err.find("warning: Input coefficient=0 Lowpass coefficient=0 gives silence"), std::string::npos)
      << silent.err;
}

}  // namespace
