// Presets through the built tool and bundle: saved as a host saves them,
// shown with the plug-in's own text, rendered as hosts load them, and every
// broken or foreign file refused with one line and nothing written.
#include <bit>
#include <cstring>

#include "contract/quorvel_contract.h"
#include "host/preset_file.h"
#include "host/signal.h"
#include "shown_preset.h"
#include "tool_run.h"

using namespace vst3host;

namespace {

constexpr char effectClass[] = "5A1C0E7B3F9D4B268E41C7A30D6B92F5";
const Steinberg_UidImage effectId = Steinberg_inlineUid(0x5A1C0E7B, 0x3F9D4B26, 0x8E41C7A3, 0x0D6B92F5);

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }
std::string textOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The state is the three values in this order, copied as they lie in memory, 12 bytes in all. The
// cutoff is in hertz, not normalized: stateOf(632, 0, 1) is what lowpass632 below must lead to.
std::vector<std::uint8_t> stateOf(float cutoff, float input, float lowpass) {
  const quorvel::StateValues values = {cutoff, input, lowpass};
  std::vector<std::uint8_t> bytes(quorvel::stateBlobSize);
  std::memcpy(bytes.data(), values.data(), quorvel::stateBlobSize);
  return bytes;
}

const std::vector<std::string> lowpass632 = {"--set", "Cutoff=632",           "--set", "Input coefficient=0",
                                             "--set", "Lowpass coefficient=1"};

// Takes the first list by value and extends the copy. The options land behind the command and its
// file names.
std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

using HostPreset = ToolTest;

TEST_F(HostPreset, SavesTheProcessorsStateWithTheClassesNames) {
  writeMono("in.wav", {0.0f});
  ASSERT_TRUE(runOk(with({"preset", "save", "Dark lowpass.vstpreset"}, lowpass632)));
  ASSERT_TRUE(runOk(with({"render", "in.wav", "out.wav", "--save-state", "out.state"}, lowpass632)));
  const PresetReading reading = readPreset(bytesOf(content("Dark lowpass.vstpreset")));
  ASSERT_TRUE(reading.preset) << reading.error;
  const Preset& p = *reading.preset;
  EXPECT_EQ(p.classId, effectClass);
  // Two checks of the same bytes: the first holds preset and render together, the second pins the
  // values, which both commands could get wrong alike.
  EXPECT_EQ(p.processor, bytesOf(content("out.state"))) << "the state render leaves for the same values";
  EXPECT_EQ(p.processor, stateOf(632, 0, 1));
  EXPECT_FALSE(p.controller) << "the controller keeps no state of its own";
  ASSERT_TRUE(p.info);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"MediaType", "VstPreset"},
      {"PlugInName", "Zelkor 1st-order multimode filter example"},
      {"PlugInCategory", "Fx|Filter"},
      {"Name", "Dark lowpass"}};
  EXPECT_EQ(presetInfoAttributes(*p.info), expected);
}

TEST_F(HostPreset, TheNameGivenWinsOverTheFilesName) {
  ASSERT_TRUE(runOk({"preset", "save", "p.vstpreset", "--name", "Warm & <round>"}));
  const PresetReading reading = readPreset(bytesOf(content("p.vstpreset")));
  ASSERT_TRUE(reading.preset && reading.preset->info) << reading.error;
  // Name is the last attribute, as the whole list in the test above shows. XML needs & and <
  // escaped, so the text comes back as given only if writing and reading agree on the escapes.
  EXPECT_EQ(presetInfoAttributes(*reading.preset->info).back(),
            (std::pair<std::string, std::string>{"Name", "Warm & <round>"}));
  EXPECT_EQ(reading.preset->processor, stateOf(1000, 1, 0)) << "without --set, the defaults";
}

