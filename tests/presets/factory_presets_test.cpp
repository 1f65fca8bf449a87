// Each factory preset does what its name says, measured through the bundle:
// the file the build made, loaded with loadPreset into an instance, then its
// impulse response's gain at the frequencies the name speaks of. The table
// below is what the names promise, written apart from the values that keep
// them (tools/presets/factory_presets.txt).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <set>

#include "abi/constants.h"
#include "abi/result.h"
#include "host/class_presets.h"
#include "host/instance_presets.h"
#include "host/signal.h"
#include "tested_paths.h"

using namespace vst3host;

namespace {

// High enough that ten times the highest cutoff named lies below Nyquist.
constexpr double rate = 192000;
constexpr std::size_t responseLength = 1 << 16;  // the slowest response has died out long before
constexpr std::int32_t block = 4096;

enum class Kind { lowpass, highpass, shelf, polarity };

struct Promise {
  const char* name;
  Kind kind;
  double frequency = 0;  // the cutoff, or a shelf's middle
  double lowDb = 0;      // a shelf's gain at DC
  double highDb = 0;     // and at Nyquist
};
void PrintTo(const Promise& p, std::ostream* os) { *os << p.name; }

const Promise promises[] = {
    {"Lowpass 500 Hz", Kind::lowpass, 500},
    {"Lowpass 5 kHz", Kind::lowpass, 5000},
    {"Highpass 80 Hz", Kind::highpass, 80},
    {"Highpass 1 kHz", Kind::highpass, 1000},
    {"Bass Boost +6 dB at 200 Hz", Kind::shelf, 200, 6, 0},
    {"Bass Cut -6 dB at 200 Hz", Kind::shelf, 200, -6, 0},
    {"Treble Cut -6 dB at 4 kHz", Kind::shelf, 4000, 0, -6},
    {"Dark Tilt at 1 kHz", Kind::shelf, 1000, 3, -3},
    {"Polarity Invert", Kind::polarity},
};

const LoadedModule& module() {
  static const LoadedModule m(testedBundle());
  return m;
}

const FactoryDescription& factory() {
  static const FactoryDescription f = describeFactory(module().factory());
  return f;
}

const ClassDescription& effect() { return *processorClassOf(factory()); }

std::filesystem::path presetFolder() {
  return std::filesystem::path(testedPath("QUORVEL_PRESETS", QUORVEL_PRESETS_DIR)) /
         presetFolderOf(factory(), effect());
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The plug-in with the preset loaded as hosts load it, started offline.
class LoadedPreset {
 public:
  explicit LoadedPreset(const std::string& name) : instance_(module(), effect().id) {
    const PresetReading reading = readPreset(bytesOf(presetFolder() / (name + ".vstpreset")));
    if (!reading.preset) {
      why_ = reading.error;
      return;
    }
    if (instance_.initialize() != Steinberg_kResultOk || instance_.connectController() != Steinberg_kResultOk) {
      why_ = "the processor did not start";
      return;
    }
    why_ = loadPreset(instance_, effect().id, *reading.preset);
    // The state reaches the effect in the first block; a new activation then
    // puts it in force from the first sample, as an offline render starts.
    if (why_.empty() && (instance_.start({rate, block, Steinberg_Vst_ProcessModes_kOffline}) != Steinberg_kResultOk ||
                         instance_.settleAt(std::vector<ParameterValue>{}) != Steinberg_kResultOk))
      why_ = "the processor refused to start";
  }
  const std::string& why() const { return why_; }

  std::vector<float> process(const std::vector<float>& input) {
    std::vector<float> output;
    for (std::size_t at = 0; at < input.size(); at += block) {
      const auto end = input.begin() + static_cast<std::ptrdiff_t>(std::min(input.size(), at + block));
      MonoBlock b(std::vector<float>(input.begin() + static_cast<std::ptrdiff_t>(at), end));
      b.data.processMode = Steinberg_Vst_ProcessModes_kOffline;
      instance_.process(b);
      output.insert(output.end(), b.output.begin(), b.output.end());
    }
    return output;
  }

 private:
  Instance instance_;
  std::string why_;
};

// The gain in dB at frequency f of an impulse response: its transform there.
double gainDb(const std::vector<float>& response, double f) {
  std::complex<double> sum = 0;
  const double w = 2 * std::numbers::pi * f / rate;
  for (std::size_t n = 0; n < response.size(); ++n) sum += double(response[n]) * std::polar(1.0, -w * double(n));
  return 20 * std::log10(std::abs(sum));
}

constexpr double nyquist = rate / 2;
constexpr double about = 0.1;     // dB
constexpr double stopBand = -17;  // dB: a decade beyond a first-order cutoff

std::set<std::string> presetFiles() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(presetFolder()))
    if (entry.path().extension() == ".vstpreset") names.insert(entry.path().stem().string());
  return names;
}

