// The .vstpreset file every VST 3 host reads and writes: a 48-byte header with
// the processor's class ID, the chunks, and a list of them at the end. Comp
// holds the processor's state as getState wrote it, Cont the controller's
// where it has one, Info the metadata as UTF-8 XML.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "abi/uid.h"

namespace vst3host {

// What a preset says of itself, beside the states.
struct PresetMetadata {
  std::string name;        // the preset's own
  std::string pluginName;  // the class name
  std::string category;    // the class's subcategories, as "Fx|Filter"
};

struct PresetChunkEntry {
  std::string id;  // four characters
  std::int64_t offset = 0;
  std::int64_t size = 0;
};

struct Preset {
  std::string classId;  // 32 hex digits, as the file has them
  std::vector<std::uint8_t> processor;
  std::optional<std::vector<std::uint8_t>> controller;
  std::optional<std::string> info;
  std::vector<PresetChunkEntry> chunks;  // in list order, known or not
};

// The most entries a reader accepts in the chunk list.
inline constexpr std::int32_t presetMaxChunks = 128;

// The class ID's four 32-bit words as 8 uppercase hex digits each: the same
// text on every system, whatever the ID's byte image.
std::string presetClassIdText(const Steinberg_UidImage& classId);
// Whether a preset's class ID names this class; readers compare the hex
// digits whatever their case.
bool presetIsOfClass(const Preset& preset, const Steinberg_UidImage& classId);

// Comp, Cont when there is a controller state, and Info last.
std::vector<std::uint8_t> writePreset(const Steinberg_UidImage& classId, const std::vector<std::uint8_t>& processor,
                                      const std::optional<std::vector<std::uint8_t>>& controller,
                                      const PresetMetadata& metadata);

// The preset, or one line saying what is wrong with the file.
struct PresetReading {
  std::optional<Preset> preset;
  std::string error;
};
PresetReading readPreset(const std::vector<std::uint8_t>& bytes);

// The Info chunk's attributes as (id, value) pairs, in file order.
std::vector<std::pair<std::string, std::string>> presetInfoAttributes(const std::string& xml);

}  // namespace vst3host
