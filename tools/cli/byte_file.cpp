/*
 * Reads and writes whole files, with the system's reason in the message where one is known. Output
 * goes through an OutputFile's temporary file and is then committed, except for standard output.
 */
#include "cli/byte_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "cli/tool_error.h"

void requireInputFile(const std::string& path) {
  std::error_code error;
  // Checked separately because on some systems fopen opens a folder for reading without an error.
  if (std::filesystem::is_directory(path, error))
    throw ToolError(exitBadInput, "cannot read " + path + ": it is a folder");
  // Opened only to learn from errno why it cannot be read, which a stream would not tell.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw ToolError(exitBadInput, "cannot read " + path + ": " + std::strerror(errno));
  std::fclose(file);
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
  requireInputFile(path);
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) throw ToolError(exitBadInput, "cannot read " + path);
  return bytes;
}

void writeInto(OutputFile& file, std::string_view bytes) {
  std::FILE* out = std::fopen(file.temporary().c_str(), "wb");
  if (out == nullptr) file.fail(std::strerror(errno));
  const bool complete = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Saved before fclose, which may change errno. fclose also flushes the buffer, so it can fail,
  // on a full disk for instance, after a complete fwrite; its own errno is then the one reported.
  const int writeError = errno;
  if (std::fclose(out) != 0 || !complete) file.fail(std::strerror(complete ? errno : writeError));
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  OutputFile file(path);
  writeInto(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  file.commit();
}

void writeText(const std::string& path, std::string_view text) {
  if (path == standardOutput) {
    std::cout << text << std::flush;
    return;
  }
  writeBytes(path, {text.begin(), text.end()});
}
