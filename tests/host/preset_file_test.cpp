// The .vstpreset codec: what it writes byte by byte, that it reads back what
// it wrote, and one clear line for each way a file can be broken.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/preset_file.h"

using namespace vst3host;

namespace {

// The digits differ within each word, so swapped bytes or words would show in the header's text.
const Steinberg_UidImage classId = Steinberg_inlineUid(0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210);
const std::vector<std::uint8_t> processor = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Preset name, plug-in name and category, with characters that XML reserves, so that escaping and
// its reversal are both exercised.
const PresetMetadata metadata{"Warm & <dark>", "A \"filter\"", "Fx|Filter"};

// Reads size bytes with the lowest first: the bytes 2, 1 give 2 + 1 * 256 = 258. Each byte is
// widened before the shift, as shifting an int by 32 or more is undefined.
std::uint64_t little(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint64_t v = 0;
  for (int b = 0; b < size; ++b) v |= static_cast<std::uint64_t>(bytes[at + b]) << (8 * b);
  return v;
}

// The inverse of little: 258 in two bytes is stored as 2, 1. It overwrites bytes in place, so the
// range must already exist, and bits above the given size are dropped.
void putLittle(std::vector<std::uint8_t>& bytes, std::size_t at, int size, std::uint64_t v) {
  for (int b = 0; b < size; ++b) bytes[at + b] = static_cast<std::uint8_t>(v >> (8 * b));
}

TEST(PresetFile, TheHeaderNamesTheClassByItsFourWordsAndPointsAtTheList) {
  const std::vector<std::uint8_t> file = writePreset(classId, processor, std::nullopt, metadata);
  // The header is 4 bytes of magic, 4 of version, 32 of class ID and 8 of list offset, 48
  // together; the reads below rely on that many.
  ASSERT_GE(file.size(), 48u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "VST3");
  EXPECT_EQ(little(file, 4, 4), 1u);
  EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 40), "0123456789ABCDEFFEDCBA9876543210");
  const std::uint64_t list = little(file, 40, 8);
  ASSERT_LT(list, file.size());
  EXPECT_EQ(std::string(file.begin() + list, file.begin() + list + 4), "List");
  // The list starts with 8 bytes, its "List" mark and a 4-byte count, and each entry takes 20: a
  // 4-byte ID, an 8-byte offset and an 8-byte size.
  EXPECT_EQ(list + 8 + 2 * 20, file.size()) << "Comp and Info, nothing after the list";
  // The processor's state follows the header unchanged.
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 48, file.begin() + 60), processor);
}

TEST(PresetFile, ReadsBackWhatItWrote) {
  const std::vector<std::uint8_t> controller = {42};
  const PresetReading reading = readPreset(writePreset(classId, processor, controller, metadata));
  ASSERT_TRUE(reading.preset) << reading.error;
  const Preset& p = *reading.preset;
  EXPECT_EQ(p.classId, presetClassIdText(classId));
  EXPECT_EQ(p.processor, processor);
  EXPECT_EQ(p.controller, controller);
  ASSERT_EQ(p.chunks.size(), 3u);
  EXPECT_EQ(p.chunks[0].id, "Comp");
  EXPECT_EQ(p.chunks[1].id, "Cont");
  EXPECT_EQ(p.chunks[2].id, "Info") << "the metadata comes last";
  ASSERT_TRUE(p.info);
  // The attributes come back unescaped and in file order, so both are part of the comparison.
  const auto attributes = presetInfoAttributes(*p.info);
  const std::vector<std::pair<std::string, std::string>> expected = {{"MediaType", "VstPreset"},
                                                                     {"PlugInName", "A \"filter\""},
                                                                     {"PlugInCategory", "Fx|Filter"},
                                                                     {"Name", "Warm & <dark>"}};
  EXPECT_EQ(attributes, expected);
  // Looks at the raw XML, where the name must not appear as it was given.
  EXPECT_EQ(p.info->find("Warm & <"), std::string::npos) << "reserved characters are escaped";
}

// Without a controller state the list holds Comp and Info only, not an empty Cont entry.
TEST(PresetFile, TheControllerChunkOnlyWhereThereIsAControllerState) {
  const PresetReading reading = readPreset(writePreset(classId, processor, std::nullopt, metadata));
  ASSERT_TRUE(reading.preset) << reading.error;
  EXPECT_FALSE(reading.preset->controller);
  EXPECT_EQ(reading.preset->chunks.size(), 2u);
}

