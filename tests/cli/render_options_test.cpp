// What users of offline hosts expect of a render: the output's format and
// depth, dither, a tail, automation as ramps or sample-accurate, several
// files at once, quiet runs, and a word about samples that are no number.
#include <sndfile.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numeric>

#include "host/signal.h"
#include "processor/reference_effect.h"
#include "tool_run.h"

using namespace vst3host;

namespace {

constexpr int rate = 48000;

// The format libsndfile reads from a file, and its samples as integers at
// full scale of `bits`.
int formatOf(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file != nullptr) sf_close(file);
  return file != nullptr ? info.format : 0;
}
std::vector<int> integersOf(const std::string& path, int bits) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return {};
  std::vector<int> samples(static_cast<std::size_t>(info.frames));
  sf_readf_int(file, samples.data(), info.frames);
  sf_close(file);
  for (int& s : samples) s >>= 32 - bits;
  return samples;
}

using HostOutputFormat = ToolTest;

// The container by the extension, the depth by --bits; float WAV with the
// extensible header, whose fmt chunk is 40 bytes with the tag 0xFFFE.
struct FormatCase {
  const char* output;
  const char* bits;  // empty: not given
  int format;
};
constexpr FormatCase formatCases[] = {
    {"out.wav", "", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT},    {"out.wav", "16", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
    {"out.wav", "24", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24}, {"out.aiff", "", SF_FORMAT_AIFF | SF_FORMAT_FLOAT},
    {"out.aif", "24", SF_FORMAT_AIFF | SF_FORMAT_PCM_24},  {"out.flac", "", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
    {"out.FLAC", "16", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
};

TEST_F(HostOutputFormat, ContainerByExtensionAndDepthByBits) {
  writeMono("in.wav", noise(1000));
  for (const FormatCase& c : formatCases) {
    std::vector<std::string> args = {"render", "in.wav", c.output};
    if (*c.bits != 0) args.insert(args.end(), {"--bits", c.bits});
    ASSERT_TRUE(runOk(args)) << c.output << " " << c.bits;
    EXPECT_EQ(formatOf(path(c.output)), c.format) << c.output << " " << c.bits;
  }
  ASSERT_TRUE(runOk({"render", "in.wav", "out.wav"}));
  const std::string header = content("out.wav").substr(16, 6);
  EXPECT_EQ(header, std::string("\x28\0\0\0\xfe\xff", 6)) << "fmt chunk of 40 bytes, WAVE_FORMAT_EXTENSIBLE";
}

TEST_F(HostOutputFormat, BitsOfTheInputKeepTheInputsDepth) {
  writeAudio(path("in16.wav"), Audio{rate, {noise(500)}}, 16);
  writeMono("in32.wav", noise(500));
  ASSERT_TRUE(runOk({"render", "in16.wav", "out16.wav", "--bits", "input"}));
  ASSERT_TRUE(runOk({"render", "in32.wav", "out32.wav", "--bits", "input"}));
  EXPECT_EQ(formatOf(path("out16.wav")) & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
  EXPECT_EQ(formatOf(path("out32.wav")) & SF_FORMAT_SUBMASK, SF_FORMAT_FLOAT);
}

// A level 0.3 LSB above an integer: rounding alone would give that integer
// every time; TPDF dither gives it and its neighbours, averaging to the level,
// and the same file on every run.
TEST_F(HostOutputFormat, SixteenAndTwentyFourBitsAreDitheredTheSameEveryRun) {
  for (int bits : {16, 24}) {
    const int k = 1000;
    const float level = static_cast<float>((k + 0.3) / std::ldexp(1.0, bits - 1));
    writeMono("in.wav", std::vector<float>(rate, level));
    const std::string b = std::to_string(bits);
    ASSERT_TRUE(runOk({"render", "in.wav", "first.wav", "--bits", b}));
    ASSERT_TRUE(runOk({"render", "in.wav", "second.wav", "--bits", b}));
    EXPECT_EQ(content("first.wav"), content("second.wav")) << bits;
    const std::vector<int> samples = integersOf(path("first.wav"), bits);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(rate));
    for (int s : samples) ASSERT_TRUE(s >= k - 1 && s <= k + 1) << bits << ": " << s;
    const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size();
    EXPECT_NEAR(mean, k + 0.3, 0.01) << bits;
  }
  // Silence comes out as dither noise of one LSB either way.
  writeMono("silence.wav", std::vector<float>(rate, 0.0f));
  ASSERT_TRUE(runOk({"render", "silence.wav", "out.wav", "--bits", "16"}));
  const std::vector<int> noiseOut = integersOf(path("out.wav"), 16);
  for (int s : noiseOut) ASSERT_TRUE(s >= -1 && s <= 1) << s;
  EXPECT_NE(std::count(noiseOut.begin(), noiseOut.end(), 0), static_cast<long>(noiseOut.size()));
}

// Full scale and beyond clip at the integers' ends.
TEST_F(HostOutputFormat, SixteenBitsClipAtFullScale) {
  writeMono("in.wav", {2.0f, -2.0f, 1.0f, -1.0f});
  ASSERT_TRUE(runOk({"render", "in.wav", "out.wav", "--bits", "16"}));
  const std::vector<int> samples = integersOf(path("out.wav"), 16);
  ASSERT_EQ(samples.size(), 4u);
  EXPECT_EQ(samples[0], 32767);
  EXPECT_EQ(samples[1], -32768);
  EXPECT_GE(samples[2], 32766);
  EXPECT_LE(samples[3], -32767);
}

using HostRenderOptions = ToolTest;

RunSetting bothOnTerminal() {
  RunSetting setting;
  setting.stdoutOnTerminal = true;
  return setting;
}

// The tail is the effect's answer to silence after the input (short enough
// that the decay stays clear of the subnormal numbers the processor flushes).
TEST_F(HostRenderOptions, TailRendersSilencePastTheEnd) {
  const std::vector<float> input = noise(4800);
  writeMono("in.wav", input);
  ASSERT_TRUE(runOk({"render", "in.wav", "out.wav", "--tail", "0.05", "--set", "Cutoff=200", "--set",
                     "Input coefficient=0", "--set", "Lowpass coefficient=1", "--save-state", "s.state"}));
  std::vector<float> padded = input;
  padded.resize(4800 + 2400, 0.0f);
  const std::string state = content("s.state");
  ASSERT_EQ(state.size(), 12u);
  float cutoff = 0;
  std::memcpy(&cutoff, state.data(), 4);
  ReferenceEffect reference(rate, cutoff, 0.0f, 1.0f);
  const std::vector<float> out = readMono("out.wav");
  EXPECT_EQ(bitsOf(out), bitsOf(reference.process(padded)));
  EXPECT_NE(out[4800], 0.0f) << "the lowpass still rings after the input";
}

// Sample-accurate: each point lies at the first sample of a block of its
// own, where the processor applies it before the block.
TEST_F(HostRenderOptions, SampleAccuratePointsActFromTheirOwnSample) {
  const std::vector<float> input = noise(rate);
  writeMono("in.wav", input);
  for (const auto& [time, sample] : {std::pair{"0.5", 24000u}, std::pair{"0.49", 23520u}, std::pair{"0.0001", 5u}}) {
    writeText("cutoff.txt", std::string("0 1000\n") + time + " 2000\n");
    ASSERT_TRUE(runOk({"render", "in.wav", "out.wav", "--automate", "Cutoff=cutoff.txt", "--set", "Input coefficient=0",
                       "--set", "Lowpass coefficient=1", "--sample-accurate", "--block", "512"}));
    ReferenceEffect reference(rate, 1000.0f, 0.0f, 1.0f);
    std::vector<float> expected = reference.process({input.begin(), input.begin() + sample});
    reference.setOne(0, 2000.0f);
    const std::vector<float> rest = reference.process({input.begin() + sample, input.end()});
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(bitsOf(readMono("out.wav")), bitsOf(expected)) << time;
  }
}

// Ramps: the value of the straight line between the points, in normalized
// terms, at the start of every block; the processor applies it before the
// block. The lowpass coefficient maps normalized n to -1 + 2n. Sample-accurate,
// a block also ends at the corner at 0.1 s (sample 4800, inside a block of 512).
TEST_F(HostRenderOptions, RampsSendTheLinesValueAtEveryBlock) {
  const std::vector<float> input = noise(12000);
  writeMono("in.wav", input);
  writeText("coefficient.txt", "0 0\n0.1 1\n");
  for (bool sampleAccurate : {false, true}) {
    std::vector<std::string> args = {
        "render",  "in.wav",      "out.wav", "--automate",          "Lowpass coefficient=coefficient.txt",
        "--set",   "Cutoff=1000", "--set",   "Input coefficient=0", "--ramp",
        "--block", "512"};
    if (sampleAccurate) args.emplace_back("--sample-accurate");
    ASSERT_TRUE(runOk(args));
    ReferenceEffect reference(rate, 1000.0f, 0.0f, 0.0f);
    std::vector<float> expected;
    for (std::size_t start = 0; start < input.size();) {
      if (start > 0) {
        const double fraction = std::min(1.0, static_cast<double>(start) / 4800);
        const double normalized = 0.5 + (1.0 - 0.5) * fraction;
        reference.setOne(2, static_cast<float>(-1.0 + normalized * 2.0));
      }
      std::size_t end = std::min(start + 512, input.size());
      if (sampleAccurate && start < 4800 && end > 4800) end = 4800;
      const std::vector<float> block = reference.process({input.begin() + start, input.begin() + end});
      expected.insert(expected.end(), block.begin(), block.end());
      start = end;
    }
    EXPECT_EQ(bitsOf(readMono("out.wav")), bitsOf(expected)) << "sample-accurate " << sampleAccurate;
  }
}

// A trailing comment and the parameter's units, as --set takes them.
TEST_F(HostRenderOptions, AutomationLinesTakeCommentsAndUnits) {
  writeMono("in.wav", noise(rate));
  writeText("plain.txt", "0 1000\n0.5 200\n");
  writeText("written.txt", "# seconds Hz\n0 1000 Hz # the start\n\n0.5\t200 hz   # lower\n");
  ASSERT_TRUE(runOk({"render", "in.wav", "plain.wav", "--automate", "Cutoff=plain.txt"}));
  ASSERT_TRUE(runOk({"render", "in.wav", "written.wav", "--automate", "Cutoff=written.txt"}));
  EXPECT_EQ(content("written.wav"), content("plain.wav"));
}

TEST_F(HostRenderOptions, SeveralInputsGoIntoAFolderUnderTheirNames) {
  writeMono("a.wav", noise(700, 1));
  writeMono("b.wav", noise(900, 2));
  std::filesystem::create_directory(path("renders"));
  const ToolRun r = run({"render", "a.wav", "b.wav", "renders", "--set", "Cutoff=500"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("a.wav -> renders/a.wav\nin:  "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("b.wav -> renders/b.wav\nin:  "), std::string::npos) << r.out;
  for (const char* name : {"a.wav", "b.wav"}) {
    ASSERT_TRUE(runOk({"render", name, "single.wav", "--set", "Cutoff=500"}));
    EXPECT_EQ(content(std::string("renders/") + name), content("single.wav")) << name;
  }
}

// The same render gives the same file whenever it runs: nothing in it, such as
// a PEAK chunk's time stamp, tells when it was written.
TEST_F(HostRenderOptions, TheFileHoldsNoTimeOfWriting) {
  writeMono("in.wav", noise(700, 3));
  ASSERT_TRUE(runOk({"render", "in.wav", "out.wav", "--set", "Cutoff=500"}));
  EXPECT_EQ(content("out.wav").find("PEAK"), std::string::npos);
}

TEST_F(HostRenderOptions, QuietPrintsNothingButWarnings) {
  writeMono("long.wav", std::vector<float>(6 * rate, 0.0f));
  const ToolRun r = run({"render", "long.wav", "out.wav", "--quiet"}, bothOnTerminal());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const ToolRun preset = run({"preset", "save", "p.vstpreset", "-q"});
  ASSERT_EQ(preset.exitCode, 0) << preset.err;
  EXPECT_EQ(preset.out, "");
  EXPECT_FALSE(content("p.vstpreset").empty());
}

// The bar's line is ended before the levels are printed on the same terminal.
TEST_F(HostRenderOptions, ProgressEndsItsLineBeforeTheLevels) {
  writeMono("long.wav", std::vector<float>(6 * rate, 0.0f));
  const ToolRun r = run({"render", "long.wav", "out.wav"}, bothOnTerminal());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("] 100%\r\nin:  6.00 s"), std::string::npos) << r.err;
}

// A host passes what the file holds; the user is told where it went wrong,
// and the levels are of the samples that are numbers.
TEST_F(HostRenderOptions, SamplesThatAreNoNumberAreCountedAndNamed) {
  std::vector<float> input = noise(4800);
  input[1000] = NAN;
  input[3000] = INFINITY;
  writeMono("in.wav", input);
  const ToolRun r =
      run({"render", "in.wav", "out.wav", "--set", "Input coefficient=0", "--set", "Lowpass coefficient=1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("warning: in.wav holds 2 samples that are no finite number (NaN or infinite), the first at "
                       "sample 1000 (0.021 s) of channel 1"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("in:  0.10 s, 1 channel at 48000 Hz, peak"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(", 2 samples not finite\nout: "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("nan dBFS"), std::string::npos) << r.out;
}

}  // namespace