TEST(FactoryPresets, EveryFileTheBuildMadeHasItsPromiseAndEveryPromiseItsFile) {
  std::set<std::string> promised;
  for (const Promise& p : promises) promised.insert(p.name);
  EXPECT_EQ(presetFiles(), promised);
}

TEST(FactoryPresets, EachNamesItselfAndItsPluginInItsMetadata) {
  for (const std::string& name : presetFiles()) {
    const PresetReading reading = readPreset(bytesOf(presetFolder() / (name + ".vstpreset")));
    ASSERT_TRUE(reading.preset && reading.preset->info) << name << ": " << reading.error;
    const std::vector<std::pair<std::string, std::string>> expected = {{"MediaType", "VstPreset"},
                                                                       {"PlugInName", effect().name},
                                                                       {"PlugInCategory", effect().subCategories},
                                                                       {"Name", name}};
    EXPECT_EQ(presetInfoAttributes(*reading.preset->info), expected) << name;
  }
}

class FactoryPreset : public ::testing::TestWithParam<Promise> {};

TEST_P(FactoryPreset, DoesWhatItsNameSays) {
  const Promise& p = GetParam();
  LoadedPreset loaded(p.name);
  ASSERT_EQ(loaded.why(), "") << p.name;
  if (p.kind == Kind::polarity) {
    // Each sample negated, bit for bit.
    const std::vector<float> input = noise(20000);
    const std::vector<float> output = loaded.process(input);
    ASSERT_EQ(output.size(), input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
      ASSERT_EQ(std::bit_cast<std::uint32_t>(output[i]), std::bit_cast<std::uint32_t>(-input[i])) << "sample " << i;
    return;
  }
  std::vector<float> impulse(responseLength, 0.0f);
  impulse[0] = 1.0f;
  const std::vector<float> response = loaded.process(impulse);
  const double f = p.frequency;
  switch (p.kind) {
    case Kind::lowpass:
      EXPECT_NEAR(gainDb(response, f), -3.01, about) << "at the cutoff";
      EXPECT_NEAR(gainDb(response, f / 10), 0, about) << "a decade below";
      EXPECT_LE(gainDb(response, 10 * f), stopBand) << "a decade above";
      break;
    case Kind::highpass:
      EXPECT_NEAR(gainDb(response, f), -3.01, about) << "at the cutoff";
      EXPECT_NEAR(gainDb(response, 10 * f), 0, about) << "a decade above";
      EXPECT_LE(gainDb(response, f / 10), stopBand) << "a decade below";
      break;
    case Kind::shelf:
      EXPECT_NEAR(gainDb(response, 0), p.lowDb, about) << "at DC";
      EXPECT_NEAR(gainDb(response, nyquist), p.highDb, about) << "at Nyquist";
      EXPECT_NEAR(gainDb(response, f), (p.lowDb + p.highDb) / 2, about) << "at the middle";
      break;
    case Kind::polarity: break;
  }
}

INSTANTIATE_TEST_SUITE_P(, FactoryPreset, ::testing::ValuesIn(promises), [](const auto& info) {
  std::string name;
  for (char c : std::string(info.param.name))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
});

}  // namespace
