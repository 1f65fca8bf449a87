/*
 * Writes and reads VST 3 preset files held in memory. A file is a header of fixed size, the chunks
 * one after another, and a list at the end that gives the id, offset and size of the chunks; the
 * header holds the list's offset. writePreset() therefore fills in that offset once the chunks are
 * written, and readPreset() goes from the header to the list and from there to the chunks. Reading
 * checks offsets and counts against the file's size before using them. presetInfoAttributes()
 * takes the name and value pairs back out of the XML that infoXml() writes.
 */
#include "host/preset_file.h"

#include <cctype>
#include <cstring>

#include "host/uid_text.h"

namespace vst3host {

namespace {

// 4 bytes of "VST3", 4 of version, 32 of class ID text and 8 of list offset, which makes 48 and
// puts the list's offset at 40.
constexpr std::size_t headerSize = 48;
constexpr std::size_t classIdOffset = 8;
constexpr std::size_t classIdLength = 32;
constexpr std::size_t listOffsetAt = 40;
// The id, the offset and the size of a chunk: 20 bytes.
constexpr std::size_t entrySize = 4 + 8 + 8;
constexpr std::int32_t formatVersion = 1;

// Lowest byte first on any machine, so 1 is written as 01 00 00 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
}
void put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int b = 0; b < 8; ++b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
}
void putText(std::vector<std::uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

// Reads what put32 and put64 write. The range is not checked here; the caller must know that the
// bytes exist.
std::uint64_t get(const std::vector<std::uint8_t>& in, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int b = 0; b < bytes; ++b) v |= static_cast<std::uint64_t>(in[at + b]) << (8 * b);
  return v;
}
std::string getText(const std::vector<std::uint8_t>& in, std::size_t at, std::size_t length) {
  return std::string(in.begin() + static_cast<std::ptrdiff_t>(at),
                     in.begin() + static_cast<std::ptrdiff_t>(at + length));
}

// Attribute values may hold any text: the five characters XML reserves are
// written as entities.
std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  return out;
}

std::string xmlUnescaped(const std::string& text) {
  static constexpr std::pair<const char*, char> entities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  // One pass from left to right, so replaced text is not looked at again: "&amp;lt;" becomes
  // "&lt;" and not "<". An ampersand that starts none of the five entities is copied as it is.
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [entity, c] : entities)
      if (text.compare(i, std::strlen(entity), entity) == 0) {
        out += c;
        i += std::strlen(entity);
        replaced = true;
        break;
      }
    if (!replaced) out += text[i++];
  }
  return out;
}

std::string infoXml(const PresetMetadata& metadata) {
  const std::pair<const char*, std::string> attributes[] = {
      {"MediaType", "VstPreset"},
      {"PlugInName", metadata.pluginName},
      {"PlugInCategory", metadata.category},
      {"Name", metadata.name},
  };
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MetaInfo>\n";
  // Only the values are escaped; the ids are the fixed names above.
  for (const auto& [id, value] : attributes)
    xml += std::string("\t<Attr id=\"") + id + "\" value=\"" + xmlEscaped(value) + "\" type=\"string\"/>\n";
  return xml + "</MetaInfo>\n";
}

bool isHexText(const std::string& text) {
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::string presetClassIdText(const Steinberg_UidImage& classId) { return uidText(classId.bytes); }

// Letter case in the preset does not matter: its characters are raised to upper case and compared
// with the text of uidText, which must be upper case for this to match.
bool presetIsOfClass(const Preset& preset, const Steinberg_UidImage& classId) {
  const std::string expected = presetClassIdText(classId);
  if (preset.classId.size() != expected.size()) return false;
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(preset.classId[i])) != expected[i]) return false;
  return true;
}

// With 100 bytes of processor state and no controller state, "Comp" lies at 48 and "Info" at 148,
// and the list follows directly after the XML.
std::vector<std::uint8_t> writePreset(const Steinberg_UidImage& classId, const std::vector<std::uint8_t>& processor,
                                      const std::optional<std::vector<std::uint8_t>>& controller,
                                      const PresetMetadata& metadata) {
  std::vector<std::uint8_t> out;
  putText(out, "VST3");
  put32(out, formatVersion);
  putText(out, presetClassIdText(classId));
  put64(out, 0);  // the list's offset, known once the chunks are written
  std::vector<PresetChunkEntry> entries;
  const auto chunk = [&](const char* id, const std::vector<std::uint8_t>& data) {
    // The entry is noted before the data is appended, while the size of out is still the chunk's
    // offset.
    entries.push_back({id, static_cast<std::int64_t>(out.size()), static_cast<std::int64_t>(data.size())});
    out.insert(out.end(), data.begin(), data.end());
  };
  chunk("Comp", processor);
  if (controller) chunk("Cont", *controller);
  const std::string xml = infoXml(metadata);
  chunk("Info", std::vector<std::uint8_t>(xml.begin(), xml.end()));
  const std::uint64_t listOffset = out.size();
  // Overwrites the eight zeros put in the header, in the same byte order as put64.
  for (int b = 0; b < 8; ++b) out[listOffsetAt + b] = static_cast<std::uint8_t>(listOffset >> (8 * b));
  putText(out, "List");
  put32(out, static_cast<std::uint32_t>(entries.size()));
  for (const PresetChunkEntry& e : entries) {
    putText(out, e.id);
    put64(out, static_cast<std::uint64_t>(e.offset));
    put64(out, static_cast<std::uint64_t>(e.size));
  }
  return out;
}

