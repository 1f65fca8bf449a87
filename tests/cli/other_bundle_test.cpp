// quorvel-host on a bundle that is not ours: another vendor's gain, one object
// that is its own controller, an 8-byte state. Nothing the tool does may lean
// on our class, our parameters or our state.
#include <bit>
#include <cstring>

#include "host/preset_file.h"
#include "host/signal.h"
#include "shown_preset.h"
#include "tool_run.h"

using namespace vst3host;

namespace {

const std::string gainBundle = QUORVEL_GAIN_EFFECT_BUNDLE;
constexpr char gainClass[] = "FA4E00016A1B4C2D9E3F5A7B0C1D2E3F";
// The same sixteen bytes as gainClass, eight hex digits to a word; the two must be changed
// together.
const Steinberg_UidImage gainId = Steinberg_inlineUid(0xFA4E0001, 0x6A1B4C2D, 0x9E3F5A7B, 0x0C1D2E3F);
constexpr char ourClass[] = "5A1C0E7B3F9D4B268E41C7A30D6B92F5";

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }
std::string textOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The fake's state: the gain as a little-endian double.
std::vector<std::uint8_t> gainState(double gain) {
  // Shifting the bits out low byte first gives the same bytes whatever the machine's byte order:
  // 0.25 is 0x3FD0000000000000, so its state is six zero bytes, then D0 and 3F.
  const auto bits = std::bit_cast<std::uint64_t>(gain);
  std::vector<std::uint8_t> bytes;
  for (int b = 0; b < 8; ++b) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * b)));
  return bytes;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using OtherBundle = ToolTest;

TEST_F(OtherBundle, InfoListsItsClassVendorAndParameter) {
  const ToolRun r = run({"info", gainBundle});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Each line is looked for on its own, so order and indentation are free, but the newline pins
  // the end of the value: "id: 0x7" does not pass for a longer number.
  for (const char* line : {"vendor: Fake Audio Works\n", "cid: FA4E00016A1B4C2D9E3F5A7B0C1D2E3F\n",
                           "name: Plain Gain\n", "category: Audio Module Class\n", "subCategories: Fx|Tools\n",
                           "audioEffect: FA4E00016A1B4C2D9E3F5A7B0C1D2E3F\n", "id: 0x7\n", "title: Gain\n",
                           "default: 0.500\n", "channels: 1\n"})
    EXPECT_TRUE(contains(r.out, line)) << line << "in\n" << r.out;
  EXPECT_FALSE(contains(r.out, "Cutoff")) << r.out;
}

TEST_F(OtherBundle, SavesAPresetOfItsOwnClassAndState) {
  ASSERT_TRUE(runOk({"preset", "save", gainBundle, "Quiet.vstpreset", "--set", "Gain=0.25"}));
  const PresetReading reading = readPreset(bytesOf(content("Quiet.vstpreset")));
  ASSERT_TRUE(reading.preset) << reading.error;
  const Preset& p = *reading.preset;
  EXPECT_EQ(p.classId, gainClass);
  EXPECT_EQ(p.classId, presetClassIdText(gainId));
  EXPECT_EQ(p.processor, gainState(0.25));
  EXPECT_FALSE(p.controller) << "its controller keeps no state of its own";
  ASSERT_TRUE(p.info);
  // The lists are compared whole, so the order counts and an extra attribute fails. The name is
  // the file's without its extension, as no --name is given.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"MediaType", "VstPreset"}, {"PlugInName", "Plain Gain"}, {"PlugInCategory", "Fx|Tools"}, {"Name", "Quiet"}};
  EXPECT_EQ(presetInfoAttributes(*p.info), expected);
}

TEST_F(OtherBundle, ShowsItsPresetWithItsOwnText) {
  ASSERT_TRUE(runOk({"preset", "save", gainBundle, "Quiet.vstpreset", "--set", "Gain=0.25"}));
  const ToolRun r = run({"preset", "show", gainBundle, "Quiet.vstpreset"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The metadata's length is taken from the file, not fixed here. With no controller chunk the
  // list is Comp, then Info, so Info is entry 1.
  const std::size_t infoSize = readPreset(bytesOf(content("Quiet.vstpreset"))).preset->chunks.at(1).size;
  EXPECT_EQ(r.out, shownText({.classId = gainClass,
                              .componentSize = 8,
                              .infoSize = infoSize,
                              .plugInName = "Plain Gain",
                              .category = "Fx|Tools",
                              .name = "Quiet",
                              .parameters = {"Gain: 0.250"}}));
}

TEST_F(OtherBundle, RendersItsPresetsGain) {
  const std::vector<float> input = noise(5000);
  writeMono("in.wav", input);
  ASSERT_TRUE(runOk({"preset", "save", gainBundle, "Quiet.vstpreset", "--set", "Gain=0.25"}));
  ASSERT_TRUE(
      runOk({"render", gainBundle, "in.wav", "out.wav", "--preset", "Quiet.vstpreset", "--save-state", "out.state"}));
  std::vector<float> expected;
  // A quarter is a power of two, so the product only lowers a normal float's exponent and loses no
  // digits; that is why the bits can be compared without a tolerance.
  for (float x : input) expected.push_back(x * 0.25f);
  EXPECT_EQ(bitsOf(readMono("out.wav")), bitsOf(expected));
  EXPECT_EQ(bytesOf(content("out.state")), gainState(0.25));
}

// Presets the fake must refuse, each through both commands that load one:
// the line that says why, exit 1, nothing written.
struct Refused {
  const char* name;
  std::vector<std::string> command;
};
void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

const Refused refusals[] = {
    {"Render", {"render", gainBundle, "in.wav", "out.wav", "--preset", "bad.vstpreset", "--save-state", "out.state"}},
    {"Show", {"preset", "show", gainBundle, "bad.vstpreset"}},
};

// ToolTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class OtherBundleRefuses : public ToolTest, public ::testing::WithParamInterface<Refused> {
 protected:
  // The caller writes bad.vstpreset first, so that it counts among the files listed before the
  // run. Comparing the whole of stderr, and stdout with nothing, leaves no room for a second
  // message or partial output.
  void expectRefused(const std::string& message) {
    const std::vector<std::string> before = files();
    const ToolRun r = run(GetParam().command);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.err, "quorvel-host: bad.vstpreset: " + message + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(files(), before);
  }
  void SetUp() override {
    ToolTest::SetUp();
    // Both commands get an input, though only render names it, so that its refusal cannot come
    // from a missing file.
    writeMono("in.wav", std::vector<float>(100, 0.5f));
  }
};

TEST_P(OtherBundleRefuses, APresetOfOurs) {
  ASSERT_TRUE(runOk({"preset", "save", QUORVEL_BUNDLE_PATH, "bad.vstpreset"}));
  expectRefused(std::string("the preset is for class ") + ourClass + ", not this plug-in's " + gainClass);
}

TEST_P(OtherBundleRefuses, AStateOfAnotherLength) {
  // The fake's state is 8 bytes: 7 and 9 miss it by one, 0 is an empty chunk, and 12 is the length
  // of our own state. The class ID is the right one, so the refusal is about the state and not the
  // class.
  for (const std::size_t size : {0u, 7u, 9u, 12u}) {
    SCOPED_TRACE(size);
    writeText("bad.vstpreset", textOf(writePreset(gainId, std::vector<std::uint8_t>(size, 0), std::nullopt, {})));
    expectRefused("the processor refused the preset's state (" + std::to_string(size) + " bytes)");
  }
}

INSTANTIATE_TEST_SUITE_P(, OtherBundleRefuses, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