TEST(PresetFile, AFileWithoutInfoIsAPreset) {
  // As some hosts save them: Comp and Cont, no metadata.
  std::vector<std::uint8_t> file = writePreset(classId, processor, std::vector<std::uint8_t>{}, metadata);
  // Drops Info by editing the list: an empty vector still counts as a controller state, so there
  // are three entries, Comp, Cont and Info. The count becomes 2 and the file is cut after the
  // second entry. This works only because Info is the last entry and the list ends the file; the
  // metadata's bytes stay behind with no entry pointing to them.
  const std::uint64_t list = little(file, 40, 8);
  putLittle(file, list + 4, 4, 2);
  file.resize(list + 8 + 2 * 20);
  const PresetReading reading = readPreset(file);
  ASSERT_TRUE(reading.preset) << reading.error;
  EXPECT_FALSE(reading.preset->info);
  EXPECT_EQ(reading.preset->processor, processor);
}

// Each broken file gets its own line.
struct Breakage {
  const char* name;
  // A plain function pointer suffices, since the lambdas in the table capture nothing.
  void (*breakIt)(std::vector<std::uint8_t>& file);
  // Compared in full, so rewording a message in the reader means changing it here too.
  const char* error;
};

// Takes the offset from the header, so a breakage that needs the list must call this while the
// header is still intact.
std::size_t listAt(const std::vector<std::uint8_t>& file) { return static_cast<std::size_t>(little(file, 40, 8)); }

// Within the list, +4 is the count and +8 the first entry, Comp, with its offset at +12 and its
// size at +20. A count of 0xFFFFFFFF is read as signed, hence -1. Three entries would need 8 + 60
// bytes where only 48 remain. The wrapping size guards against a plain offset + size check: Comp
// starts at 48, and 48 + (2^64 - 1) wraps to 47, which would seem to lie inside the file.
const Breakage breakages[] = {
    {"empty", [](auto& f) { f.clear(); }, "not a VST 3 preset (no \"VST3\" header)"},
    {"another magic", [](auto& f) { f[0] = 'W'; }, "not a VST 3 preset (no \"VST3\" header)"},
    {"a class ID that is no hex", [](auto& f) { f[8] = 'G'; }, "the class ID is not 32 hex digits"},
    {"list offset 0", [](auto& f) { putLittle(f, 40, 8, 0); }, "the chunk list lies outside the file"},
    {"list offset past the end", [](auto& f) { putLittle(f, 40, 8, f.size()); },
     "the chunk list lies outside the file"},
    {"list offset far past the end", [](auto& f) { putLittle(f, 40, 8, ~0ull); },
     "the chunk list lies outside the file"},
    {"no list at the offset", [](auto& f) { f[listAt(f)] = 'X'; }, "the chunk list lies outside the file"},
    {"129 entries", [](auto& f) { putLittle(f, listAt(f) + 4, 4, 129); },
     "the chunk list has 129 entries; at most 128 are read"},
    {"a negative count", [](auto& f) { putLittle(f, listAt(f) + 4, 4, 0xFFFFFFFF); },
     "the chunk list has -1 entries; at most 128 are read"},
    {"more entries than the file holds", [](auto& f) { putLittle(f, listAt(f) + 4, 4, 3); },
     "the chunk list runs past the end of the file"},
    {"a chunk past the end", [](auto& f) { putLittle(f, listAt(f) + 8 + 4, 8, f.size() + 1); },
     "chunk \"Comp\" lies outside the file"},
    {"a chunk too long", [](auto& f) { putLittle(f, listAt(f) + 8 + 12, 8, f.size()); },
     "chunk \"Comp\" lies outside the file"},
    {"a size that wraps", [](auto& f) { putLittle(f, listAt(f) + 8 + 12, 8, ~0ull); },
     "chunk \"Comp\" lies outside the file"},
    {"no Comp chunk", [](auto& f) { f[listAt(f) + 8] = 'X'; },
     "the preset holds no processor state (no \"Comp\" chunk)"},
};

TEST(PresetFile, EachBrokenFileGetsOneClearLine) {
  for (const Breakage& b : breakages) {
    // Written anew for each row, so one breakage never carries over into the next.
    std::vector<std::uint8_t> file = writePreset(classId, processor, std::nullopt, metadata);
    b.breakIt(file);
    const PresetReading reading = readPreset(file);
    // Expectations, not assertions, so that one wrong row does not hide the rest; the row's name
    // tells which one failed.
    EXPECT_FALSE(reading.preset) << b.name;
    EXPECT_EQ(reading.error, b.error) << b.name;
  }
}

}  // namespace
