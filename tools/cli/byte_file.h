// Whole files as bytes, for component states.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Throw ToolError when the file cannot be read or written.
std::vector<std::uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
