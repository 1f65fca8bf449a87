// Whole files as bytes, for states, presets and text outputs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output_file.h"

// Throws ToolError "cannot read PATH: why" unless the path names a readable
// file (not a folder).
void requireInputFile(const std::string& path);
std::vector<std::uint8_t> readBytes(const std::string& path);

// Into the output's temporary file, which is not yet renamed into place;
// throws ToolError after removing it when the bytes cannot all be written.
void writeInto(OutputFile& file, std::string_view bytes);
// One output written and renamed into place.
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
// The same, or to standard output when the path is "-".
void writeText(const std::string& path, std::string_view text);