// Returns either a preset and an empty text, or no preset and the reason. The checks build on one
// another, so their order matters.
PresetReading readPreset(const std::vector<std::uint8_t>& bytes) {
  const auto fail = [](std::string why) { return PresetReading{std::nullopt, std::move(why)}; };
  if (bytes.size() < headerSize || getText(bytes, 0, 4) != "VST3")
    return fail("not a VST 3 preset (no \"VST3\" header)");
  Preset preset;
  preset.classId = getText(bytes, classIdOffset, classIdLength);
  if (!isHexText(preset.classId)) return fail("the class ID is not 32 hex digits");
  const std::uint64_t listOffset = get(bytes, listOffsetAt, 8);
  // The offset is compared with the size first, so the subtraction cannot wrap around. Eight bytes
  // are the least a list needs, for its id and its count.
  if (listOffset == 0 || listOffset > bytes.size() || bytes.size() - listOffset < 8 ||
      getText(bytes, listOffset, 4) != "List")
    return fail("the chunk list lies outside the file");
  // Taken as signed, so a count with the top bit set turns negative and is refused.
  const auto count = static_cast<std::int32_t>(get(bytes, listOffset + 4, 4));
  if (count < 0 || count > presetMaxChunks)
    return fail("the chunk list has " + std::to_string(count) + " entries; at most " + std::to_string(presetMaxChunks) +
                " are read");
  // Division leaves no product that could overflow. Three entries need 60 bytes; with 59 left, 59
  // / 20 is 2 and the list is refused.
  if ((bytes.size() - listOffset - 8) / entrySize < static_cast<std::uint64_t>(count))
    return fail("the chunk list runs past the end of the file");
  // A flag of its own is needed because an empty processor chunk is valid and looks the same as
  // none in preset.processor.
  bool hasComponent = false;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t at = listOffset + 8 + entrySize * i;
    const std::uint64_t offset = get(bytes, at + 4, 8);
    const std::uint64_t size = get(bytes, at + 12, 8);
    PresetChunkEntry entry{getText(bytes, at, 4), static_cast<std::int64_t>(offset), static_cast<std::int64_t>(size)};
    // Offset and size come from the file and their sum might wrap around, so the size is compared
    // with what remains after the offset.
    if (offset > bytes.size() || size > bytes.size() - offset)
      return fail("chunk \"" + entry.id + "\" lies outside the file");
    const std::vector<std::uint8_t> data(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                         bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
    // The first chunk of each kind counts, as hosts read it.
    if (entry.id == "Comp" && !hasComponent) {
      preset.processor = data;
      hasComponent = true;
    } else if (entry.id == "Cont" && !preset.controller) {
      preset.controller = data;
    } else if (entry.id == "Info" && !preset.info) {
      preset.info = std::string(data.begin(), data.end());
    }
    // Chunks of unknown kind and repeated ones are listed too, though their data is not kept.
    preset.chunks.push_back(entry);
  }
  if (!hasComponent) return fail("the preset holds no processor state (no \"Comp\" chunk)");
  return {std::move(preset), {}};
}

// Searches the text for tags rather than parsing the XML. <Attr id="Name" value="A &amp; B"
// type="string"/> gives the pair "Name" and "A & B". Pairs keep the order of the text, including
// repeated ids.
std::vector<std::pair<std::string, std::string>> presetInfoAttributes(const std::string& xml) {
  std::vector<std::pair<std::string, std::string>> attributes;
  const auto quoted = [&](std::size_t from, const char* name) -> std::optional<std::string> {
    const std::string key = std::string(name) + "=\"";
    const std::size_t end = xml.find("/>", from);
    const std::size_t at = xml.find(key, from);
    // A name found after the end of this tag belongs to a later one and does not count.
    if (at == std::string::npos || at > end) return std::nullopt;
    // The value ends at the next quote, which works because xmlEscaped() writes quotes inside a
    // value as entities.
    const std::size_t close = xml.find('"', at + key.size());
    if (close == std::string::npos) return std::nullopt;
    return xmlUnescaped(xml.substr(at + key.size(), close - at - key.size()));
  };
  for (std::size_t at = xml.find("<Attr "); at != std::string::npos; at = xml.find("<Attr ", at + 1)) {
    auto id = quoted(at, "id");
    auto value = quoted(at, "value");
    // A tag lacking its id or its value is passed over without failing the rest.
    if (id && value) attributes.emplace_back(*id, *value);
  }
  return attributes;
}

}  // namespace vst3host
