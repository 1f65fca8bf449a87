/*
 * Takes the stored state out of a session in two layers: a plain text search finds the processor
 * and its chunk, then the decoded bytes are walked as a binary chunk list. Nothing parses the XML,
 * so the match depends on the exact spelling and order of the attributes.
 */
#include "session_chunk.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::uint8_t> base64Decoded(const std::string& text) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<std::uint8_t> bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const char* at = std::strchr(alphabet, c);
    if (c == '\0' || at == nullptr) continue;  // padding and line breaks
    bits = (bits << 6) | static_cast<std::uint32_t>(at - alphabet);
    // count is the number of bits not yet written out; older bits fall off the top of the word.
    // For TWFu, T and W give 12 bits: the upper 8 make 0x4D and 4 wait for F.
    if ((count += 6) >= 8) bytes.push_back(static_cast<std::uint8_t>(bits >> (count -= 8)));
  }
  return bytes;
}

template <typename T>
std::optional<T> readAt(const std::vector<std::uint8_t>& bytes, std::uint64_t at) {
  if (at + sizeof(T) > bytes.size()) return std::nullopt;
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof(T));  // little-endian, as the machine
  return value;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> componentState(const std::string& sessionFile, const std::string& classId,
                                                        std::string& why) {
  std::stringstream text;
  text << std::ifstream(sessionFile).rdbuf();
  const std::string session = text.str();
  const std::size_t processor = session.find("type=\"vst3\" unique-id=\"" + classId + "\"");
  // A find that starts at npos returns npos, so a missing processor carries through both later
  // searches and one test covers all three.
  const std::size_t open = session.find("<chunk>", processor);
  const std::size_t close = session.find("</chunk>", open);
  if (processor == std::string::npos || open == std::string::npos || close == std::string::npos) {
    why = "no <chunk> of a vst3 processor " + classId + " in " + sessionFile;
    return std::nullopt;
  }
  const std::vector<std::uint8_t> stream = base64Decoded(session.substr(open + 7, close - open - 7));
  // The size test comes first because the class ID ends at byte 40 and the list offset at byte 48.
  if (stream.size() < 48 || std::memcmp(stream.data(), "VST3", 4) != 0 ||
      std::string(stream.begin() + 8, stream.begin() + 40) != classId) {
    why = "the chunk is not a 'VST3' stream of class " + classId;
    return std::nullopt;
  }
  const std::uint64_t list = readAt<std::uint64_t>(stream, 40).value();
  const auto count = readAt<std::int32_t>(stream, list + 4);
  if (!count || std::memcmp(stream.data() + list, "List", 4) != 0) {
    why = "the chunk has no 'List'";
    return std::nullopt;
  }
  for (std::int32_t i = 0; i < *count; ++i) {
    // Entries of 20 bytes follow the 8 of 'List' and count: the second starts at list + 28, with
    // its offset at list + 32 and its size at list + 40.
    const std::uint64_t entry = list + 8 + 20 * static_cast<std::uint64_t>(i);
    const auto offset = readAt<std::uint64_t>(stream, entry + 4);
    const auto size = readAt<std::uint64_t>(stream, entry + 12);
    if (!offset || !size || *offset + *size > stream.size()) break;
    if (std::memcmp(stream.data() + entry, "Comp", 4) == 0)
      return std::vector<std::uint8_t>(stream.data() + *offset, stream.data() + *offset + *size);
  }
  why = "the chunk list has no 'Comp' entry";
  return std::nullopt;
}
