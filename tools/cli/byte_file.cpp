/*
 * Reads and writes whole files as raw bytes, with failures reported as ToolError.
 */
#include "cli/byte_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/tool_error.h"

std::vector<std::uint8_t> readBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::error_code error;
  // On some platforms a directory opens like a file, so it is refused separately.
  if (!file || std::filesystem::is_directory(path, error)) throw ToolError(exitBadInput, "cannot read " + path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so the single check below covers opening, writing and
  // flushing.
  file.close();
  if (!file) {
    std::error_code error;
    std::filesystem::remove(path, error);
    throw ToolError(exitBadInput, "cannot write " + path);
  }
}