TEST_F(HostPreset, ShowsChunksMetadataAndTheValuesThePluginReports) {
  ASSERT_TRUE(runOk(with({"preset", "save", "Dark.vstpreset"}, lowpass632)));
  const ToolRun r = run({"preset", "show", "Dark.vstpreset"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Info is entry 1 because no controller chunk comes between it and Comp. Its length is read from
  // the file, since it varies with the names stored in it.
  const std::size_t infoSize = readPreset(bytesOf(content("Dark.vstpreset"))).preset->chunks.at(1).size;
  EXPECT_EQ(r.out,
            shownText({.classId = effectClass,
                       .componentSize = quorvel::stateBlobSize,
                       .infoSize = infoSize,
                       .plugInName = "Zelkor 1st-order multimode filter example",
                       .category = "Fx|Filter",
                       .name = "Dark",
                       .parameters = {"Cutoff: 632.00 Hz", "Input coefficient: 0.00", "Lowpass coefficient: 1.00"}}));
}

// A preset another host wrote: a controller chunk, no metadata, and a chunk
// this plug-in does not know, listed as they are.
TEST_F(HostPreset, ShowsAPresetWithoutMetadataAndWithOtherChunks) {
  // A list entry is 4 bytes of ID, 8 of offset and 8 of size, so the last entry's ID starts 20
  // bytes before the end of the file. With Info renamed there, the file counts as having no
  // metadata.
  std::vector<std::uint8_t> file = writePreset(effectId, stateOf(200, 1, -1), std::vector<std::uint8_t>{7, 7}, {});
  // Renames Info to an unknown ID: the list's last entry.
  std::memcpy(file.data() + file.size() - 20, "Xtra", 4);
  writeText("other.vstpreset", textOf(file));
  const ToolRun r = run({"preset", "show", "other.vstpreset"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The header is 48 bytes: 4 of magic, 4 of version, 32 of class ID and 8 of list offset. Comp
  // starts right behind it and Cont right behind Comp, at 48 + 12 = 60.
  const std::string comp = "Comp: " + std::to_string(quorvel::stateBlobSize) + " bytes at 48\n";
  const std::string cont = "Cont: 2 bytes at " + std::to_string(48 + quorvel::stateBlobSize) + "\n";
  EXPECT_NE(r.out.find("chunks:\n  " + comp + "  " + cont + "  Xtra: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("metadata: none\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  Cutoff: 200.00 Hz\n  Input coefficient: 1.00\n  Lowpass coefficient: -1.00\n"),
            std::string::npos)
      << r.out;
}

TEST_F(HostPreset, RenderingAPresetIsRenderingItsValues) {
  writeMono("in.wav", noise(20000));
  ASSERT_TRUE(runOk(with({"preset", "save", "p.vstpreset"}, lowpass632)));
  ASSERT_TRUE(runOk({"render", "in.wav", "preset.wav", "--preset", "p.vstpreset"}));
  ASSERT_TRUE(runOk(with({"render", "in.wav", "set.wav"}, lowpass632)));
  EXPECT_EQ(bitsOf(readMono("preset.wav")), bitsOf(readMono("set.wav")));
  // Without this the test would also pass if both renders merely copied the input.
  EXPECT_NE(bitsOf(readMono("preset.wav")), bitsOf(readMono("in.wav")));
}

TEST_F(HostPreset, TheValuesOfSetWinOverThePreset) {
  writeMono("in.wav", noise(20000));
  ASSERT_TRUE(runOk(with({"preset", "save", "p.vstpreset"}, lowpass632)));
  // The preset holds a cutoff of 632 and --set gives 2000, while the coefficients 0 and 1 come
  // from the preset alone. A preset applied after --set would bring back 632; one not loaded would
  // leave the default coefficients 1 and 0.
  ASSERT_TRUE(runOk({"render", "in.wav", "preset.wav", "--preset", "p.vstpreset", "--set", "Cutoff=2000",
                     "--save-state", "preset.state"}));
  ASSERT_TRUE(runOk({"render", "in.wav", "set.wav", "--set", "Cutoff=2000", "--set", "Input coefficient=0", "--set",
                     "Lowpass coefficient=1"}));
  EXPECT_EQ(bitsOf(readMono("preset.wav")), bitsOf(readMono("set.wav")));
  EXPECT_EQ(bytesOf(content("preset.state")), stateOf(2000, 0, 1));
}

// Every channel's instance loads the preset.
TEST_F(HostPreset, EachChannelLoadsThePreset) {
  // Each side is also rendered alone in mono as the reference, so filter memory shared between the
  // channels, or a preset loaded into only one of them, would change the bits.
  const std::vector<float> left = noise(3000, 1), right = noise(3000, 2);
  writeAudio(path("in.wav"), Audio{48000, {left, right}});
  writeMono("left.wav", left);
  writeMono("right.wav", right);
  ASSERT_TRUE(runOk(with({"preset", "save", "p.vstpreset"}, lowpass632)));
  ASSERT_TRUE(runOk({"render", "in.wav", "out.wav", "--preset", "p.vstpreset"}));
  ASSERT_TRUE(runOk(with({"render", "left.wav", "left-out.wav"}, lowpass632)));
  ASSERT_TRUE(runOk(with({"render", "right.wav", "right-out.wav"}, lowpass632)));
  const Audio out = readAudio(path("out.wav"));
  ASSERT_EQ(out.channels.size(), 2u);
  EXPECT_EQ(bitsOf(out.channels[0]), bitsOf(readMono("left-out.wav")));
  EXPECT_EQ(bitsOf(out.channels[1]), bitsOf(readMono("right-out.wav")));
}

// Broken and foreign files: the file's name and the one line saying why.
struct BadPreset {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* message;
};
void PrintTo(const BadPreset& b, std::ostream* os) { *os << b.name; }

// The file most of the broken ones are made from: the 48-byte header, Comp with its 12 bytes,
// Info, then the chunk list, which ends the file. Each call builds a new copy, so an entry can
// alter it freely.
std::vector<std::uint8_t> good() { return writePreset(effectId, stateOf(632, 0, 1), std::nullopt, {"Dark", "", ""}); }

// Overwrites size bytes from the given place with value, low byte first, and returns the altered
// copy: 129 in 4 bytes becomes 81 00 00 00 in hex. The range must lie within the bytes passed in.
std::vector<std::uint8_t> changed(std::vector<std::uint8_t> bytes, std::size_t at, std::uint64_t value, int size) {
  for (int b = 0; b < size; ++b) bytes[at + b] = static_cast<std::uint8_t>(value >> (8 * b));
  return bytes;
}
std::uint64_t listOffset(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t v = 0;
  // The offset takes the header's bytes 40 to 47. Each byte is widened before the shift, since it
  // would otherwise promote to int, where a shift by 32 or more is undefined.
  for (int b = 0; b < 8; ++b) v |= static_cast<std::uint64_t>(bytes[40 + b]) << (8 * b);
  return v;
}
std::vector<std::uint8_t> withoutTail(std::vector<std::uint8_t> bytes, std::size_t count) {
  // The count must not exceed the length: the subtraction is unsigned and would wrap to a huge
  // size.
  bytes.resize(bytes.size() - count);
  return bytes;
}

// From the list's start, +4 is the entry count and +8 the first entry, Comp, whose size field lies
// 4 + 8 bytes further on. ListNotThere points at 48, where Comp's data begins. HeaderCutShort
// keeps 47 bytes, one too few for the header. 129 is one over the limit, 0xFFFFFFFF is read as -1,
// and states of 11 and 13 bytes stand on either side of the right 12.
const BadPreset badPresets[] = {
    {"Empty", {}, "bad.vstpreset: not a VST 3 preset (no \"VST3\" header)"},
    {"Text", bytesOf("a preset, honestly, with more than forty-eight bytes of text in it\n"),
     "bad.vstpreset: not a VST 3 preset (no \"VST3\" header)"},
    {"HeaderCutShort", withoutTail(good(), good().size() - 47),
     "bad.vstpreset: not a VST 3 preset (no \"VST3\" header)"},
    {"ClassIdNotHex", changed(good(), 8, 'g', 1), "bad.vstpreset: the class ID is not 32 hex digits"},
    {"ListOffsetZero", changed(good(), 40, 0, 8), "bad.vstpreset: the chunk list lies outside the file"},
    {"ListOffsetBeyondTheFile", changed(good(), 40, 1u << 20, 8),
     "bad.vstpreset: the chunk list lies outside the file"},
    {"ListNotThere", changed(good(), 40, 48, 8), "bad.vstpreset: the chunk list lies outside the file"},
    {"TooManyEntries", changed(good(), listOffset(good()) + 4, 129, 4),
     "bad.vstpreset: the chunk list has 129 entries; at most 128 are read"},
    {"NegativeCount", changed(good(), listOffset(good()) + 4, 0xFFFFFFFFu, 4),
     "bad.vstpreset: the chunk list has -1 entries; at most 128 are read"},
    {"ListCutShort", withoutTail(good(), 1), "bad.vstpreset: the chunk list runs past the end of the file"},
    {"ChunkBeyondTheFile", changed(good(), listOffset(good()) + 8 + 4 + 8, 1u << 20, 8),
     "bad.vstpreset: chunk \"Comp\" lies outside the file"},
    {"NoComponentChunk", changed(good(), listOffset(good()) + 8, 'X', 1),
     "bad.vstpreset: the preset holds no processor state (no \"Comp\" chunk)"},
    {"AnotherPlugin", writePreset(Steinberg_inlineUid(1, 2, 3, 4), stateOf(632, 0, 1), std::nullopt, {"Dark", "", ""}),
     "bad.vstpreset: the preset is for class 00000001000000020000000300000004, not this plug-in's "
     "5A1C0E7B3F9D4B268E41C7A30D6B92F5"},
    {"StateTooShort", writePreset(effectId, std::vector<std::uint8_t>(11, 0), std::nullopt, {}),
     "bad.vstpreset: the processor refused the preset's state (11 bytes)"},
    {"StateTooLong", writePreset(effectId, std::vector<std::uint8_t>(13, 0), std::nullopt, {}),
     "bad.vstpreset: the processor refused the preset's state (13 bytes)"},
    {"StateEmpty", writePreset(effectId, {}, std::nullopt, {}),
     "bad.vstpreset: the processor refused the preset's state (0 bytes)"},
};

class HostBadPreset : public ToolTest, public ::testing::WithParamInterface<BadPreset> {
 protected:
  void expectRefused(const std::vector<std::string>& arguments) {
    writeMono("in.wav", std::vector<float>(100, 0.25f));
    writeText("bad.vstpreset", textOf(GetParam().bytes));
    const std::vector<std::string> before = files();
    const ToolRun r = run(arguments);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.err, std::string("quorvel-host: ") + GetParam().message + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(files(), before);
  }
};

TEST_P(HostBadPreset, RenderSaysWhyAndWritesNothing) {
  // Two outputs are asked for, so that the listing shows neither the audio nor the state is left
  // behind by a refused preset.
  expectRefused({"render", "in.wav", "out.wav", "--preset", "bad.vstpreset", "--save-state", "out.state"});
}

TEST_P(HostBadPreset, ShowSaysWhyAndPrintsNothingElse) { expectRefused({"preset", "show", "bad.vstpreset"}); }

INSTANTIATE_TEST_SUITE_P(, HostBadPreset, ::testing::ValuesIn(badPresets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
